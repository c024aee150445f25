// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include "platform/text/System.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-core-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TTempFolder() { std::filesystem::remove_all(path_); }

    // The folder with a trailing "/", and a file in it.
    AnsiString Path() const { return path_ + "/"; }
    AnsiString File(const std::string& name) const { return Path() + name; }

    static std::string Read(const std::string& fileName)
    {
        std::ifstream in(fileName, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void Write(const std::string& fileName, const std::string& bytes)
    {
        std::ofstream(fileName, std::ios::binary) << bytes;
    }
    static unsigned Mode(const std::string& fileName)
    {
        struct stat st {};
        ::stat(fileName.c_str(), &st);
        return st.st_mode & 07777;
    }

private:
    std::string path_;
};
