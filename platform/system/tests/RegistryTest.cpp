#include "platform/system/Registry.h"
#include "platform/system/RegistryStore.h"

#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("vesk-registry-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        store = (folder / "registry.reg").string();
        SetRegistryStoreFileName(store);
    }
    void TearDown() override
    {
        SetRegistryStoreFileName("");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string store;
};

}  // namespace

TEST_F(RegistryTest, ValuesOfEveryKindSurviveInTheFileForTheNextReader)
{
    {
        TRegistry writer;
        ASSERT_TRUE(writer.OpenKey("\\Software\\Vesk\\Editor", true));
        writer.WriteString("Font", Ansi("細明體 \"quoted\" \\ end"));
        writer.WriteInteger("Background", -16777211);
        writer.WriteBool("Bold", true);
        const unsigned char blob[] = {0, 0x5C, 0xFF};
        writer.WriteBinaryData("Blob", blob, 3);
        writer.WriteString("", "default");
    }
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\SOFTWARE\\vesk\\editor"));  // letter case is ignored
    EXPECT_EQ(reader.CurrentPath(), "SOFTWARE\\vesk\\editor");  // as the caller named it
    EXPECT_EQ(reader.ReadString("font"), Ansi("細明體 \"quoted\" \\ end"));
    EXPECT_EQ(reader.ReadInteger("Background"), -16777211);
    EXPECT_TRUE(reader.ReadBool("Bold"));
    unsigned char blob[3] = {};
    EXPECT_EQ(reader.ReadBinaryData("Blob", blob, 3), 3);
    EXPECT_EQ(blob[1], 0x5C);
    EXPECT_EQ(reader.ReadString(""), "default");
    EXPECT_EQ(reader.GetDataSize("Font"), static_cast<int>(Ansi("細明體 \"quoted\" \\ end").size()) + 1);
    EXPECT_EQ(reader.GetDataType("Blob"), rdBinary);

    EXPECT_EQ(reader.ReadString("Missing"), "");
    EXPECT_THROW(reader.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(reader.ReadInteger("Font"), ERegistryException);
    EXPECT_THROW(reader.WriteString("Font", "x"), ERegistryException);  // opened read-only
}

TEST_F(RegistryTest, KeysOpenRelativeToTheOpenKeyAndFromTheRoot)
{
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey("\\Software\\Vesk", false));
    EXPECT_FALSE(std::filesystem::exists(store));  // a failed open writes nothing
    ASSERT_TRUE(registry.OpenKey("\\Software\\Vesk", true));
    ASSERT_TRUE(registry.OpenKey("Highlighter\\Comment", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vesk\\Highlighter\\Comment");
    registry.WriteInteger("Style", 3);
    ASSERT_TRUE(registry.OpenKey("\\Software\\Vesk\\Highlighter", false));
    TStringList names;
    registry.GetKeyNames(names);
    EXPECT_EQ(names.Text(), "Comment\r\n");
    EXPECT_TRUE(registry.KeyExists("\\Software"));

    // Another root is another tree.
    TRegistry classes;
    classes.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(classes.KeyExists("\\Software\\Vesk"));

    EXPECT_TRUE(registry.DeleteKey("\\Software\\Vesk"));
    EXPECT_FALSE(registry.KeyExists("\\Software\\Vesk\\Highlighter\\Comment"));
}

TEST_F(RegistryTest, KeyNamesWithDoubleByteCharactersSplitOnlyAtRealDelimiters)
{
    // "許" is B3 5C in code page 950: its trail byte is a backslash.
    AnsiString key = "\\Software\\" + Ansi("許可");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(key, true));
    registry.WriteString("v", Ansi("許"));
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software"));
    TStringList names;
    reader.GetKeyNames(names);
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], Ansi("許可"));
    ASSERT_TRUE(reader.OpenKeyReadOnly(key));
    EXPECT_EQ(reader.ReadString("v"), Ansi("許"));
}

TEST_F(RegistryTest, TheStoreFileIsReadableAndUnreadableLinesAreDropped)
{
    std::filesystem::create_directories(folder);
    WriteFileBytes(store,
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n"
                   "\"ColorName\"=\"Metallic\"\r\n"
                   "\"Broken\"=dword:xyz\r\n"
                   "\"Size\"=dword:0000000a\r\n");
    TRegIniFile ini("\\Software\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_EQ(ini.ReadString("ThemeManager", "ColorName", ""), "Metallic");
    EXPECT_EQ(ini.ReadString("ThemeManager", "Broken", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("ThemeManager", "Size", 0), 10);
    EXPECT_EQ(ini.ReadString("Missing", "ColorName", "dflt"), "dflt");

    ini.WriteInteger("Vesk", "Count", 7);
    EXPECT_EQ(ini.ReadInteger("Vesk", "Count", 0), 7);
    AnsiString text = ReadFileBytes(store);
    EXPECT_NE(text.find("\"Size\"=dword:0000000a\n"), AnsiString::npos);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Vesk]\n\"Count\"=\"7\"\n"),
              AnsiString::npos);
}

TEST(RegistryStore, AKeyLineEndsAtARealClosingBracket)
{
    // "設" is B3 5D: its trail byte is "]", so the first line below never closes.
    const AnsiString open = "[HKEY_CURRENT_USER\\Software\\" + Ansi("設");
    TRegistryStore store;
    store.SetText(open + "\n\"v\"=\"1\"\n");
    EXPECT_FALSE(store.KeyExists("HKEY_CURRENT_USER\\Software"));
    store.SetText(open + "]\n\"v\"=\"1\"\n");
    const TRegKeyEntry* key = store.FindKey("HKEY_CURRENT_USER\\Software\\" + Ansi("設"));
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->FindValue("v"), nullptr);
}

TEST(RegistryStore, LivesInTheUsersConfigurationFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string restore = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(RegistryStoreFileName(), "/cfg/VeskNavigator/registry.reg");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    EXPECT_EQ(RegistryStoreFileName(), AnsiString(::getenv("HOME")) + "/.config/VeskNavigator/registry.reg");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
