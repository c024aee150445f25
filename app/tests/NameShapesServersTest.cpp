// Tables whose names a statement must quote, through the tree on the test servers (MariaDB
// with table names that tell cases apart and with names that ignore case, PostgreSQL) and
// both engines: a name that is SQL ("z; drop table y; --"), a reserved word, quotes and
// backquotes, spaces, a Chinese name, two tables whose names differ only in case where the
// database tells them apart, and a table in a schema that needs quoting beside one of the
// same name in the default schema. Each is its own node, shown apart from every other;
// Truncate, Drop, every skeleton, Browse, Edit, the three export layouts imported back and
// the names dropped or picked into a script reach that table and no other.
#include "ExchangeWindowFixture.h"
#include "ServerPageFixture.h"

#include "app/utExchange/ExchangeFormat.h"
#include "app/utObjectList/TableNode.h"
#include "app/utScript/ScriptFrame.h"
#include "app/utSelectDBObject/SelectDBObjectForm.h"

#include <algorithm>
#include <set>
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/FileBytes.h"

namespace {

constexpr size_t npos = AnsiString::npos;

class NameShapesServers : public ServerPage {
protected:
    void SetUp() override
    {
        ServerPage::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        postgres_ = GetParam().postgres;
        casesApart_ = !GetParam().namesIgnoreCase;
        rules_ = postgres_                   ? TIdentifierRules{'"', TUnquotedCase::Lower}
                 : GetParam().namesIgnoreCase ? TIdentifierRules{'`', TUnquotedCase::Ignored}
                                              : TIdentifierRules{'`', TUnquotedCase::Sensitive};
        // Names of this process only, so runs beside each other never meet.
        const AnsiString tag = table_.substr(3);
        y_ = "y" + tag;
        evil_ = "z" + tag + "; drop table " + y_ + "; --";
        shapes_ = {evil_, "order", "a\"b" + tag, "`my table" + tag + "`", Ansi("客戶") + tag};
        if (casesApart_)
            shapes_.push_back("Mixed" + tag);
        Drop();
        std::vector<AnsiString> create{"create table " + y_ + " (id integer)", "insert into " + y_ + " values (1)"};
        for (const AnsiString& name : shapes_)
            for (const AnsiString& sql : CreateSql(Sql(name)))
                create.push_back(sql);
        // The same name in lower case.
        if (casesApart_)
            for (const AnsiString& sql : CreateSql(LowerCase(Sql("Mixed" + tag))))
                create.push_back(sql);
        if (postgres_) {
            // A quoted schema holding a table of the public schema's name.
            create.push_back("create schema " + Sql(schema_));
            for (const AnsiString& sql : CreateSql(Sql(schema_) + "." + table_))
                create.push_back(sql);
            create.push_back("update " + Sql(schema_) + "." + table_ + " set " + Sql("my col") + " = 'schema'");
        }
        for (const AnsiString& sql : create)
            Execute(odbc_, {sql});
    }
    void TearDown() override
    {
        if (!server_.port.empty())
            Drop();
        ServerPage::TearDown();
    }
    void Drop()
    {
        std::vector<AnsiString> names = shapes_;
        names.push_back(y_);
        if (casesApart_)
            names.push_back(LowerCase("Mixed" + table_.substr(3)));
        for (const AnsiString& name : names) {
            try {
                Execute(odbc_, {"drop table " + Sql(name)});
            } catch (const std::exception&) {
                // Not there: the test dropped it, or set-up never made it.
            }
        }
        if (postgres_) {
            try {
                Execute(odbc_, {"drop schema " + Sql(schema_) + " cascade"});
            } catch (const std::exception&) {
                // Not there.
            }
        }
    }
    AnsiString Sql(const AnsiString& name) const { return SqlIdentifier(rules_, name); }
    // A table of two rows with a column whose name needs quotes and a reserved word.
    std::vector<AnsiString> CreateSql(const AnsiString& table) const
    {
        const AnsiString columns = "id, " + Sql("my col") + ", " + Sql("order");
        return {"create table " + table + " (id integer primary key, " + Sql("my col") + " varchar(20), " +
                    Sql("order") + " integer)",
                "insert into " + table + " (" + columns + ") values (1, 'a', 10)",
                "insert into " + table + " (" + columns + ") values (2, 'b''c', 20)"};
    }
    // The node that carries exactly Schema and Name, selected; none when the tree has none.
    TTreeNode* SelectExact(const AnsiString& schema, const AnsiString& name, int* nodes = nullptr)
    {
        if (Current().DBLink.DBEngine == "ADO")
            main_->DoFillTreeADO();
        else
            main_->DoFillTreeBDE();
        TTreeNode* found = nullptr;
        int count = 0;
        TTreeNodes* items = main_->ObjectList->tvDB->Items();
        for (int i = 0; i < items->Count(); ++i) {
            TTreeNode* n = items->Item(i);
            const TCatalogTable* exact = TfraObjectList::CatalogName(n);
            if (n->Level() == 2 && exact && exact->name == name && (schema == "*" || exact->schema == schema)) {
                found = n;
                ++count;
            }
        }
        if (nodes)
            *nodes = count;
        if (found) {
            main_->ObjectList->tvDB->SetSelected(found);
            main_->ObjectListtvDBClick(nullptr);
        }
        return found;
    }
    TTreeNode* Select(const AnsiString& name, int* nodes = nullptr)
    {
        return SelectExact(postgres_ ? AnsiString("public") : AnsiString("*"), name, nodes);
    }
    // (id, my col) of a table, in id order.
    std::vector<std::pair<int, AnsiString>> Rows(const AnsiString& table)
    {
        TADOConnection connection;
        connection.LoginPrompt = false;
        connection.SetConnectionString(odbc_);
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().SetText("select id, " + Sql("my col") + " from " + table + " order by id");
        query.Open();
        std::vector<std::pair<int, AnsiString>> rows;
        for (; !query.Eof(); query.Next())
            rows.emplace_back(query.Fields()[0]->AsInteger(), query.Fields()[1]->AsString());
        return rows;
    }
    int Count(const AnsiString& table)
    {
        TADOConnection connection;
        connection.LoginPrompt = false;
        connection.SetConnectionString(odbc_);
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().SetText("select count(*) from " + table);
        query.Open();
        return query.Fields()[0]->AsInteger();
    }

