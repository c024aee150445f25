// What the fuzz targets share: the input as a file on disk for the readers that take a
// file name, and a check that stops the run with a message when an invariant breaks.
#pragma once

#include "platform/text/FileBytes.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

// A file of this process under /dev/shm when there is one: the readers save with fsync,
// which costs nothing on a memory file system.
inline const std::string& FuzzFileName(const char* name)
{
    static const std::string folder = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(base) + "/vesk-fuzz-" + std::to_string(getpid());
    }();
    static std::string path;
    path = folder + "-" + name;
    return path;
}

inline void WriteFuzzFile(const std::string& path, std::string_view bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
