// A fresh folder per test under the system's temporary folder, removed with everything in it
// when the test ends; and the few whole-file reads and writes that tests make.
#pragma once

#include <string>

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder with a trailing "/", and a file in it.
    std::string Path() const { return path_ + "/"; }
    std::string File(const std::string& name) const { return Path() + name; }

    static std::string Read(const std::string& fileName);
    static void Write(const std::string& fileName, const std::string& bytes);
    // The permission bits of a file.
    static unsigned Mode(const std::string& fileName);

private:
    std::string path_;
};
