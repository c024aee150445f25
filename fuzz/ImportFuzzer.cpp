// The table import's readers and its INSERT splitter. Raw input: the line reader agrees
// with a plain split at CR LF, CR and LF; every line read as either layout joins into a
// batch that gives its statement back unchanged; text the code page check lets through
// survives the conversion to Unicode. Input as a text value: written as the export writes
// it, in both layouts, and imported into a SQLite table, it comes back character for
// character, or the run reports the line as failed and stores nothing (SQLite ends a
// statement at a NUL).
#include "FuzzSupport.h"

#include "app/utExchange/ExchangeFormat.h"
#include "app/utExchange/InsertBatch.h"
#include "app/utExchange/LineFile.h"
#include "app/utExchange/TableImport.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/text/TextFileEncoding.h"
#include "platform/text/Cp950.h"

#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string_view> PlainLines(std::string_view s)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n')
            continue;
        lines.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < s.size())
        lines.push_back(s.substr(start));
    return lines;
}

void CheckSplit(const AnsiString& statement)
{
    // A splitter that kept the head of the statements before splits this one alike.
    static TInsertSplitter splitter;
    TInsertShape shape, kept;
    const bool split = SplitSingleRowInsert(statement, shape);
    FUZZ_CHECK(splitter.Split(statement, kept) == split);
    if (!split)
        return;
    FUZZ_CHECK(kept.head == shape.head && kept.row == shape.row);
    FUZZ_CHECK(AnsiString(shape.head) + AnsiString(shape.row) == statement);
    TInsertBatch batch(10, 1 << 20);
    batch.Add(shape, 1);
    FUZZ_CHECK(batch.Accepts(shape));
    batch.Add(shape, 2);
    FUZZ_CHECK(batch.Sql() == statement + "," + AnsiString(shape.row));
    FUZZ_CHECK(batch.Statement(0) == statement && batch.Statement(1) == statement);
}

class TQuietReport : public TRunReport {
public:
    void Log(const AnsiString&) override {}
    void Memo(const AnsiString&) override {}
    void Message(const AnsiString&) override {}
    void RowCount(int64_t) override {}
    void Progress(int) override {}
    void Running(bool) override {}
    bool StopRequested() override { return false; }
    bool Ask(const AnsiString&, const AnsiString&) override { return false; }
    // Every failing line is answered Abort: the default button, Retry, would ask for ever.
    int Retry(const AnsiString&, const AnsiString&) override { return IDABORT; }
    void Error(const AnsiString&, const AnsiString&) override {}
};

struct TDatabase {
    TVeskADO engine;
    std::string file = FuzzFileName("import.db");

    TDatabase()
    {
        ::unlink(file.c_str());
        WriteFuzzFile(file, "");
        TErrMsg r;
        engine.SQLConnection(DatabaseKind::Access, file, "", "", "", 1, "", 0, 60, r);
        FUZZ_CHECK(r.Code == 0);
        Command("create table t (id integer, txt text)");
    }
    void Command(const AnsiString& sql)
    {
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.ExecDirect(sql);
    }
    // Imports the file's bytes; the outcome and the table's text values.
    std::pair<TImportOutcome, std::vector<AnsiString>> Import(const AnsiString& bytes, const char* extension)
    {
        Command("delete from t");
        const std::string& path = FuzzFileName(extension[1] == 's' ? "in.sql" : "in.csv");
        WriteFuzzFile(path, bytes);
        TQuietReport report;
        auto executor = AdoExecutor(engine);
        TImportOutcome in = RunTableImport({path, extension, "t", "./"}, *executor, report);
        std::vector<AnsiString> rows;
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.ExecDirect("select txt from t");
        while (stmt.FetchRow())
            rows.push_back(stmt.GetText(1).value_or("NULL"));
        return {in, rows};
    }
};

void CheckRoundTrip(std::string_view text)
{
    static TDatabase db;
    std::string value;
    AppendQuotedText(value, text, false);
    FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
    const AnsiString files[][2] = {
        {"id,txt\r\n1," + value + "\r\n", ".csv"},
        {"insert into t(id,txt) values (1," + value + ");\r\n", ".sql"},
    };
    for (const auto& [bytes, extension] : files) {
        auto [in, rows] = db.Import(bytes, extension.c_str());
        FUZZ_CHECK(in.lines == 1 && in.executed + in.failed == 1);
        // A file whose bytes also read as UTF-8 is taken for UTF-8 and converted: the value
        // then differs from the code page 950 text written, as the import means it to.
        if (in.executed == 1 && ScanUtf8(bytes) == TUtf8Scan::Utf8)
            FUZZ_CHECK(in.completed && rows.size() == 1);
        else if (in.executed == 1)
            FUZZ_CHECK(in.completed && rows.size() == 1 && AnsiToWide(rows[0]) == AnsiToWide(text));
        else
            FUZZ_CHECK(!in.completed && rows.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::string& path = FuzzFileName("import.txt");
    WriteFuzzFile(path, input);
    const std::vector<std::string_view> expected = PlainLines(input);
    TLineReader reader;
    FUZZ_CHECK(reader.Open(path));
    std::string_view line;
    size_t n = 0;
    while (reader.ReadLine(line)) {
        FUZZ_CHECK(n < expected.size() && line == expected[n]);
        ++n;
        CheckSplit(ReadStatementLine(line, TSqlLexis{}));
        CheckSplit(InsertStatement("t", "a", ReadLineLayout(line)));
    }
    FUZZ_CHECK(n == expected.size());
    reader.Close();
    ::unlink(path.c_str());

    // The writer's text is code page 950 as the conversion from Unicode makes it.
    if (FindUndefinedAnsi(input) != std::string_view::npos)
        return 0;
    // Defined bytes never decode to U+FFFD. A few characters have two byte pairs (0xF9F9
    // and 0xA2A4 are both U+2550): the character survives, not always its first pair.
    const WideString wide = AnsiToWide(input);
    FUZZ_CHECK(wide.find(u'\xFFFD') == WideString::npos);
    FUZZ_CHECK(AnsiToWide(WideToAnsi(wide)) == wide);
    CheckRoundTrip(input);
    return 0;
}
