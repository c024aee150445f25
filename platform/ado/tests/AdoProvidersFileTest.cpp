// The providers file in the working folder: what it adds reaches the driver as written, and
// nothing in it can split the driver's string into other properties.
#include "platform/ado/AdoProviders.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Translates Ado with a providers file of Text in a working folder of its own.
TOdbcTranslation TranslateWithFile(const AnsiString& text, const AnsiString& ado)
{
    TTempFolder folder;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    struct Back {
        std::filesystem::path path;
        ~Back() { std::filesystem::current_path(path); }
    } back{old};
    TStringList file;
    file.SetText(text);
    file.SaveToFile(ProviderFileName);
    return TranslateConnectionString(ado);
}

}  // namespace

TEST(AdoProvidersFile, AKeywordThatWouldSplitTheStringIsRefusedByName)
{
    for (const char* keyword : {"DA;ABASE", "{DATABASE}", "DA\x01TA"}) {
        const AnsiString text = AnsiString("[Custom]\r\nDriver=SQLite3\r\n") + keyword + "=Data Source\r\n";
        try {
            const TOdbcTranslation odbc = TranslateWithFile(text, "Provider=Custom;Data Source=x.db");
            ADD_FAILURE() << keyword << " gave " << odbc.connectionString;
        } catch (const EADOError& e) {
            EXPECT_EQ(e.Message(), Format(SInvalidProviderKeyword, keyword, "Custom", ProviderFileName));
        }
    }
    // Another section of the file still translates.
    const AnsiString text = "[Bad]\r\nDriver=SQLite3\r\nDA;ABASE=Data Source\r\n[Good]\r\nDriver=SQLite3\r\n"
                            "DATABASE=Data Source\r\n";
    EXPECT_EQ(TranslateWithFile(text, "Provider=Good;Data Source=x.db").connectionString, "DRIVER=SQLite3;DATABASE=x.db");
}

// A UTF-8 file read as code page 950 may end a value in a lone lead byte ("中" is E4 B8 AD).
TEST(AdoProvidersFile, ADriverEndingInALoneLeadByteKeepsTheNextProperty)
{
    const AnsiString driver = "PostgreSQL \xE4\xB8\xAD";
    const TOdbcTranslation odbc = TranslateWithFile(
        "[Custom]\r\nDriver=" + driver + "\r\nUID=User ID\r\nPWD=Password\r\n",
        "Provider=Custom;User ID=clerk;Password=secret");
    const TConnectionProperties back = ParseConnectionString(odbc.connectionString);
    ASSERT_EQ(back.size(), 3u) << odbc.connectionString;
    EXPECT_EQ(back[0].value, driver);
    EXPECT_EQ(back[1].value, "clerk");
    EXPECT_EQ(OdbcDriverConnectionString(odbc.connectionString),
              u"DRIVER={PostgreSQL " + AnsiToWide("\xE4\xB8") + u"\xFFFD};UID=clerk;PWD=secret");
}
