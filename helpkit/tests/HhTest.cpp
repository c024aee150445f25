#include "HelpKitFixture.h"

using HhTest = HelpKitTest;

TEST_F(HhTest, ExpandsTheSystemRootVariableInAnyLetterCase)
{
    const std::string win = root + "/win";
    const struct {
        const char* path;
        std::string expanded;
    } cases[] = {
        {"%SystemRoot%/lib/hhctrl.ocx", win + "/lib/hhctrl.ocx"},
        {"%SYSTEMROOT%/lib/hhctrl.ocx", win + "/lib/hhctrl.ocx"},
        {"%systemroot%", win},
        {"%SystemRoot/lib/hhctrl.ocx", "%SystemRoot/lib/hhctrl.ocx"},  // no closing percent sign
        {"%SystemRoot", "%SystemRoot"},                                // too short
        {"/opt/%SystemRoot%/x", "/opt/%SystemRoot%/x"},                // only at the start
        {"", ""},
    };
    for (const auto& c : cases) {
        AnsiString path = c.path;
        hh::ExpandSystemRoot(path);
        EXPECT_EQ(path, c.expanded) << c.path;
    }
}

TEST_F(HhTest, FindsTheRegisteredControlOrFallsBackToTheSystemFolder)
{
    const std::string fallback = root + "/win/lib/hhctrl.ocx";
    EXPECT_EQ(hh::FindHtmlHelpControl(), fallback);  // nothing registered

    WriteFileBytes(root + "/win/lib/help.so", "");
    RegisterControl("%SYSTEMROOT%/lib/help.so");
    EXPECT_EQ(hh::FindHtmlHelpControl(), root + "/win/lib/help.so");

    // Unexpanded, the value names no existing file.
    RegisterControl("%SystemRoot/lib/help.so");
    EXPECT_EQ(hh::FindHtmlHelpControl(), fallback);

    RegisterControl(root + "/missing.so");
    EXPECT_EQ(hh::FindHtmlHelpControl(), fallback);
}

TEST_F(HhTest, LoadsTheControlAndResolvesItsEntryPoints)
{
    RegisterControl(TEST_CONTROL);
    hh::LoadHtmlHelpControl();
    ASSERT_NE(hh::HtmlHelpModule, nullptr);
    EXPECT_NE(hh::HtmlHelpA, nullptr);
    EXPECT_NE(hh::HtmlHelpW, nullptr);
    EXPECT_EQ(hh::HtmlHelp, hh::HtmlHelpA);

    TLibrary* loaded = hh::HtmlHelpModule.get();
    hh::LoadHtmlHelpControl();  // already loaded: kept
    EXPECT_EQ(hh::HtmlHelpModule.get(), loaded);

    hh::UnloadHtmlHelpControl();
    EXPECT_EQ(hh::HtmlHelpModule, nullptr);
    EXPECT_EQ(hh::HtmlHelpA, nullptr);
    EXPECT_EQ(hh::HtmlHelpW, nullptr);
    EXPECT_EQ(hh::HtmlHelp, nullptr);
}

TEST_F(HhTest, AMissingExportLeavesOnlyItsEntryPointEmpty)
{
    RegisterControl(TEST_CONTROL_ANSI);
    hh::LoadHtmlHelpControl();
    ASSERT_NE(hh::HtmlHelpModule, nullptr);
    EXPECT_NE(hh::HtmlHelpA, nullptr);
    EXPECT_NE(hh::HtmlHelp, nullptr);
    EXPECT_EQ(hh::HtmlHelpW, nullptr);
}

TEST_F(HhTest, WithoutAnInstalledControlNothingLoads)
{
    hh::LoadHtmlHelpControl();
    EXPECT_EQ(hh::HtmlHelpModule, nullptr);
    EXPECT_EQ(hh::HtmlHelpA, nullptr);

    // A file that is no library does not load either.
    WriteFileBytes(root + "/win/lib/hhctrl.ocx", "not a library");
    hh::LoadHtmlHelpControl();
    EXPECT_EQ(hh::HtmlHelpModule, nullptr);
}