    // Every table of the test, each the schema ("*": the only one) and the name.
    std::vector<std::pair<AnsiString, AnsiString>> Tables() const
    {
        std::vector<std::pair<AnsiString, AnsiString>> tables;
        for (const AnsiString& name : shapes_)
            tables.emplace_back(postgres_ ? AnsiString("public") : AnsiString("*"), name);
        if (casesApart_)
            tables.emplace_back(postgres_ ? AnsiString("public") : AnsiString("*"), LowerCase("Mixed" + table_.substr(3)));
        if (postgres_)
            tables.emplace_back(schema_, table_);
        return tables;
    }
    AnsiString Qualified(const std::pair<AnsiString, AnsiString>& t) const
    {
        return t.first == "*" ? Sql(t.second) : Sql(t.first) + "." + Sql(t.second);
    }
    // Row 1 of each table's "my col" says which table it is: "T" and the table's place.
    void MarkTables()
    {
        const auto tables = Tables();
        for (size_t i = 0; i < tables.size(); ++i)
            Execute(odbc_, {"update " + Qualified(tables[i]) + " set " + Sql("my col") + " = 'T" + IntToStr(int(i)) +
                                "' where id = 1"});
    }

    bool postgres_ = false;
    bool casesApart_ = false;  // the database tells "MixedCase" and mixedcase apart
    TIdentifierRules rules_;
    AnsiString y_, evil_, schema_ = "MySch" + table_.substr(3);
    std::vector<AnsiString> shapes_;
};

TEST_P(NameShapesServers, EachNameIsOneNodeWithItsOwnColumns)
{
    for (const AnsiString& name : shapes_) {
        SCOPED_TRACE(name);
        int nodes = 0;
        TTreeNode* table = Select(name, &nodes);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(nodes, 1);
        // Columns under the table, read on a double click of its folder.
        main_->ObjectListtvDBDblClick(nullptr);
        main_->ObjectList->tvDB->SetSelected(table->GetFirstChild());
        if (Current().DBLink.DBEngine == "BDE")
            main_->DoFillColumnsBDE();
        else
            main_->DoFillColumnsADO();
        TTreeNode* columns = table->GetFirstChild();
        ASSERT_EQ(columns->Count(), 3);
        EXPECT_EQ(columns->Item(1)->Text(), "my col");
        main_->ObjectList->tvDB->SetSelected(table->Item(1));
        if (Current().DBLink.DBEngine == "BDE")
            main_->DoFillIndexesBDE();
        else
            main_->DoFillIndexesADO();
        EXPECT_GE(table->Item(1)->Count(), 1);
    }
    // Each node shows its name so that it is told apart from every other: upper-cased where
    // that names the same table, as the database spells it otherwise.
    for (const auto& [schema, name] : Tables()) {
        TTreeNode* table = SelectExact(schema, name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->Text(), ShownName(rules_, name));
        if (schema != "*") {
            EXPECT_EQ(table->Parent()->Text(), ShownName(rules_, schema));
        }
    }
    std::set<std::pair<AnsiString, AnsiString>> shown;
    TTreeNodes* items = main_->ObjectList->tvDB->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (TTreeNode* n = items->Item(i); n->Level() == 2) {
            EXPECT_TRUE(shown.insert({n->Parent()->Text(), n->Text()}).second) << n->Text();
        }
    if (casesApart_) {
        // "MixedCase" and mixedcase: two nodes, each browsing and editing its own rows.
        const AnsiString mixed = "Mixed" + table_.substr(3);
        Execute(odbc_, {"delete from " + Sql(mixed) + " where id = 2"});
        for (const AnsiString& name : {mixed, LowerCase(mixed)}) {
            SCOPED_TRACE(name);
            ASSERT_NE(Select(name), nullptr);
            main_->ObjectList->tbBrowse->Click();
            TfrmScriptEditor* page = CurrentPage();
            ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
            EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi(name == mixed ? "共 1 筆" : "共 2 筆")}));
            ASSERT_NE(Select(name), nullptr);
            main_->ObjectList->tbEdit->Click();
            page = CurrentPage();
            ASSERT_TRUE(PumpUntil([&] { return page && Shown(page) && Shown(page)->Active(); }));
            EXPECT_EQ(Shown(page)->RecordCount(), name == mixed ? 1 : 2);
        }
    }
}

