// The alias file: every alias that was read, or added, reads back the same after the file
// is written again, and what the file cannot hold is refused instead of changing meaning.
#include "platform/bde/DBTables.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

namespace {

class AliasFile : public ::testing::Test {
protected:
    TTempFolder folder;
    const std::string file = folder.File("aliases.ini");
    TSession session;

    void SetUp() override { session.SetConfigFile(file); }

    std::vector<AnsiString> Names() const
    {
        TStringList names;
        session.GetAliasNames(&names);
        std::vector<AnsiString> out;
        for (int i = 0; i < names.Count(); ++i)
            out.push_back(names[i]);
        return out;
    }

    AnsiString Params(const AnsiString& alias) const
    {
        TStringList params;
        session.GetAliasParams(alias, &params);
        return params.Text();
    }
};

TStringList Lines(std::initializer_list<const char*> lines)
{
    TStringList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

}  // namespace

// "\xB1]" is a character whose trail byte is "]": a name that ends in a lone lead byte
// must not be written so that its closing bracket becomes that trail byte.
TEST_F(AliasFile, NamesEndingInALoneLeadByteSurviveARewrite)
{
    WriteFileBytes(file, "[DEMO\xB1\t]\r\nDRIVER=STANDARD\r\nPATH=/a\r\n\r\n[OTHER]\r\nPATH=/b\r\n");
    ASSERT_EQ(Names(), (std::vector<AnsiString>{"DEMO\xB1", "OTHER"}));
    session.DeleteAlias("OTHER");
    EXPECT_EQ(Names(), std::vector<AnsiString>{"DEMO\xB1"});
    EXPECT_EQ(Params("DEMO\xB1"), "PATH=/a\r\n");

    const std::vector<AnsiString> names = {"A\xB1", "B\xB1]", Ansi("許功蓋"), Ansi("弋悴") + "\xB1", " C  ", "[D]"};
    for (const AnsiString& name : names)
        session.AddAlias(name, "STANDARD", Lines({"PATH=/x"}));
    session.DeleteAlias("none");
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"DEMO\xB1", "A\xB1", "B\xB1]", Ansi("許功蓋"), Ansi("弋悴") + "\xB1",
                                                "C", "[D]"}));
    for (const AnsiString& name : names)
        EXPECT_EQ(session.GetAliasDriverName(name), "STANDARD") << name;
}

TEST_F(AliasFile, AddedParametersReadBackAsGivenOrAreRefused)
{
    session.AddAlias(" SALES ", " MySQL ", Lines({" SERVER NAME = 127.0.0.1 ", "PORT=22;1", "PASSWORD=", "=x"}));
    session.AddAlias("sales", "MySQL", Lines({"PORT=3306"}));  // replaces it, in any case
    EXPECT_EQ(Names(), std::vector<AnsiString>{"sales"});
    session.AddAlias("SALES", "MySQL", Lines({" SERVER NAME = 127.0.0.1 ", "PORT=22;1", "PASSWORD=", "=x"}));
    EXPECT_EQ(Params("SALES"), "SERVER NAME=127.0.0.1\r\nPORT=22;1\r\nPASSWORD=\r\n=x\r\n");
    EXPECT_EQ(session.GetAliasDriverName("SALES"), "MySQL");

    const AnsiString before = ReadFileBytes(file);
    struct Case {
        const char* name;
        const char* driver;
        const char* param;
        const char* message;
    } cases[] = {
        {"NEW", "MSSQL", ";1=", "Invalid alias parameter: ;1="},
        {"NEW", "MSSQL", " ;x=1", "Invalid alias parameter:  ;x=1"},
        {"NEW", "MSSQL", "[NEXT]=1", "Invalid alias parameter: [NEXT]=1"},
        {"NEW", "MSSQL", "PORT", "Invalid alias parameter: PORT"},
        {"NEW", "MSSQL", "PATH=/a\r\n[X]", "Invalid alias parameter: PATH=/a\r\n[X]"},
        {"NEW", "MSSQL\nPATH=/x", "PORT=1", "Invalid alias driver: MSSQL\nPATH=/x"},
        {" ", "MSSQL", "PORT=1", "Invalid alias name:  "},
        {"A\nB", "MSSQL", "PORT=1", "Invalid alias name: A\nB"},
    };
    for (const Case& c : cases) {
        try {
            session.AddAlias(c.name, c.driver, Lines({c.param}));
            ADD_FAILURE() << c.param;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(ReadFileBytes(file), before);
}
