#include "HelpKitFixture.h"

using hh_funcs::TVersionParts;

TEST(HelpVersions, CompareAllFourPartsInOrderAsUnsignedNumbers)
{
    const struct {
        TVersionParts a, b;
        int expected;
    } cases[] = {
        {{5, 2, 3669, 0}, {5, 2, 3669, 0}, 0},
        {{5, 2, 3669, 1}, {5, 2, 3669, 0}, 1},
        {{5, 2, 3668, 65535}, {5, 2, 3669, 0}, -1},
        {{4, 65535, 0, 0}, {5, 0, 0, 0}, -1},
        {{65535, 0, 0, 0}, {1, 0, 0, 0}, 1},  // 0xFFFF is the largest part, not -1
    };
    for (const auto& c : cases)
        EXPECT_EQ(hh_funcs::CompareVersions(c.a, c.b), c.expected)
            << c.a.Major << "." << c.a.Minor << "." << c.a.Release << "." << c.a.Build;
}

TEST(HelpVersions, HtmlHelpLabelsAtTheirBoundaries)
{
    const struct {
        TVersionParts version;
        const char* label;
    } cases[] = {
        {{5, 2, 3669, 1}, "> 1.4a"},  {{6, 0, 0, 0}, "> 1.4a"},     {{5, 2, 3669, 0}, "1.4a"},
        {{5, 2, 3668, 65535}, "1.4"}, {{5, 2, 3626, 0}, "1.4"},     {{5, 2, 3625, 9}, "1.33"},
        {{4, 74, 9273, 0}, "1.33"},   {{4, 73, 8474, 0}, "1.21a"},  {{4, 72, 8164, 0}, "1.1b"},
        {{4, 72, 7325, 0}, "1.1a"},   {{4, 72, 7324, 9}, "1.1"},    {{4, 72, 7290, 0}, "1.0"},
        {{4, 72, 7289, 65535}, "< 1.0"}, {{0, 0, 0, 0}, "< 1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hh_funcs::HtmlHelpFriendlyLabel(c.version), c.label) << c.label;
}

TEST(HelpVersions, BrowserLabelsAtTheirBoundaries)
{
    const struct {
        TVersionParts version;
        const char* label;
    } cases[] = {
        {{8, 0, 0, 1}, "> Internet Explorer 8"},
        {{8, 0, 0, 0}, "> Internet Explorer 7"},
        {{7, 0, 0, 1}, "> Internet Explorer 7"},
        {{7, 0, 0, 0}, "Internet Explorer 6 (Windows Server 2003)"},
        {{6, 0, 3790, 0}, "Internet Explorer 6 (Windows Server 2003)"},
        {{6, 0, 3789, 65535}, "Internet Explorer 6 (Windows Server 2003 RC2)"},
        {{6, 0, 2900, 2180}, "Internet Explorer 6 (Windows XP SP2)"},
        {{6, 0, 2900, 2179}, "Internet Explorer 6 SP1"},
        {{5, 50, 4134, 600}, "Internet Explorer 5.5"},
        {{5, 50, 4134, 599}, "Internet Explorer 5.5 for Windows Me (4.90.3000)"},
        {{5, 0, 2919, 6307}, "Internet Explorer 5.01"},
        {{4, 72, 3612, 0}, "Internet Explorer 4.01 Service Pack 2 (SP2)"},
        {{4, 70, 1155, 0}, "Internet Explorer 3.0"},
        {{4, 40, 308, 0}, "Internet Explorer 1.0 (Plus!)"},
        {{4, 40, 307, 65535}, "< Internet Explorer 1.0 (Plus!)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hh_funcs::IEFriendlyLabel(c.version), c.label) << c.label;
}

using HelpVersionFiles = HelpKitTest;

TEST_F(HelpVersionFiles, TheOldestBrowserLibraryIsReadBackInItsOtherOrder)
{
    const std::string library = root + "/win/lib/Shdocvw.dll";
    WriteFileBytes(library, "");
    const struct {
        TVersionParts stored;
        const char* text;
        const char* label;
    } cases[] = {
        {{4, 70, 0, 1155}, "4.70.1155.0", "Internet Explorer 3.0"},
        {{4, 40, 0, 520}, "4.40.520.0", "Internet Explorer 2.0"},
        {{4, 71, 0, 1712}, "4.71.0.1712", "Internet Explorer 3.02"},  // minor above 70: as stored
        {{4, 70, 1, 1155}, "4.70.1.1155", "Internet Explorer 2.0"},   // release set: as stored
    };
    for (const auto& c : cases) {
        versions[library] = c.stored;
        TVersionParts version;
        AnsiString text;
        hh_funcs::GetIEVersion(version, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(hh_funcs::GetIEFriendlyVersion(), c.label) << c.text;
    }
}

TEST_F(HelpVersionFiles, FilesWithoutAVersionGiveNoLabel)
{
    // The files exist but carry no version resource, as libraries on this platform do.
    WriteFileBytes(root + "/win/lib/Shdocvw.dll", "");
    WriteFileBytes(root + "/win/lib/hhctrl.ocx", "");
    TVersionParts version{1, 2, 3, 4};
    AnsiString text = "old";
    hh_funcs::GetIEVersion(version, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(version.Major, 0);
    EXPECT_EQ(hh_funcs::GetIEFriendlyVersion(), "");
    EXPECT_EQ(hh_funcs::GetHtmlHelpFriendlyVersion(), "");

    // A version without a file is not read either.
    versions[root + "/win/lib/missing.ocx"] = {5, 2, 3669, 0};
    EXPECT_EQ(hh_funcs::GetFileVersionString(root + "/win/lib/missing.ocx"), "");

    versions[root + "/win/lib/hhctrl.ocx"] = {5, 2, 3669, 0};
    EXPECT_EQ(hh_funcs::GetHtmlHelpFriendlyVersion(), "1.4a");
}
