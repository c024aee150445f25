#include "platform/odbc/HeldValuesModule.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string HeldValuesModulePath()
{
    if (const char* named = std::getenv("VESK_SQLITE_MODULE"))
        return named;
    namespace fs = std::filesystem;
    std::error_code failed;
    // An executable the kernel cannot name has nothing beside it; the build's copy may serve.
    const fs::path beside = fs::read_symlink("/proc/self/exe", failed).parent_path() /
                            fs::path(VESK_BUILT_SQLITE_MODULE).filename();
    if (!failed && fs::exists(beside, failed))
        return beside.string();
    return fs::exists(VESK_BUILT_SQLITE_MODULE, failed) ? VESK_BUILT_SQLITE_MODULE : std::string();
}
