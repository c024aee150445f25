#include "platform/system/CommandLine.h"
#include "platform/system/Library.h"
#include "platform/system/ModulePaths.h"
#include "platform/system/VersionInfo.h"

#include <gtest/gtest.h>

TEST(CommandLine, KeepsTheParametersAndTheProgramsName)
{
    const char* argv[] = {"./vesknavigator", "/DEBUG", "two words", ""};
    SetCommandLine(4, argv);
    EXPECT_EQ(ParamCount(), 3);
    EXPECT_EQ(ParamStr(0), GetModuleName());  // the full name, not what was typed
    EXPECT_EQ(ParamStr(1), "/DEBUG");
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(4), "");
    EXPECT_EQ(CmdLine(), "./vesknavigator /DEBUG \"two words\" \"\"");
    SetCommandLine(0, nullptr);
    EXPECT_EQ(ParamCount(), 0);
}

TEST(ModulePaths, TheModuleIsTheRunningExecutableUnlessMoved)
{
    AnsiString self = GetModuleName();
    EXPECT_EQ(self.substr(self.rfind('/') + 1), "platform_system_tests");
    SetModuleFileName("/opt/vesk/vesknavigator");
    EXPECT_EQ(GetModuleName(), "/opt/vesk/vesknavigator");
    SetModuleFileName("");
    EXPECT_EQ(GetModuleName(), self);

    EXPECT_EQ(GetSystemDirectory(), "/usr/lib");
    SetWindowsDirectory("/tmp/win");
    EXPECT_EQ(GetSystemDirectory(), "/tmp/win/lib");
    SetWindowsDirectory("");
}

TEST(VersionInfo, TheProgramCarriesItsVersionAndOtherFilesNone)
{
    auto resource = GetFileVersionInfo(GetModuleName());
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(resource->FileVersionMS, 0x00010000u);
    EXPECT_EQ(resource->FileVersionLS, 0u);
    uint32_t translation = 0;
    ASSERT_TRUE(VerQueryTranslation(*resource, translation));
    EXPECT_EQ(translation, 0x03B60404u);
    AnsiString value;
    EXPECT_TRUE(VerQueryString(*resource, "\\StringFileInfo\\040403b6\\FileVersion", value));
    EXPECT_EQ(value, "1.0.0.0");
    EXPECT_FALSE(VerQueryString(*resource, "StringFileInfo\\040403b6\\Comments", value));
    EXPECT_FALSE(VerQueryString(*resource, "StringFileInfo\\04090000\\FileVersion", value));

    EXPECT_FALSE(GetFileVersionInfo("/bin/sh").has_value());
    EXPECT_FALSE(GetFileVersionInfo("/no/such/file").has_value());
}

TEST(Library, LoadsOnlyByAbsoluteName)
{
    // The loader would find "libm.so.6" on its search path; the platform refuses to look.
    EXPECT_EQ(TLibrary::Load("libm.so.6"), nullptr);
    EXPECT_EQ(TLibrary::Load("/no/such/library.so"), nullptr);
}
