// A small file system of a test's own (tmpfs, root only) mounted on a folder: full once its
// size is used, or made read-only. Unmounted when the object goes.
#pragma once

#include <string>

namespace testdb {

class TSmallDisk {
public:
    TSmallDisk(const std::string& path, const std::string& size);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    bool MakeReadOnly();
    // Takes what room is left with a file of its own (FileName on the disk).
    bool Fill(const std::string& fileName);

private:
    std::string path_, size_;
    bool mounted_ = false;
};

}  // namespace testdb
