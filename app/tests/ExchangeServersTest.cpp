// Export and import through the tree's commands on the MariaDB and PostgreSQL test servers,
// through the ADO link and a BDE alias: every layout exported and imported again, compared
// value by value.
#include "ExchangeWindowFixture.h"
#include "ServerPageFixture.h"

namespace {

class ExchangeServers : public ServerPage {
protected:
    void SetUp() override
    {
        ServerPage::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Execute(odbc_, {"create table " + copy_ + " (id integer primary key, name varchar(20))",
                        "insert into " + table_ + " values (2, null)",
                        "insert into " + table_ + " values (3, 'O''Neil')",
                        "insert into " + table_ + " values (4, 'a<,>b,c;')",
                        "insert into " + table_ + " values (5, concat('x', " + Char(13) + ", " + Char(10) + ", 'y'))"});
    }
    void TearDown() override
    {
        if (!server_.port.empty()) {
            try {
                Execute(odbc_, {"drop table " + copy_});
            } catch (const std::exception&) {
            }
        }
        ServerPage::TearDown();
    }
    AnsiString Char(int code) const
    {
        return (GetParam().postgres ? "chr(" : "char(") + IntToStr(code) + ")";
    }
    // The log page's name as the run makes it from the selected node.
    static AnsiString PageName(const char* prefix, TTreeNode* node, bool schema)
    {
        AnsiString name = node->Text();
        if (schema && !SameText(node->Parent()->Text(), NoSchemaName))
            name = node->Parent()->Text() + "_" + name;
        return prefix + name + "_Result";
    }

    AnsiString copy_ = BrName("spc");
};

TEST_P(ExchangeServers, EveryLayoutComesBackValueByValue)
{
    // The first row's Big5 text and a backslash; MySQL reads backslashes in quoted text as
    // escapes, which the MySQL export target doubles.
    Execute(odbc_, {"insert into " + table_ + " values (6, concat('back', " + Char(92) + ", 'slash'))"});
    DBLink.ExportDBType = GetParam().postgres ? 1 : 2;
    const TRows expected = ReadRows(odbc_, table_);
    ASSERT_EQ(expected.size(), 6u);
    ASSERT_EQ(expected[5].second, AnsiString("back\\slash"));
    ASSERT_EQ(expected[4].second, AnsiString("x\r\ny"));

    for (int filter : {1, 2, 3}) {
        SCOPED_TRACE(filter);
        TTreeNode* source = SelectTable(table_);
        ASSERT_NE(source, nullptr);
        std::optional<TLogPage> out =
            RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbExport->Click(); }, Folder() + "out", filter,
                          PageName("Exp_", source, false), "Export : ");
        ASSERT_TRUE(out);
        ASSERT_EQ(main_->spMessage()->Text(), Ansi("資料匯出完成!"));
        ASSERT_EQ(out->memo.back(), Ansi("Export : 6 筆"));

        // Rows of a line-layout file go into the table selected at import; the statements of
        // a ".sql" file into the table they name, emptied first.
        const bool statements = filter == 3;
        const AnsiString filled = statements ? table_ : copy_;
        Execute(odbc_, {"delete from " + filled});
        TTreeNode* target = SelectTable(copy_);
        ASSERT_NE(target, nullptr);
        const AnsiString file = Folder() + (filter == 1 ? "out.txt" : filter == 2 ? "out.csv" : "out.sql");
        std::optional<TLogPage> in =
            RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbImport->Click(); }, file, filter,
                          PageName("Imp_", target, true), "Import : ");
        ASSERT_TRUE(in);
        EXPECT_EQ(main_->spMessage()->Text(), Ansi("匯入資料完成!")) << (in->log.size() > 1 ? in->log[1] : "");
        EXPECT_EQ(in->memo.back(), Ansi("Import : 6 筆"));
        EXPECT_TRUE(dialogs.Boxes.empty());
        EXPECT_EQ(ReadRows(odbc_, filled), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
