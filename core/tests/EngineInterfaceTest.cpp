// Both engines through their common base alone, each on a real SQLite file: what a window
// does with the engine at hand without knowing which one it is.
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"

#include "EngineTestSupport.h"
#include "platform/text/Strings.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/FileBytes.h"

#include <algorithm>
#include <filesystem>

namespace {

class EngineInterfaceTest : public ::testing::TestWithParam<const char*> {
protected:
    TEngineLogs logs;
    TVeskBDE bde;
    TVeskADO ado;

    void SetUp() override
    {
        logs.Attach(bde);
        logs.Attach(ado);
        std::filesystem::create_directory(logs.folder.File("std/"));
        TTempFolder::Write(logs.folder.File("aliases.ini"),
                           "[EN_STD]\r\nDRIVER=STANDARD\r\nPATH=" + logs.folder.File("std/") + "\r\n");
        Session().SetConfigFile(logs.folder.File("aliases.ini"));
        WriteFileBytes(logs.folder.File("ado.db"), "");
    }
    void TearDown() override { Session().SetConfigFile(""); }

    bool IsBDE() const { return AnsiString(GetParam()) == "BDE"; }
    TDBCommon& Engine() { return IsBDE() ? static_cast<TDBCommon&>(bde) : static_cast<TDBCommon&>(ado); }
    TErrMsg Connect()
    {
        TErrMsg r;
        if (IsBDE())
            bde.SQLConnection("EN_STD", "", "", "", "", r);
        else
            ado.SQLConnection(DatabaseKind::Access, logs.folder.File("ado.db"), "", "", "", 1, "", 0, 60, r);
        return r;
    }
    TErrMsg Command(const AnsiString& sql)
    {
        TErrMsg r;
        Engine().SQLCommand(AnsiToWide(sql), r);
        return r;
    }
    std::vector<AnsiString> Names(const std::vector<TCatalogTable>& objects)
    {
        std::vector<AnsiString> names;
        for (const TCatalogTable& object : objects)
            names.push_back(object.name + "/" + object.type);
        return names;
    }
};

TEST_P(EngineInterfaceTest, EachOperationWorksThroughTheBaseAndTheTwinIsTheEngineItself)
{
    TDBCommon& engine = Engine();
    // The twin that takes this engine, and no other, is called with the engine itself.
    const void* twin = WithEngine(
        engine, [](TVeskBDE& e) -> const void* { return &e; }, [](TVeskADO& e) -> const void* { return &e; });
    EXPECT_EQ(twin, static_cast<const void*>(IsBDE() ? static_cast<TObject*>(&bde) : static_cast<TObject*>(&ado)));

    // Before a connect: nothing is run, and the answer says why.
    EXPECT_FALSE(engine.IsConnected());
    const TErrMsg early = Command("create table x (a integer)");
    EXPECT_LT(early.Code, 0);
    EXPECT_EQ(early.Statement, u"create table x (a integer)");

    ASSERT_EQ(Connect().Code, 0);
    ASSERT_TRUE(engine.IsConnected());
    // Names of every shape, spelt as the database's description says.
    const TIdentifierRules rules = engine.Odbc().IdentifierRules();
    const AnsiString chinese = Ansi("客戶 資料"), quoted = "it's \"q\"", reserved = "select", mixed = "MiXed";
    for (const AnsiString& name : {chinese, quoted, reserved, mixed})
        ASSERT_EQ(Command("create table " + SqlIdentifier(rules, name) + " (" + SqlIdentifier(rules, Ansi("編號")) +
                          " integer, " + SqlIdentifier(rules, "Note Text") + " varchar(20))")
                      .Code,
                  0)
            << name;
    ASSERT_EQ(Command("create view " + SqlIdentifier(rules, "v") + " as select 1 as one").Code, 0);
    EXPECT_EQ(Command("insert into " + SqlIdentifier(rules, chinese) + " values (1, " + Ansi("'中文'") + ")").Code, 0);

    std::vector<AnsiString> names = Names(engine.ListObjects(false, "*"));
    std::sort(names.begin(), names.end());
    std::vector<AnsiString> expected = {chinese + "/TABLE", quoted + "/TABLE", reserved + "/TABLE", mixed + "/TABLE",
                                        "v/VIEW"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    TStringList columns;
    engine.GetFieldNames(SqlIdentifier(rules, chinese), &columns);
    ASSERT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns[0], Ansi("編號"));
    EXPECT_EQ(columns[1], "Note Text");

    // A failing statement answers below 0 and leaves the link open.
    EXPECT_LT(Command("insert into no_such_table values (1)").Code, 0);
    EXPECT_TRUE(engine.IsConnected());

    // Opened again, the link reads what was written before.
    engine.Reconnect();
    ASSERT_TRUE(engine.IsConnected());
    EXPECT_EQ(Command("delete from " + SqlIdentifier(rules, chinese) + " where " + SqlIdentifier(rules, Ansi("編號")) +
                      " = 1")
                  .Code,
              0);
    EXPECT_EQ(Names(engine.ListObjects(false, "*")).size(), expected.size());

    engine.Disconnect();
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_LT(Command("select 1").Code, 0);
    TStringList none;
    engine.GetFieldNames(SqlIdentifier(rules, chinese), &none);
    EXPECT_EQ(none.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineInterfaceTest, ::testing::Values("BDE", "ADO"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
