#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"
#include "platform/text/Strings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

TEST(TStringList, TextJoinsWithCrLfAndSplitsEveryLineEnd)
{
    TStringList list;
    list.SetText("a\r\nb\nc\rd");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    list.SetText("x\r\n\r\n");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "");
}

TEST(TStringList, SortedListsKeepOrderAndRefuseDuplicatesWhenAsked)
{
    TStringList list;
    list.SetSorted(true);
    list.Add("pear");
    list.Add("Apple");
    EXPECT_EQ(list.Add("apple"), 0);  // ignored duplicate answers the existing index
    EXPECT_EQ(list.Count(), 2);
    list.SetDuplicates(dupError);
    try {
        list.Add("PEAR");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
    }
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_EQ(list.IndexOf("APPLE"), 0);
    try {
        list.Get(5);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
}

TEST(TStringList, ObjectsNamesAndValues)
{
    TStringList list;
    TObject marker;
    list.AddObject("Provider=SQLOLEDB.1", &marker);
    list.Add("Data Source=a=b");
    EXPECT_EQ(list.GetObject(0), &marker);
    EXPECT_EQ(list.Values("data source"), "a=b");
    EXPECT_EQ(list.Names(0), "Provider");
    EXPECT_EQ(list.IndexOfObject(&marker), 0);
}

TEST(TStringList, ChangeEventsFireOnceAroundAnUpdate)
{
    TStringList list;
    int changing = 0, changed = 0;
    list.OnChanging = [&](TObject*) { ++changing; };
    list.OnChange = [&](TObject*) { ++changed; };
    list.Add("a");
    EXPECT_EQ(changed, 1);
    list.BeginUpdate();
    list.Add("b");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
}

TEST(TStringList, CommaTextQuotesWhatNeedsIt)
{
    TStringList list;
    list.SetCommaText("a, \"b c\",\"d\"\"e\"");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "b c");
    EXPECT_EQ(list[2], "d\"e");
    EXPECT_EQ(list.CommaText(), "a,\"b c\",\"d\"\"e\"");
}

TEST(TStringList, CommaTextKeepsItemsWithControlBytesWhole)
{
    using namespace std::string_literals;
    const std::vector<AnsiString> items = {
        "a\x01" "b", "tab\there", "nul\0x"s, "\0"s, "cr\rlf\n", " lead", "trail ", "\x1F", "", "\x7F",
        Ansi("尚未|"), Ansi("許\\"), "\"", ",",
        "a\xEA\"b c\"\x05\"", "\xEA,", "\xEA\"",  // a lead byte before bytes that are never trail bytes
    };
    TStringList list;
    for (const AnsiString& item : items)
        list.Add(item);
    TStringList back;
    back.SetCommaText(list.CommaText());
    ASSERT_EQ(back.Count(), int(items.size())) << list.CommaText();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(back[int(i)], items[i]) << i;
    EXPECT_EQ(list.DelimitedText(';').substr(0, 6), "\"a\x01" "b\";");
}

TEST(TStringList, FilesRoundTripAndFailedSavesKeepTheOldFile)
{
    auto dir = std::filesystem::temp_directory_path() / "vesk_strings_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AnsiString name = (dir / "a.txt").string();
    TStringList list;
    list.SetText("one\n\xA4\xA4");
    list.SaveToFile(name);
    EXPECT_EQ(ReadFileBytes(name), "one\r\n\xA4\xA4\r\n");

    TStringList back;
    back.LoadFromFile(name);
    EXPECT_TRUE(back.Equals(list));

    EXPECT_THROW(list.SaveToFile((dir / "missing" / "b.txt").string()), EFCreateError);
    EXPECT_THROW(back.LoadFromFile((dir / "none.txt").string()), EFOpenError);

    WriteFileBytes((dir / "secret.ini").string(), "x", TFileAccess::OwnerOnly);
    struct stat st;
    ASSERT_EQ(stat((dir / "secret.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove_all(dir);
}