TEST_P(NameShapesServers, NamesDroppedOrPickedIntoAScriptReachTheirOwnTable)
{
    // What a script shows of "my col" in the row whose id is 1 (the first row when it has no
    // id), run as the user runs it.
    const auto firstMyCol = [](TfrmScriptEditor* page, int fields) -> AnsiString {
        page->ScriptEditor->meMessage->Lines()->Clear();
        page->ScriptEditortbExecuteClick(nullptr);
        if (!PumpUntil([&] { return Ran(page); }))
            return "(no run)";
        TDataSet* shown = Shown(page);
        if (!shown || shown->FieldCount() != fields || shown->RecordCount() == 0)
            return "(no rows: " + page->ScriptEditor->meMessage->Lines()->Text() + ")";
        for (shown->First(); fields > 1 && !shown->Eof() && shown->FieldByName("id")->AsInteger() != 1;)
            shown->Next();
        return shown->FieldByName("my col")->AsString();
    };
    // Each table's first row names it.
    const auto tables = Tables();
    const auto qualified = [&](const std::pair<AnsiString, AnsiString>& t) { return Qualified(t); };
    MarkTables();
    TTreeView* tree = main_->ObjectList->tvDB;
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto& [schema, name] = tables[i];
        SCOPED_TRACE(schema + "." + name);
        const AnsiString mark = "T" + IntToStr(int(i));
        // Dropped: the filled Columns folder after "select ", the table after "from ".
        TTreeNode* table = SelectExact(schema, name);
        ASSERT_NE(table, nullptr);
        main_->ObjectListtvDBDblClick(nullptr);
        tree->SetSelected(table->GetFirstChild());
        if (Current().DBLink.DBEngine == "BDE")
            main_->DoFillColumnsBDE();
        else
            main_->DoFillColumnsADO();
        TfrmScriptEditor* page = NewPage();
        TSynEdit& e = page->ScriptEditor->Script->Editor();
        e.SetText("select \r\nfrom ");
        e.SetCaretXY({8, 1});
        page->ScriptEditor->ScriptDragDrop(tree, tree, 0, 0);
        tree->SetSelected(table);
        e.SetCaretXY({6, 2});
        page->ScriptEditor->ScriptDragDrop(tree, tree, 0, 0);
        EXPECT_EQ(firstMyCol(page, 3), mark) << e.Text();
        // A column entry dropped on its own.
        tree->SetSelected(table->GetFirstChild()->Item(1));
        e.SetText("select ");
        e.SetCaretXY({8, 1});
        page->ScriptEditor->ScriptDragDrop(tree, tree, 0, 0);
        e.SetText(e.Lines().Strings(0) + " from " + qualified(tables[i]) + " where id = 1");
        EXPECT_EQ(firstMyCol(page, 1), mark) << e.Text();
    }
    // Picked: the table's entry, with the column "my col" and without. Every table has an
    // entry of its own, shown as the tree shows it (MixedCase and mixedcase apart).
    const auto entryOf = [&](const std::pair<AnsiString, AnsiString>& t) {
        return ShownQualifiedName(rules_, t.first == "*" ? AnsiString() : t.first, t.second);
    };
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto& [schema, name] = tables[i];
        SCOPED_TRACE(schema + "." + name);
        const AnsiString entry = entryOf(tables[i]);
        std::set<AnsiString> reached;
        for (int k = 0;; ++k) {
            TfrmScriptEditor* page = NewPage();
            TSynEdit& e = page->ScriptEditor->Script->Editor();
            bool found = false;
            const auto pick = [&](bool column) {
                WhenShown(frmSelectDBObject, [&, column] {
                    TStrings* items = frmSelectDBObject->cbTable->Items();
                    for (int n = 0, seen = 0; n < items->Count(); ++n)
                        if (items->Strings(n) == entry && seen++ == k) {
                            found = true;
                            frmSelectDBObject->cbTable->SetItemIndex(n);
                        }
                    frmSelectDBObject->cbTableExit(nullptr);
                    if (column)
                        frmSelectDBObject->cbColumn->SetItemIndex(
                            frmSelectDBObject->cbColumn->Items()->IndexOf("my col"));
                    frmSelectDBObject->btnOKClick(nullptr);
                });
                page->ScriptEditortnNoteClick(nullptr);
            };
            e.SetText("select * from ");
            e.SetCaretXY({15, 1});
            pick(false);
            if (!found)
                break;
            const AnsiString picked = e.Lines().Strings(0).substr(14);
            reached.insert(firstMyCol(page, 3));
            // The column, picked with that entry, read from that table.
            e.SetText("select ");
            e.SetCaretXY({8, 1});
            pick(true);
            e.SetText(e.Lines().Strings(0) + " from " + picked + " where id = 1");
            EXPECT_EQ(firstMyCol(page, 1).substr(0, 1), "T") << e.Text();
        }
        EXPECT_EQ(reached, std::set<AnsiString>{"T" + IntToStr(int(i))}) << entry;
    }
    EXPECT_EQ(Count(y_), 1);
}

