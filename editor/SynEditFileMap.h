// A large file's text seen where the system's file cache holds it, instead of copied into
// fresh memory: the kernel clears every fresh page before a read fills it, and on a virtual
// machine that first touch costs more than the read itself. A read lease keeps writers out
// while the text is mapped: a writer's open or truncation waits until the text has been
// copied into memory of the program's own, put in the mapping's place, so the lines that
// point into it never change under the editor nor vanish with a cut file.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

class TSynFileMap {
public:
    // The file open as FD (read only), SIZE bytes long, mapped and held by a lease; nullptr
    // when it cannot be held so (a file system whose writers could pass the lease, one open
    // for writing already, no lease or mapping to be had): the caller reads it instead. FD
    // stays the caller's.
    static std::unique_ptr<TSynFileMap> Open(int fd, size_t size);
    ~TSynFileMap();
    TSynFileMap(const TSynFileMap&) = delete;
    TSynFileMap& operator=(const TSynFileMap&) = delete;

    char* Data() const { return data_; }
    size_t Size() const { return size_; }
    // Whether the text is the program's own copy by now (a writer came).
    bool Copied() const { return copied_.load(); }

private:
    TSynFileMap() = default;
    // Waits for the lease's break or the end, on a thread of its own.
    void Watch();
    // Puts a copy of the text in the mapping's place and lets the writer through.
    void CopyAndRelease();

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;
    int fd_ = -1;  // a copy of the caller's: the lease lives as long as it is open
    std::atomic<bool> leased_ = false;  // the text is mapped: a lease's break is for it
    std::atomic<bool> copied_ = false;
    std::atomic<bool> ending_ = false;
    std::atomic<int> watcherId_ = 0;
    std::thread watcher_;
};
