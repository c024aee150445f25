// A shared library loaded by its absolute file name, so that no search path can put
// another library in its place. Freed with the object.
#pragma once

#include "platform/text/System.h"

#include <memory>
#include <string_view>

class TLibrary {
public:
    // nullptr when the name is not absolute or the library does not load.
    static std::unique_ptr<TLibrary> Load(std::string_view fileName);
    ~TLibrary();
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;

    // The address of an exported symbol; nullptr when the library does not export it.
    void* ProcAddress(const char* name) const;
    const AnsiString& FileName() const { return fileName_; }

private:
    TLibrary(void* handle, AnsiString fileName) : handle_(handle), fileName_(std::move(fileName)) {}
    void* handle_;
    AnsiString fileName_;
};