TEST_P(NameShapesServers, TruncateDropAndSkeletonsTouchOnlyTheNamedTable)
{
    // Every skeleton that runs as written runs on every shape of name.
    for (const AnsiString& name : shapes_) {
        SCOPED_TRACE(name);
        ASSERT_NE(Select(name), nullptr);
        main_->ObjectList->meSelect->Click();
        TfrmScriptEditor* page = CurrentPage();
        page->RunScript();
        ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
        EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 2 筆")}));
    }
    ASSERT_NE(Select(evil_), nullptr);
    dialogs.Answer(IDYES);
    main_->ObjectList->meTruncateTable->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u) << dialogs.Boxes.back().Text;
    EXPECT_EQ(Count(Sql(evil_)), 0);
    EXPECT_EQ(Count(y_), 1);

    dialogs.Boxes.clear();
    dialogs.Answer(IDYES);
    main_->ObjectList->meDROPTable->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u) << dialogs.Boxes.back().Text;
    EXPECT_EQ(Count(y_), 1);
    EXPECT_THROW(Count(Sql(evil_)), std::exception);

    // The Drop Table and Truncate Table skeletons, run from their pages.
    const AnsiString order = "order";
    ASSERT_NE(Select(order), nullptr);
    main_->ObjectList->meTruncateTable2->Click();
    TfrmScriptEditor* page = CurrentPage();
    if (postgres_) {
        page->RunScript();
        ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
        EXPECT_EQ(Count(Sql(order)), 0);
    }
    ASSERT_NE(Select(order), nullptr);
    main_->ObjectList->meDropTable2->Click();
    page = CurrentPage();
    page->RunScript();
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_THROW(Count(Sql(order)), std::exception);
    EXPECT_EQ(Count(y_), 1);
}

