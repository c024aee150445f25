#include "core/utCommon/VeskINI.h"

#include "platform/testing/TempFolder.h"
#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AnsiString Get(TVeskINI& ini, const AnsiString& section, const AnsiString& key)
{
    AnsiString value = "stale";
    ini.GetProfileString(section, key, value);
    return value;
}

std::vector<AnsiString> Keys(TVeskINI& ini, const AnsiString& section)
{
    auto list = ini.getSectionKeyList(section);
    std::vector<AnsiString> out;
    for (int i = 0; i < list->Count(); ++i) out.push_back((*list)[i]);
    return out;
}

class VeskINITest : public ::testing::Test {
protected:
    TTempFolder folder;
    AnsiString name = folder.File("VeskNavigator.ini");
    TScriptedDialogs dialogs;

    TVeskINI Fixture(const std::string& bytes)
    {
        TTempFolder::Write(name, bytes);
        return TVeskINI(name);
    }
};

// As root, file modes stop nobody: a child process drops to an unprivileged user first.
void DropPrivileges()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(3);
}

}  // namespace

TEST_F(VeskINITest, FirstWriteCreatesAnOwnerOnlyFileAndLaterWritesEditIt)
{
    TVeskINI ini(name);
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(Get(ini, "OnLoad", "DBEngine"), "");
    EXPECT_EQ(ini.IndexOf("OnLoad", "DBEngine"), -1);
    EXPECT_EQ(ini.IndexOfSection("OnLoad"), -1);

    EXPECT_EQ(ini.WriteProfileString("OnLoad", "SavePassword", "0"), -1);
    EXPECT_TRUE(ini.Loaded());
    EXPECT_EQ(TTempFolder::Read(name), "[OnLoad]\r\nSavePassword = 0\r\n\r\n");
    EXPECT_EQ(TTempFolder::Mode(name), 0600u);

    EXPECT_EQ(ini.WriteProfileString("OnLoad", "DBEngine", "ADO"), 2);
    EXPECT_EQ(ini.WriteProfileString("ADO-Link", "Sales", "Provider=SQLOLEDB.1;Data Source=(local)"), 5);
    EXPECT_EQ(ini.WriteProfileString(" onload ", " dbengine ", "BDE "), 2);
    EXPECT_EQ(TTempFolder::Read(name),
              "[OnLoad]\r\nSavePassword = 0\r\ndbengine = BDE \r\n\r\n"
              "[ADO-Link]\r\nSales = Provider=SQLOLEDB.1;Data Source=(local)\r\n");
    EXPECT_EQ(TTempFolder::Mode(name), 0600u);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(VeskINITest, ReadsAnyLineEndsAndLetterCase)
{
    // LF, CR and CR LF mixed, blank lines, no final line break.
    TVeskINI ini = Fixture("[onload]\nsavepassword =  1 \r\n\r[ADO-Link]\r\n\nSALES = Provider=MSDASQL.1;DSN=x=y");
    EXPECT_TRUE(ini.Loaded());
    EXPECT_EQ(Get(ini, " OnLoad", "SavePassword "), "1");
    EXPECT_EQ(Get(ini, "ado-link", "Sales"), "Provider=MSDASQL.1;DSN=x=y");
    EXPECT_EQ(Get(ini, "ado-link", "Missing"), "");
    EXPECT_EQ(Get(ini, "Missing", "Sales"), "");
    EXPECT_EQ(ini.IndexOfSection("ADO-LINK"), 3);
    EXPECT_EQ(ini.IndexOf("ADO-LINK", "sales"), 5);

    // A write saves every line with CR LF.
    ini.WriteProfileString("OnLoad", "DBEngine", "ADO");
    EXPECT_EQ(TTempFolder::Read(name),
              "[onload]\r\nsavepassword =  1 \r\nDBEngine = ADO\r\n\r\n[ADO-Link]\r\n\r\n"
              "SALES = Provider=MSDASQL.1;DSN=x=y\r\n");
}

TEST_F(VeskINITest, EndLineClosesTheSectionForLookupsOnly)
{
    TVeskINI ini = Fixture("[A]\r\nk1 = 1\r\n;END\r\nk2 = 2\r\n");
    EXPECT_EQ(Get(ini, "A", "k1"), "1");
    EXPECT_EQ(Get(ini, "A", "k2"), "");
    EXPECT_EQ(ini.IndexOf("A", "k2"), -1);
    EXPECT_EQ(Keys(ini, "A"), (std::vector<AnsiString>{"k1", "k2"}));
}

TEST_F(VeskINITest, ANewKeyLandsBeforeTheEndLineWhereLookupsFindIt)
{
    // The section's lines go on past ";END" to a blank line; a key written there would be
    // out of reach of every lookup, and each write would add another copy.
    for (const char* tail : {"", "\r\n", "\r\n[B]\r\nb = 1\r\n"}) {
        TVeskINI ini = Fixture(std::string("[A]\r\nk1 = 1\r\n;end\r\nk2 = 2\r\n") + tail);
        EXPECT_EQ(ini.WriteProfileString("A", "k3", "3"), 2) << tail;
        EXPECT_EQ(ini.WriteProfileString("A", "k3", "4"), 2) << tail;
        TVeskINI reread(name);
        EXPECT_EQ(Get(reread, "A", "k3"), "4") << tail;
        EXPECT_EQ(TTempFolder::Read(name), std::string("[A]\r\nk1 = 1\r\nk3 = 4\r\n;end\r\nk2 = 2\r\n") + tail);
    }
}

TEST_F(VeskINITest, KeysThatLookLikeHeadersOrCommentsReadBackAsKeys)
{
    TVeskINI ini = Fixture("[A]\r\na = 1\r\n\r\n[B]\r\nb = 1\r\n");
    const std::vector<AnsiString> keys = {"[x", "[B]", ";semi", "'quote", ";END"};
    for (size_t i = 0; i < keys.size(); ++i)
        ini.WriteProfileString("A", keys[i], IntToStr(int(i)));
    TVeskINI reread(name);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Get(reread, "A", keys[i]), IntToStr(int(i))) << keys[i];
    EXPECT_EQ(Keys(reread, "A"), (std::vector<AnsiString>{"a", "[x", "[B]", ";semi", "'quote", ";END"}));
    EXPECT_EQ(Get(reread, "B", "b"), "1");
    EXPECT_EQ(Keys(reread, "B"), (std::vector<AnsiString>{"b"}));
    EXPECT_EQ(reread.IndexOfSection("B"), 8);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(VeskINITest, WhatCouldNotBeReadBackIsRefusedWithTheBox)
{
    const std::string bytes = "[A]\r\na = 1\r\n";
    struct Case {
        const char *section, *key, *value, *message;
    } cases[] = {
        {"A", "k", "one\r\ntwo", "The value of key \"k\" cannot hold a line break"},
        {"A", "k", "one\ntwo", "The value of key \"k\" cannot hold a line break"},
        {"A", "k", "one\r", "The value of key \"k\" cannot hold a line break"},
        {"A", "k\nx", "1", "Invalid key name \"k\nx\""},
        {"A", "k=x", "1", "Invalid key name \"k=x\""},
        {"A\r\n[B]", "k", "1", "Invalid section name"},
        {"a]b", "k", "1", "Invalid section name \"a]b\""},
        {"a=b", "k", "1", "Invalid section name \"a=b\""},
    };
    for (const Case& c : cases) {
        TScriptedDialogs boxes;
        TVeskINI ini = Fixture(bytes);
        EXPECT_EQ(ini.WriteProfileString(c.section, c.key, c.value), -1) << c.message;
        ASSERT_EQ(boxes.Boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes.Boxes[0].Caption, "TVeskINI.WriteProfileString().Error ID = 0");
        EXPECT_EQ(boxes.Boxes[0].Text.find(c.message), 0u) << boxes.Boxes[0].Text;
        EXPECT_EQ(ini.Lines().Count(), 2);
        EXPECT_EQ(TTempFolder::Read(name), bytes);
    }
    // The first write into a missing file is refused alike and creates nothing.
    TScriptedDialogs boxes;
    TVeskINI missing(folder.File("new.ini"));
    EXPECT_EQ(missing.WriteProfileString("A", "k", "x\ny"), -1);
    EXPECT_FALSE(missing.Loaded());
    EXPECT_FALSE(FileExists(folder.File("new.ini")));
    EXPECT_EQ(boxes.Boxes.size(), 1u);
}

TEST_F(VeskINITest, NewKeysGoBeforeTheBlankLineAndNewSectionsAfterOne)
{
    TVeskINI ini = Fixture("[A]\r\na = 1\r\n\r\n[B]\r\nb = 1");
    EXPECT_EQ(ini.WriteProfileString("A", "a2", "2"), 2);
    EXPECT_EQ(ini.WriteProfileString("B", "b2", "2"), 5);  // section runs to the end: after its header
    EXPECT_EQ(ini.WriteProfileString("C", "c", "3"), 9);
    EXPECT_EQ(TTempFolder::Read(name),
              "[A]\r\na = 1\r\na2 = 2\r\n\r\n[B]\r\nb2 = 2\r\nb = 1\r\n\r\n[C]\r\nc = 3\r\n");

    TVeskINI lastIsHeader = Fixture("[A]\r\na = 1\r\n\r\n[B]");
    EXPECT_EQ(lastIsHeader.WriteProfileString("B", "b", "1"), 4);
    EXPECT_EQ(TTempFolder::Read(name), "[A]\r\na = 1\r\n\r\n[B]\r\nb = 1\r\n");
}

TEST_F(VeskINITest, AValueWithABracketIsNoHeader)
{
    TVeskINI ini = Fixture("[BDE-Link]\r\nPath = c:\\data]old\r\nUser = sa\r\n\r\n");
    EXPECT_EQ(Get(ini, "BDE-Link", "Path"), "c:\\data]old");
    EXPECT_EQ(ini.IndexOf("BDE-Link", "User"), 2);
    EXPECT_EQ(ini.WriteProfileString("BDE-Link", "User", "bob"), 2);
    EXPECT_EQ(Get(ini, "BDE-Link", "User"), "bob");
    EXPECT_EQ(Keys(ini, "BDE-Link"), (std::vector<AnsiString>{"Path", "User"}));
    EXPECT_EQ(TTempFolder::Read(name), "[BDE-Link]\r\nPath = c:\\data]old\r\nUser = bob\r\n\r\n");
}

TEST_F(VeskINITest, DoubleByteNamesMatchWhole)
{
    // 包 is 0xA5 0x5D: its trail byte is "]".
    TVeskINI ini(name);
    AnsiString section = Ansi("包裝"), key = Ansi("名稱");
    ini.WriteProfileString(section, key, Ansi("值]"));
    ini.WriteProfileString(section, "k", "v");
    TVeskINI reread(name);
    EXPECT_EQ(Get(reread, section, key), Ansi("值]"));
    EXPECT_EQ(Get(reread, section, "k"), "v");
    EXPECT_EQ(reread.IndexOfSection(section), 0);
    EXPECT_EQ(TTempFolder::Read(name), "[" + section + "]\r\n" + key + " = " + Ansi("值]") + "\r\nk = v\r\n\r\n");
}

TEST_F(VeskINITest, KeyListSkipsCommentsAndLinesWithoutEquals)
{
    TVeskINI ini = Fixture("[A]\r\n'x = 1\r\n;y = 2\r\nno equals\r\n  Key2 = v\r\nKEY3=\r\n[B]\r\nb = 1\r\n");
    EXPECT_EQ(Keys(ini, " a "), (std::vector<AnsiString>{"Key2", "KEY3"}));
    EXPECT_TRUE(Keys(ini, "Missing").empty());
    EXPECT_EQ(Get(ini, "A", "KEY3"), "");
}

TEST_F(VeskINITest, LoadFormFileReReadsTheFile)
{
    TVeskINI ini = Fixture("[A]\r\nk = 1\r\n");
    TTempFolder::Write(name, "[A]\r\nk = 2\r\n");
    EXPECT_EQ(Get(ini, "A", "k"), "1");
    EXPECT_TRUE(ini.LoadFormFile(name));
    EXPECT_EQ(Get(ini, "A", "k"), "2");
    EXPECT_FALSE(ini.LoadFormFile(folder.File("other.ini")));
    EXPECT_EQ(ini.Lines().Count(), 0);
    EXPECT_EQ(Get(ini, "A", "k"), "");
}

TEST_F(VeskINITest, AnExistingFileKeepsItsMode)
{
    TVeskINI ini = Fixture("[A]\r\nk = 1\r\n");
    ::chmod(name.c_str(), 0640);
    ini.WriteProfileString("A", "k", "2");
    EXPECT_EQ(TTempFolder::Mode(name), 0640u);
}

// The settings file kept elsewhere and linked into the working folder stays linked: the
// save writes the file the link names.
TEST_F(VeskINITest, SavingThroughALinkWritesTheLinkedFile)
{
    const std::string real = folder.File("kept.ini");
    TTempFolder::Write(real, "[A]\r\nk = 1\r\n");
    ::chmod(real.c_str(), 0600);
    ASSERT_EQ(::symlink("kept.ini", name.c_str()), 0);
    TVeskINI ini(name);
    EXPECT_EQ(ini.WriteProfileString("A", "k", "2"), 1);
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TTempFolder::Read(real), "[A]\r\nk = 2\r\n");
    EXPECT_EQ(TTempFolder::Mode(real), 0600u);
}

