#include "platform/system/Library.h"

#include "platform/text/FileBytes.h"

#include <dlfcn.h>

std::unique_ptr<TLibrary> TLibrary::Load(std::string_view fileName)
{
    if (fileName.empty() || fileName[0] != '/')
        return nullptr;
    void* handle = ::dlopen(OsPath(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return std::unique_ptr<TLibrary>(new TLibrary(handle, AnsiString(fileName)));
}

TLibrary::~TLibrary() { ::dlclose(handle_); }

void* TLibrary::ProcAddress(const char* name) const { return ::dlsym(handle_, name); }