// Every skeleton names the table of its node, however the name is shaped and whichever
// way the database reads the letters of a bare name: the name each writes reads that
// table's rows.
TEST_P(NameShapesServers, EverySkeletonNamesItsOwnTable)
{
    struct Skeleton {
        const char* kind;
        TMenuItem* TfraObjectList::*item;
        size_t line;
        const char *before, *after;
    };
    const Skeleton skeletons[] = {
        {"Select", &TfraObjectList::meSelect, npos, "  ", " a"},
        {"Insert", &TfraObjectList::meInsert, 0, "INSERT INTO ", ""},
        {"Update", &TfraObjectList::meUpdate, 1, "  ", ""},
        {"Delete", &TfraObjectList::meDelete, 1, "  ", ""},
        {"Alter Table", &TfraObjectList::meAlterTable, 0, "Alter Table ", ""},
        {"Create Index", &TfraObjectList::meCreateIndex, 0, "", ""},
        {"Drop Table", &TfraObjectList::meDropTable2, 0, "Drop Table ", ""},
        {"Truncate Table", &TfraObjectList::meTruncateTable2, 0, "Truncate Table ", ""},
    };
    MarkTables();
    const auto tables = Tables();
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto& [schema, name] = tables[i];
        for (const Skeleton& skeleton : skeletons) {
            SCOPED_TRACE(schema + "." + name + " " + skeleton.kind);
            ASSERT_NE(SelectExact(schema, name), nullptr);
            (main_->ObjectList->*skeleton.item)->Click();
            TStrings* lines = CurrentPage()->Lines();
            const AnsiString line = lines->Strings(skeleton.line == npos ? lines->Count() - 1 : int(skeleton.line));
            AnsiString spelt;
            if (skeleton.kind == std::string_view("Create Index")) {
                const size_t on = line.rfind(" ON ");
                ASSERT_NE(on, AnsiString::npos) << line;
                spelt = line.substr(on + 4);
            } else {
                ASSERT_TRUE(line.starts_with(skeleton.before) && line.ends_with(skeleton.after)) << line;
                spelt = line.substr(strlen(skeleton.before), line.size() - strlen(skeleton.before) - strlen(skeleton.after));
            }
            const auto rows = Rows(spelt);
            ASSERT_FALSE(rows.empty()) << spelt;
            EXPECT_EQ(rows[0].second, "T" + IntToStr(int(i))) << spelt;
        }
    }
    EXPECT_EQ(Count(y_), 1);
}

