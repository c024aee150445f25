// The tree's commands on a table of a real SQLite file: the statement skeletons in new
// pages with the columns and key from the catalog, Browse running the SELECT of all columns,
// and DROP and TRUNCATE only after the question.
#include "ScriptPageFixture.h"

namespace {

class TreeCommands : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table orders (region varchar(4), code varchar(8), qty integer, note varchar(20))",
                       "create unique index orders_key on orders (region, code)",
                       "create table notes (body varchar(20), author varchar(20))",
                       "insert into orders values ('N', 'A1', 3, null)", "insert into orders values ('S', 'B2', 5, 'x')"});
    }
    // The page a menu command made: its caption and its text.
    std::pair<AnsiString, AnsiString> Made(TMenuItem* command)
    {
        const int pages = main_->pcPages->PageCount();
        command->Click();
        if (main_->pcPages->PageCount() != pages + 1)
            return {};
        return {main_->pcPages->ActivePage()->Caption(), CurrentPage()->ScriptEditor->Script->Editor().Text()};
    }
    bool Exists(const char* table)
    {
        std::unique_ptr<TADODataSet> check;
        TErrMsg r;
        Current().ADOAccess()->SQLDataSet(check, AnsiToWide(AnsiString("select count(*) from sqlite_master where name = '") + table + "'"), 3, 2, r);
        return check->Fields()[0]->AsInteger() == 1;
    }
    int Rows(const char* table)
    {
        std::unique_ptr<TADODataSet> check;
        TErrMsg r;
        Current().ADOAccess()->SQLDataSet(check, AnsiToWide(AnsiString("select count(*) from ") + table), 3, 2, r);
        return r.Code == 0 ? check->Fields()[0]->AsInteger() : -1;
    }
    TfraObjectList* Tree() const { return main_->ObjectList; }
};

TEST_F(TreeCommands, SkeletonsListTheCatalogsColumnsAndKey)
{
    struct Case {
        const char* schema;
        TMenuItem* TfraObjectList::*command;
        const char* caption;
        const char* text;
    };
    // The SQLite catalog describes tables without a schema; the commands that write no
    // columns show the schema part where there is one.
    const char* none = NoSchemaName;
    const Case cases[] = {
        {none, &TfraObjectList::meSelect, "ORDERS",
         "SELECT\r\n  a.region\r\n  , a.code\r\n  , a.qty\r\n  , a.note\r\nFROM\r\n  ORDERS a"},
        {none, &TfraObjectList::meInsert, "ORDERS",
         "INSERT INTO ORDERS\r\n  (\r\n  region\r\n  , code\r\n  , qty\r\n  , note\r\n  )\r\nVALUES\r\n  (\r\n"
         "  :region\r\n  , :code\r\n  , :qty\r\n  , :note\r\n  )"},
        // The two-field unique key: its fields leave SET and make the WHERE part.
        {none, &TfraObjectList::meUpdate, "ORDERS",
         "UPDATE\r\n  ORDERS\r\nSET\r\n  qty = :qty\r\n  , note = :note\r\nWHERE\r\n  region = :region\r\n"
         "  AND code = :code"},
        {none, &TfraObjectList::meDelete, "ORDERS",
         "DELETE FROM \r\n  ORDERS\r\nWHERE\r\n  region = :region\r\n  AND code = :code"},
        {none, &TfraObjectList::meCreateIndex, "ORDERS",
         "CREATE INDEX idx_ORDERS ON ORDERS\r\n  (\r\n    xxxxx        ASC\r\n  )"},
        {"main", &TfraObjectList::meAlterTable, "main.ORDERS", "Alter Table main.ORDERS"},
        {"main", &TfraObjectList::meCreateIndex, "ORDERS",
         "CREATE INDEX idx_ORDERS ON main.ORDERS\r\n  (\r\n    xxxxx        ASC\r\n  )"},
        {"main", &TfraObjectList::meDropTable2, "main.ORDERS", "Drop Table main.ORDERS"},
        // SQLite has no TRUNCATE: the page runs its own statement for emptying a table, and says so.
        {"main", &TfraObjectList::meTruncateTable2, "main.ORDERS",
         "delete from main.ORDERS  -- 此資料庫沒有 Truncate Table, 以 delete from 清空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tree()->tvDB->Items()->Clear();
        SelectTreeTable(c.schema, "ORDERS");
        const auto [caption, text] = Made(Tree()->*c.command);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(text, Ansi(c.text));
        EXPECT_EQ(CurrentPage()->FileName, "");
    }
}

TEST_F(TreeCommands, UpdateWithoutAUniqueKeySetsEveryColumnAndAFailedListingLeavesAStar)
{
    SelectTreeTable(NoSchemaName, "NOTES");
    EXPECT_EQ(Made(Tree()->meUpdate).second, "UPDATE\r\n  NOTES\r\nSET\r\n  body = :body\r\n  , author = :author");
    EXPECT_EQ(Made(Tree()->meDelete).second, "DELETE FROM \r\n  NOTES");

    Tree()->tvDB->Items()->Clear();
    SelectTreeTable(NoSchemaName, "GONE");
    EXPECT_EQ(Made(Tree()->meSelect).second, "SELECT\r\n  a.*\r\nFROM\r\n  GONE a");
}

TEST_F(TreeCommands, AColumnNodeWritesTheSkeletonOfItsTable)
{
    SelectTreeTable(NoSchemaName, "ORDERS");
    const AnsiString fromTable = Made(Tree()->meSelect).second;
    TTreeNodes* nodes = Tree()->tvDB->Items();
    TTreeNode* column = nodes->AddChild(nodes->AddChild(Tree()->tvDB->Selected(), "Columns"), "qty");
    Tree()->tvDB->SetSelected(column);
    EXPECT_EQ(Made(Tree()->meSelect), std::make_pair(AnsiString("ORDERS"), fromTable));
}

TEST_F(TreeCommands, OneStatementPagesGiveTheEditorThePageAndSetTheStatus)
{
    SelectTreeTable("main", "ORDERS");
    Made(Tree()->meAlterTable);
    Application->ProcessMessages();
    main_->SetBounds(0, 0, 900, 640);
    Application->ProcessMessages();
    TfraScript* f = CurrentPage()->ScriptEditor;
    // The bar at its lowest place; the share it keeps leaves the results a pixel or so as the
    // page is resized.
    EXPECT_GE(f->Splitter->Percent(), 99);
    EXPECT_EQ(f->PanelEditor->Parent(), f->Splitter->UpperLeftPane());
    EXPECT_LE(f->ClientHeight() - f->Splitter->SplitterWidth() - f->PanelEditor->Height(), f->ClientHeight() / 100);
    EXPECT_EQ(main_->spMessage()->Text(), Ansi("[Ctrl+J] - 使用 Auto Template Completion"));
    EXPECT_EQ(main_->spBack()->Text(), Ansi("正常[Ctrl+L]"));
}

TEST_F(TreeCommands, BrowseRunsTheSelectOfAllColumnsAtOnce)
{
    SelectTreeTable(NoSchemaName, "ORDERS", 3);
    Tree()->tbBrowse->Click();
    TfrmScriptEditor* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(),
              "SELECT\r\n  a.region\r\n  , a.code\r\n  , a.qty\r\n  , a.note\r\nFROM\r\n  ORDERS a");
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 2 筆")}));
    ASSERT_NE(Shown(page), nullptr);
    EXPECT_EQ(Shown(page)->FieldCount(), 4);
}