TEST_F(VeskINITest, ABlankFileNameWritesNothing)
{
    TVeskINI ini("  ");
    EXPECT_EQ(ini.WriteProfileString("A", "k", "1"), -1);
    EXPECT_FALSE(ini.Loaded());
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(VeskINITest, AFailedFirstWriteShowsTheBoxAndKeepsNothing)
{
    // A missing folder, and a folder where the file should be.
    for (AnsiString target : {folder.File("no/such/VeskNavigator.ini"), folder.Path()}) {
        TScriptedDialogs boxes;
        TVeskINI ini(target);
        EXPECT_EQ(ini.WriteProfileString("OnLoad", "DBEngine", "ADO"), -1);
        EXPECT_EQ(ini.WriteProfileString("OnLoad", "DBEngine", "ADO"), -1);
        EXPECT_FALSE(ini.Loaded());
        EXPECT_EQ(ini.Lines().Count(), 0);
        ASSERT_EQ(boxes.Boxes.size(), 2u) << target;
        EXPECT_EQ(boxes.Boxes[0].Caption, "TVeskINI.WriteProfileString().Error ID = 0");
        EXPECT_EQ(boxes.Boxes[0].Flags, 0x10u);
        EXPECT_NE(boxes.Boxes[0].Text.find("Cannot create file \"" + target + "\""), std::string::npos);
    }
}

TEST_F(VeskINITest, AFailedSaveLeavesTheFileAsItWasAndTheEditInMemory)
{
    const std::string bytes = "[OnLoad]\r\nDBEngine = ADO\r\n\r\n";
    TTempFolder::Write(name, bytes);
    ::chmod(folder.Path().c_str(), 0755);  // nobody else may write into the folder
    EXPECT_EXIT(
        {
            DropPrivileges();
            TScriptedDialogs boxes;
            TVeskINI ini(name);
            int answer = ini.WriteProfileString("OnLoad", "DBEngine", "BDE");
            AnsiString value;
            ini.GetProfileString("OnLoad", "DBEngine", value);
            bool ok = ini.Loaded() && answer == 1 && value == "BDE" && boxes.Boxes.size() == 1 &&
                      boxes.Boxes[0].Caption == "TVeskINI.WriteProfileString().Error ID = 0";
            if (!ok) fprintf(stderr, "answer %d value %s boxes %zu\n", answer, value.c_str(), boxes.Boxes.size());
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(TTempFolder::Read(name), bytes);
}

TEST_F(VeskINITest, AnUnreadableFileIsReportedAndNeverOverwritten)
{
    const std::string bytes = "[OnLoad]\r\nPassword = secret\r\n";
    TTempFolder::Write(name, bytes);
    ::chmod(name.c_str(), 0);
    ::chmod(folder.Path().c_str(), 0777);  // the folder itself would let the file be replaced
    EXPECT_EXIT(
        {
            DropPrivileges();
            TScriptedDialogs boxes;
            TVeskINI ini(name);
            int answer = ini.WriteProfileString("OnLoad", "DBEngine", "ADO");
            bool ok = !ini.Loaded() && answer == -1 && boxes.Boxes.size() == 2 &&
                      boxes.Boxes[0].Caption == "TVeskINI.Create().Error ID = 0" &&
                      boxes.Boxes[0].Text.find("Cannot open file \"" + name + "\"") == 0 &&
                      boxes.Boxes[1].Caption == "TVeskINI.WriteProfileString().Error ID = 0";
            for (auto& b : boxes.Boxes) fprintf(stderr, "%s: %s\n", b.Caption.c_str(), b.Text.c_str());
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(TTempFolder::Read(name), bytes);
}