TEST_P(NameShapesServers, EveryLayoutComesBackIntoTheTableNamed)
{
    std::vector<AnsiString> tables = {evil_, "a\"b" + table_.substr(3), "`my table" + table_.substr(3) + "`"};
    for (const AnsiString& name : tables)
        for (int filter : {1, 2, 3}) {
            SCOPED_TRACE(name + " " + IntToStr(filter));
            const auto expected = Rows(Sql(name));
            ASSERT_EQ(expected.size(), 2u);
            TTreeNode* node = Select(name);
            ASSERT_NE(node, nullptr);
            const AnsiString caption = node->Text();
            std::optional<TLogPage> out =
                RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbExport->Click(); }, Folder() + "out", filter,
                              LogPageName("Exp_", caption), "Export : ");
            ASSERT_TRUE(out);
            ASSERT_EQ(out->memo.back(), Ansi("Export : 2 筆")) << (out->log.size() > 1 ? out->log[1] : "");
            Execute(odbc_, {"delete from " + Sql(name)});
            const AnsiString file = Folder() + (filter == 1 ? "out.txt" : filter == 2 ? "out.csv" : "out.sql");
            const AnsiString folder = node->Parent()->Text();
            std::optional<TLogPage> in = RunFromWindow(
                main_, dialogs, [&] { main_->ObjectList->tbImport->Click(); }, file, filter,
                LogPageName("Imp_", SameText(folder, NoSchemaName) ? caption : folder + "." + caption), "Import : ");
            ASSERT_TRUE(in);
            EXPECT_EQ(main_->spMessage()->Text(), Ansi("匯入資料完成!")) << (in->log.size() > 1 ? in->log[1] : "");
            EXPECT_EQ(Rows(Sql(name)), expected);
            EXPECT_EQ(Count(y_), 1);
        }
}

TEST_P(NameShapesServers, AStatementFileOfAnotherSchemaNamesThatSchema)
{
    if (!postgres_)
        GTEST_SKIP() << "MariaDB lists no schemas of a database";
    TTreeNode* node = SelectExact(schema_, table_);
    ASSERT_NE(node, nullptr);
    std::optional<TLogPage> out = RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbExport->Click(); },
                                                Folder() + "schema", 3, LogPageName("Exp_", node->Text()), "Export : ");
    ASSERT_TRUE(out);
    const AnsiString line = ReadFileBytes(Folder() + "schema.sql").substr(0, 100);
    EXPECT_TRUE(line.starts_with("insert into " + Sql(schema_) + "." + table_ + "(id,")) << line;
    const int publicRows = Count(table_);
    const AnsiString inSchema = Sql(schema_) + "." + table_;
    Execute(odbc_, {"delete from " + inSchema});
    node = SelectExact(schema_, table_);
    std::optional<TLogPage> in = RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbImport->Click(); },
                                               Folder() + "schema.sql", 3,
                                               LogPageName("Imp_", node->Parent()->Text() + "." + node->Text()),
                                               "Import : ");
    ASSERT_TRUE(in);
    EXPECT_EQ(Rows(inSchema), (std::vector<std::pair<int, AnsiString>>{{1, "schema"}, {2, "schema"}}));
    EXPECT_EQ(Count(table_), publicRows);
}

INSTANTIATE_TEST_SUITE_P(Engines, NameShapesServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"MariaDB_LC1_ADO", false, "ADO", true},
                                           Target{"MariaDB_LC1_BDE", false, "BDE", true},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
