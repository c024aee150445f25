// The tree's commands on the MariaDB and PostgreSQL test servers through both engines, on
// the table as the tree shows it after a fill: its schema, where it has one, before its name,
// Browse showing its rows, TRUNCATE emptying it after the question.
#include "ServerPageFixture.h"

#include "app/utMain/MainForm.h"

namespace {

class TreeCommandsServers : public ServerPage {
protected:
    int Rows()
    {
        TADOConnection connection;
        connection.LoginPrompt = false;
        connection.SetConnectionString(odbc_);
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().SetText("select count(*) from " + table_);
        query.Open();
        return query.Fields()[0]->AsInteger();
    }
};

TEST_P(TreeCommandsServers, SkeletonsBrowseAndTruncateUseTheSchemaQualifiedName)
{
    TTreeNode* table = SelectTable(table_);
    ASSERT_NE(table, nullptr);
    // PostgreSQL shows the table under its schema; MariaDB's catalog names none.
    const bool noSchema = SameText(table->Parent()->Text(), NoSchemaName);
    ASSERT_EQ(noSchema, !GetParam().postgres);
    // The statements name the table as the database holds it, whatever case the tree shows;
    // upper-cased only where that names the same table (not on MariaDB as Linux installs it).
    const AnsiString name = noSchema ? table_ : "public." + table_;

    main_->ObjectList->meUpdate->Click();
    EXPECT_EQ(main_->pcPages->ActivePage()->Caption(), name);
    EXPECT_EQ(CurrentPage()->ScriptEditor->Script->Editor().Text(),
              "UPDATE\r\n  " + (noSchema ? name : UpperCase(name)) + "\r\nSET\r\n  name = :name\r\nWHERE\r\n  id = :id");

    main_->ObjectList->tbBrowse->Click();
    TfrmScriptEditor* page = CurrentPage();
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(), "SELECT\r\n  a.id\r\n  , a.name\r\nFROM\r\n  " + name + " a");
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 1 筆")}));

    dialogs.Answer(IDYES);
    main_->ObjectList->meTruncateTable->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u) << dialogs.Boxes.back().Text;
    EXPECT_EQ(Rows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TreeCommandsServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
