// Names that hold a line break never leave their line in a line-based file: a table named
// "x" + line break + "select 1; drop table y; --" split a ".sql" file's statement in two,
// and the import ran the second half. PostgreSQL spells such a name on one line (U&"…");
// elsewhere, and in the header of ".txt" and ".csv", the export refuses the table with a
// message and writes no file. A tab stays in its name through every layout.
#include "ExchangeLinks.h"

#include "app/utExchange/ExchangeNames.h"

#include <filesystem>

namespace {

class LineNames : public ExchangeLink {
protected:
    AnsiString victim = "xy_" + std::to_string(getpid());

    void TearDown() override
    {
        if (Connected()) {
            for (const AnsiString& t : made_)
                Drop(t);
            Drop(victim);
        }
        ExchangeLink::TearDown();
    }
    void Drop(const AnsiString& spelt)
    {
        try {
            Command("drop table " + spelt);
        } catch (const std::exception&) {
        }
    }
    // A table Name (id, Column text); False when the database will not have such a name.
    bool Make(const AnsiString& spelt, const AnsiString& column)
    {
        const TIdentifierRules& rules = Odbc().IdentifierRules();
        Drop(spelt);
        try {
            Command("create table " + spelt + " (id integer, " + SqlIdentifier(rules, column) + " varchar(20))");
        } catch (const std::exception&) {
            return false;
        }
        made_.push_back(spelt);
        return true;
    }
    void Fill(const AnsiString& spelt)
    {
        Command("delete from " + spelt);
        Command("insert into " + spelt + " values (1, 'a'), (2, 'b\tc')");
    }
    std::vector<AnsiString> Rows(const AnsiString& spelt)
    {
        TOdbcStatement stmt(Odbc());
        stmt.ExecDirect("select * from " + spelt + " order by 1");
        std::vector<AnsiString> rows;
        while (stmt.FetchRow())
            rows.push_back(stmt.GetText(1).value_or("null") + "|" + stmt.GetText(2).value_or("null"));
        return rows;
    }
    bool VictimStands()
    {
        try {
            Rows(victim);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    TExportOutcome ExportTable(const AnsiString& name, const AnsiString& file, const AnsiString& extension,
                               TRecordedReport& report)
    {
        const TIdentifierRules& rules = Odbc().IdentifierRules();
        TExportRequest request{file, extension, {}, ExportDialect(ExportDBType(), IsBde() ? TExportEngine::BDE : TExportEngine::ADO),
                               rules};
        request.target = ExportTarget(rules, TCatalogTable{"", name, "TABLE"}, "", name);
        const AnsiString spelt = SqlIdentifier(rules, name);
        return RunTableExport(
            request, [&] { return IsBde() ? TableSource(bde, spelt) : TableSource(ado, spelt); }, report);
    }
    TImportOutcome ImportTable(const AnsiString& name, const AnsiString& file, const AnsiString& extension,
                               TRecordedReport& report)
    {
        auto executor = IsBde() ? BdeExecutor(bde) : AdoExecutor(ado);
        report.answers.push_back(IDIGNORE);
        const TIdentifierRules& rules = Odbc().IdentifierRules();
        return RunTableImport({file, extension, SqlIdentifier(rules, name), folder.Path(), rules}, *executor, report);
    }

private:
    std::vector<AnsiString> made_;
};

TEST_P(LineNames, ANameWithALineBreakStaysOnItsLineOrIsRefused)
{
    Command("create table " + victim + " (a integer)");
    const std::pair<const char*, const char*> breaks[] = {{"LF", "\n"}, {"CR", "\r"}, {"CRLF", "\r\n"}, {"tab", "\t"}};
    const AnsiString tail = "select 1; drop table " + victim + "; --";
    for (auto [label, mark] : breaks) {
        // The table's name and its column's both hold the mark; a double-byte name beside.
        const AnsiString name = "x" + AnsiString(mark) + tail;
        const AnsiString column = Ansi("欄") + mark + "b";
        const TIdentifierRules& rules = Odbc().IdentifierRules();
        const AnsiString spelt = SqlIdentifier(rules, name);
        ASSERT_TRUE(Make(spelt, column)) << label;
        const bool lineBreak = std::string_view(mark) != "\t";
        for (const char* extension : {".sql", ".txt", ".csv"}) {
            SCOPED_TRACE(std::string(label) + " " + extension);
            Fill(spelt);
            const AnsiString file = folder.File(std::string("n") + label + extension);
            TRecordedReport exported;
            TExportOutcome out = ExportTable(name, file, extension, exported);
            const bool spellsOnOneLine = Is(Backend::PostgreSQL) && std::string_view(extension) == ".sql";
            if (lineBreak && !spellsOnOneLine) {
                EXPECT_FALSE(out.completed);
                EXPECT_EQ(exported.message, Ansi("資料匯出過程中，發生錯誤!"));
                EXPECT_FALSE(exported.LogHolding(Ansi("名稱含有換行字元")).empty()) << testing::PrintToString(exported.log);
                EXPECT_FALSE(std::filesystem::exists(file));
                continue;
            }
            ASSERT_TRUE(out.completed) << exported.FirstNews();
            const AnsiString bytes = ReadFileBytes(file);
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::string_view(extension) == ".sql" ? 2 : 3);
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), std::count(bytes.begin(), bytes.end(), '\n'));
            Command("delete from " + spelt);
            TRecordedReport imported;
            TImportOutcome in = ImportTable(name, file, extension, imported);
            EXPECT_TRUE(in.completed) << testing::PrintToString(imported.log);
            EXPECT_EQ(in.executed, 2);
            EXPECT_EQ(Rows(spelt), (std::vector<AnsiString>{"1|a", "2|b\tc"}));
            ASSERT_TRUE(VictimStands());
        }
    }
    EXPECT_TRUE(VictimStands());
}

INSTANTIATE_TEST_SUITE_P(Links, LineNames, EveryLink(), TargetName);

}  // namespace
