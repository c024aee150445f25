#include "app/utMain/ProgramVersion.h"

#include "platform/system/ModulePaths.h"
#include "platform/system/VersionInfo.h"
#include "platform/text/AnsiStrings.h"

AnsiString ProgramFileVersion()
{
    const auto resource = GetFileVersionInfo(GetModuleName());
    if (!resource)
        return "Value Not Available";
    AnsiString prefix = "StringFileInfo\\";
    uint32_t translation = 0;
    if (VerQueryTranslation(*resource, translation))
        prefix += LowerCase(IntToHex(translation & 0xFFFF, 4) + IntToHex(translation >> 16, 4));
    AnsiString version;
    VerQueryString(*resource, prefix + "\\FileVersion", version);
    return version;
}