TEST_F(TreeCommands, DropAndTruncateRunOnlyOnYes)
{
    main_->DoFillTreeADO();
    TTreeNode* folder = main_->ObjectList->tvDB->Items()->GetFirstNode()->GetFirstChild();
    ASSERT_NE(folder, nullptr);
    const auto tableNamed = [&](const char* text) {
        for (TTreeNode* n = folder->GetFirstChild(); n; n = n->GetNextSibling())
            if (n->Text() == text)
                return n;
        return static_cast<TTreeNode*>(nullptr);
    };
    const AnsiString schema = SameText(folder->Text(), NoSchemaName) ? AnsiString() : folder->Text() + ".";
    ASSERT_NE(tableNamed("NOTES"), nullptr);
    // The question names the table as the statement does: as the database holds it.

    // No, the default answer, executes nothing.
    Tree()->tvDB->SetSelected(tableNamed("NOTES"));
    Tree()->meDROPTable->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("您確定要 DROP Table [") + schema + "notes]");
    EXPECT_NE(dialogs.Boxes[0].Flags & MB_DEFBUTTON2, 0u);
    EXPECT_TRUE(Exists("notes"));

    // SQLite has no TRUNCATE: the question says what runs instead, and Yes empties the table.
    for (const char* sql : {"insert into notes values ('a', 'b')", "insert into notes values ('c', 'd')"}) {
        TErrMsg r;
        Current().ADOAccess()->SQLCommand(AnsiToWide(sql), r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
    }
    dialogs.Boxes.clear();
    dialogs.Answer(IDYES);
    Tree()->meTruncateTable->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u) << dialogs.Boxes.back().Text;
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("您確定要 Truncate Table [") + schema +
                                         Ansi("notes]\r\n(此資料庫沒有 Truncate Table, 以 delete from 清空)"));
    EXPECT_TRUE(Exists("notes"));
    EXPECT_EQ(Rows("notes"), 0);
    // The skeleton's page runs as written.
    Tree()->meTruncateTable2->Click();
    TfrmScriptEditor* page = CurrentPage();
    page->RunScript();
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_EQ(Rows("notes"), 0);
    EXPECT_EQ(Rows("orders"), 2);

    // Yes drops the table and reads its schema folder again.
    dialogs.Boxes.clear();
    dialogs.Answer(IDYES);
    Tree()->meDROPTable->Click();
    EXPECT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_FALSE(Exists("notes"));
    ASSERT_TRUE(PumpUntil([&] { return folder->Count() > 0 && !tableNamed("NOTES"); }));
    EXPECT_NE(tableNamed("ORDERS"), nullptr);
}

}  // namespace
