// Every value goes out through every layout and comes back into an empty copy unchanged, on
// each link a user can make: a SQLite file through ADO; MariaDB through the MySQL provider,
// a DSN-less ODBC string and a BDE alias; PostgreSQL through a DSN-less ODBC string and a
// BDE alias. The copy is compared with the values the test wrote, not with a second read.
#include "ExchangeLinks.h"

#include "app/utExchange/ExportSources.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr SQL_TIMESTAMP_STRUCT Afternoon{2008, 3, 26, 14, 5, 9, 0}, Midnight{2008, 3, 26, 0, 0, 0, 0},
    LastSecond{1999, 12, 31, 23, 59, 59, 0};

// Long text of characters that code page 950 holds, of one, two and three UTF-8 bytes, a
// character of three astride the first piece a long value's bytes are read in, and one of
// double-byte characters only.
std::string LongMixedText()
{
    std::string text = "xx";
    for (size_t i = 0; i < 1400; ++i)
        text += "a中Ω";
    return text;
}

std::string LongChineseText()
{
    std::string text;
    for (size_t i = 0; i < 100000; ++i)
        text += "中";
    return text;
}

std::vector<Row> AdversarialRows()
{
    const std::vector<std::optional<std::string>> texts = {
        std::nullopt, "", "O'Neil", "''", "back\\slash\\", "a<,>b", "a,b;c", "cr\rx", "lf\nx", "crlf\r\nx",
        "<<CRLF>>", "x<<LT>>y", "功么育",
        // Big5 characters whose trail byte is "[", "|", "\" and "]".
        "久弋么功也許", "中文,<,>'\r\n", std::string(100 * 1024, 'L') + "end", LongMixedText(), LongChineseText(),
    };
    const double reals[] = {
        0.1 + 0.2, 1.0 / 3, DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 0, 1e-300,
        -2.5, 123456789012345678.0, 0.1, 2.0 / 3,
    };
    const SQL_TIMESTAMP_STRUCT stamps[] = {Afternoon, LastSecond, Midnight};
    std::vector<Row> rows;
    int64_t id = 0;
    for (auto& t : texts) {
        size_t i = size_t(id++);
        rows.push_back({id, t, reals[i % std::size(reals)], stamps[i % std::size(stamps)]});
    }
    rows.push_back({INT64_MIN, "min", -DBL_MAX, LastSecond});
    rows.push_back({INT64_MAX, "max", DBL_MAX, Afternoon});
    return rows;
}

std::vector<Row> SortedById(std::vector<Row> rows)
{
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    return rows;
}

// The values read back against those written, exactly: every digit of a double, every byte
// of a text, every second of a date-time. A NaN equals a NaN.
void ExpectRows(const std::vector<Row>& written, const std::vector<std::vector<TExportValue>>& read,
                const std::string& context)
{
    ASSERT_EQ(read.size(), written.size()) << context;
    for (size_t r = 0; r < written.size(); ++r) {
        const Row& w = written[r];
        const std::vector<TExportValue>& v = read[r];
        const std::string where = context + " id " + std::to_string(w.id);
        EXPECT_EQ(v[0].integer, w.id) << where;
        if (w.text) {
            EXPECT_EQ(v[1].kind, TExportValue::Text) << where;
            EXPECT_EQ(v[1].text, *w.text) << where;
        } else {
            EXPECT_EQ(v[1].kind, TExportValue::Null) << where;
        }
        EXPECT_EQ(v[2].kind, TExportValue::Float) << where;
        if (std::isnan(w.real))
            EXPECT_TRUE(std::isnan(v[2].real)) << where << ": " << v[2].real;
        else
            EXPECT_EQ(v[2].real, w.real) << where << ": " << RealText(v[2].real) << " for " << RealText(w.real);
        EXPECT_EQ(std::tie(v[3].year, v[3].month, v[3].day, v[3].hour, v[3].minute, v[3].second),
                  std::tie(w.stamp.year, w.stamp.month, w.stamp.day, w.stamp.hour, w.stamp.minute, w.stamp.second))
            << where;
    }
}

class ExchangeRoundTrip : public ExchangeLink {
protected:
    // Exports the source through a layout with the export target, imports the file into the
    // emptied copy, and answers the copy's values; the runs must have gone through whole, with
    // Lossy values named in the export's log.
    std::vector<std::vector<TExportValue>> RoundTrip(const char* extension, const char* name, int exportDBType,
                                                     size_t rows, const std::string& context,
                                                     AnsiString* fileBytes = nullptr, int64_t lossy = 0)
    {
        ExportAndImport(extension, name, exportDBType, rows, context, fileBytes, lossy);
        return Read(copy);
    }
    void ExportAndImport(const char* extension, const char* name, int exportDBType, size_t rows,
                         const std::string& context, AnsiString* fileBytes = nullptr, int64_t lossy = 0)
    {
        Command("delete from " + copy);
        AnsiString file = CompleteFileName(folder.File(name), extension);
        TRecordedReport exported, imported;
        TExportOutcome out = Export(file, extension, exported, exportDBType);
        EXPECT_TRUE(out.completed) << context << ": " << exported.FirstNews();
        EXPECT_EQ(out.rows, int64_t(rows)) << context;
        EXPECT_EQ(out.lossyValues, lossy) << context << ": " << ::testing::PrintToString(exported.log);
        EXPECT_EQ(LogLinesHolding(exported, Ansi("NUL 字元")), lossy) << context;
        EXPECT_EQ(exported.message, Ansi("資料匯出完成!")) << context;
        if (fileBytes)
            *fileBytes = ReadFileBytes(file);
        TImportOutcome in = Import(file, extension, imported);
        EXPECT_TRUE(in.completed) << context << ": " << imported.FirstNews();
        EXPECT_EQ(in.lines, int64_t(rows)) << context;
        EXPECT_EQ(imported.memo.back(), "Import : " + std::to_string(rows) + Ansi(" 筆")) << context;
    }
    static int64_t LogLinesHolding(const TRecordedReport& report, const AnsiString& part)
    {
        return std::count_if(report.log.begin(), report.log.end(),
                             [&](const AnsiString& line) { return line.find(part) != AnsiString::npos; });
    }
    // The answers of Select, one text per row (its Columns joined by a blank), as the database
    // itself reads them.
    std::vector<AnsiString> Texts(const AnsiString& select, int columns = 1)
    {
        TOdbcStatement stmt(Odbc());
        stmt.ExecDirect(select);
        std::vector<AnsiString> texts;
        while (stmt.FetchRow()) {
            AnsiString text;
            for (int c = 1; c <= columns; ++c)
                text += (c > 1 ? " " : "") + stmt.GetText(c).value_or("NULL");
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_P(ExchangeRoundTrip, AdversarialValuesComeBackIdenticalThroughEveryLayout)
{
    const std::vector<Row> rows = AdversarialRows();
    Insert(rows);
    const std::vector<Row> expected = SortedById(rows);
    ExpectRows(expected, Read(source), "source");
    // Every kind, and the names that change its separator (".sql" keeps ",").
    const std::pair<const char*, const char*> files[] = {
        {".txt", "out"}, {".csv", "out"}, {".sql", "out"}, {"", "out"},
        {".csv", "out.txt"}, {".sql", "out.txt"}, {"", "out.txt"},
    };
    for (auto [extension, name] : files) {
        std::string context = std::string("kind '") + extension + "' file " + name;
        ExpectRows(expected, RoundTrip(extension, name, ExportDBType(), rows.size(), context), context);
        if (HasFatalFailure())
            return;
    }
}

// The export target left at its default, Oracle: the file keeps Oracle's date calls, and
// the import into a database other than Oracle still stores every date-time with its time.
TEST_P(ExchangeRoundTrip, TheDefaultOracleTargetKeepsTheTimeOfEveryDateTime)
{
    const std::vector<Row> rows = {{1, "a", 0.5, Afternoon}, {2, "b", 0.5, LastSecond}, {3, "c", 0.5, Midnight}};
    Insert(rows);
    const char* call = IsBde() ? "To_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS')"
                               : "to_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS')";
    for (const char* extension : {".txt", ".csv", ".sql"}) {
        AnsiString bytes;
        auto read = RoundTrip(extension, "oracle", 0, rows.size(), extension, &bytes);
        EXPECT_NE(bytes.find(call), AnsiString::npos) << bytes;
        ExpectRows(rows, read, extension);
    }
}

// Dates and date-times come back as the same values in the database's own terms, whatever
// export target the connection dialog was left at: its comparisons and (SQLite's) date
// functions find them as before.
TEST_P(ExchangeRoundTrip, DatesStayDatesTheDatabaseReadsWithEveryExportTarget)
{
    const char* shape = Is(Backend::SQLite)    ? "(id integer, dd date, d datetime)"
                        : Is(Backend::MariaDB) ? "(id bigint, dd date, d datetime)"
                                               : "(id bigint, dd date, d timestamp)";
    for (const AnsiString& table : {source, copy}) {
        Command("drop table " + table);
        Command("create table " + table + " " + shape);
    }
    Command("insert into " + source + " values (1, '2006-03-15', '2008-03-26 09:30:00'), "
            "(2, '2008-03-31', '2008-03-31 23:59:59'), (3, '2008-04-01', '2008-04-01 00:00:00'), "
            "(4, '2008-12-24', '2008-12-24 18:00:00')");
    const char* asText = Is(Backend::SQLite) ? "" : Is(Backend::MariaDB) ? "char" : "text";
    auto shown = [&](const AnsiString& table) {
        const AnsiString dd = *asText ? AnsiString("cast(dd as ") + asText + ")" : AnsiString("dd");
        const AnsiString d = *asText ? AnsiString("cast(d as ") + asText + ")" : AnsiString("d");
        return Texts("select " + dd + ", " + d + " from " + table + " order by id", 2);
    };
    const std::vector<AnsiString> before = shown(source);
    ASSERT_EQ(before.size(), 4u);
    for (int target : {0, 1, 2}) {
        for (const char* extension : {".txt", ".csv", ".sql"}) {
            const std::string context = "target " + std::to_string(target) + " kind " + extension;
            Command("delete from " + copy);
            ExportAndImport(extension, "dates", target, 4, context);
            EXPECT_EQ(shown(copy), before) << context;
            EXPECT_EQ(Texts("select id from " + copy + " where dd >= '2008-04-01' and d >= '2008-04-01 00:00:00'"),
                      (std::vector<AnsiString>{"3", "4"}))
                << context;
            if (Is(Backend::SQLite)) {
                EXPECT_EQ(Texts("select count(*) from " + copy + " where date(dd) = dd and datetime(d) = d"),
                          std::vector<AnsiString>{"4"})
                    << context;
            }
        }
    }
}

// A value's bytes, control characters spelt, a long one cut short, for a failure's message.
std::string Printed(const std::string& value)
{
    const std::string shown = ::testing::PrintToString(value.substr(0, 40));
    return value.size() <= 40 ? shown : shown + "...(" + std::to_string(value.size()) + " bytes)";
}

// A NUL byte, line breaks and tabs inside a value stay in their value through every layout
// and both exports, in each column that holds such values: bytes on every database, text on
// those whose text holds a NUL (PostgreSQL's cannot). The grid's cell holds the value whole.
// The value is never cut at the NUL: a text with one, which only a target that reads
// backslash escapes has a literal for, is written as NULL elsewhere, and the log says so.
TEST_P(ExchangeRoundTrip, ValuesHoldingNulComeBackWhole)
{
    using namespace std::string_literals;
    const std::vector<std::string> values = {"a\0b"s, "\0"s, "\0\0end"s, "end\0"s, "中\0文\r\n\0\t'<,>"s,
                                             "cr\rlf\ncrlf\r\ntab\t"s, std::string(5000, 'x') + "\0"s + "y"};
    struct TColumn {
        const char* sqlite;
        const char* mariaDb;
        const char* postgreSql;  // null: the database's text holds no NUL
        TExportValue::Kind kind;
    };
    const TColumn columns[] = {
        {"blob", "longblob", "bytea", TExportValue::Bytes},
        {"text", "longtext character set utf8mb4", nullptr, TExportValue::Text},
        {"varchar(6000)", "varchar(6000) character set utf8mb4", nullptr, TExportValue::Text},
    };
    for (const TColumn& column : columns) {
        const char* type = Is(Backend::PostgreSQL) ? column.postgreSql
                           : Is(Backend::MariaDB)  ? column.mariaDb
                                                   : column.sqlite;
        if (!type)
            continue;
        const bool bytes = column.kind == TExportValue::Bytes;
        SCOPED_TRACE(type);
        const auto carried = [&](const std::string& value, TExportEngine engine) {
            return bytes || value.find('\0') == std::string::npos ||
                   ExportDialect(ExportDBType(), engine).backslashEscapes;
        };
        const auto lossy = [&](TExportEngine engine) {
            return int64_t(std::count_if(values.begin(), values.end(),
                                         [&](const std::string& v) { return !carried(v, engine); }));
        };
        const TExportEngine engine = IsBde() ? TExportEngine::BDE : TExportEngine::ADO;
        for (const AnsiString& table : {source, copy}) {
            Command("drop table " + table);
            Command("create table " + table + " (id bigint, txt " + type + ", r " +
                    (Is(Backend::PostgreSQL) ? "double precision" : Is(Backend::MariaDB) ? "double" : "real") + ", d " +
                    (Is(Backend::PostgreSQL) ? "timestamp" : "datetime") + ")");
        }
        // Each value spelt by its bytes, as the database's own shell would write it.
        std::vector<Row> rows;
        for (size_t i = 0; i < values.size(); ++i) {
            rows.push_back({int64_t(i + 1), values[i], 0.5, Afternoon});
            AnsiString hex;
            for (unsigned char c : values[i])
                hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
            const AnsiString literal = Is(Backend::PostgreSQL) ? "'\\x" + hex + "'"
                                       : bytes                 ? "X'" + hex + "'"
                                       : Is(Backend::MariaDB)  ? "convert(X'" + hex + "' using utf8mb4)"
                                                               : "cast(X'" + hex + "' as text)";
            Command("insert into " + source + " values (" + std::to_string(i + 1) + ", " + literal +
                    ", 0.5, '2008-03-26 14:05:09')");
        }
        // Engine: the export's, whose target may lack a literal for a text's NUL; none for a
        // read of the source.
        const auto expect = [&](const std::vector<std::vector<TExportValue>>& read, const std::string& context,
                                std::optional<TExportEngine> engine) {
            ASSERT_EQ(read.size(), rows.size()) << context;
            for (size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(read[r][0].integer, rows[r].id) << context;
                if (engine && !carried(*rows[r].text, *engine)) {
                    EXPECT_EQ(read[r][1].kind, TExportValue::Null) << context << " id " << rows[r].id;
                    continue;
                }
                EXPECT_EQ(read[r][1].kind, column.kind) << context;
                EXPECT_EQ(Printed(read[r][1].text), Printed(*rows[r].text)) << context << " id " << rows[r].id;
            }
        };
        // The database holds every byte.
        std::vector<AnsiString> sizes;
        for (const std::string& value : values)
            sizes.push_back(std::to_string(value.size()));
        const AnsiString size = Is(Backend::SQLite) ? "length(cast(txt as blob))" : "octet_length(txt)";
        ASSERT_EQ(Texts("select " + size + " from " + source + " order by id"), sizes);
        expect(Read(source), "source", std::nullopt);
        for (const char* extension : {".txt", ".csv", ".sql"}) {
            const std::string context = std::string("table export ") + extension;
            expect(RoundTrip(extension, "nul", ExportDBType(), rows.size(), context, nullptr, lossy(engine)), context,
                   engine);
        }
        TDataSet* opened = OpenRows("select * from " + source + " order by id");
        ASSERT_NE(opened, nullptr);
        // The grid's cell holds the whole value: bytes as they are, text as its characters.
        std::vector<std::string> cells;
        for (opened->First(); !opened->Eof(); opened->Next()) {
            const TField& cell = *opened->FieldByName("txt");
            cells.push_back(bytes ? cell.AsString() : WideToUtf8(cell.AsWideString()));
        }
        ASSERT_EQ(cells.size(), values.size());
        for (size_t r = 0; r < values.size(); ++r)
            EXPECT_EQ(Printed(cells[r]), Printed(values[r])) << "grid, id " << r + 1;
        for (const char* extension : {".txt", ".csv", ".sql"}) {
            const std::string context = std::string("result export ") + extension;
            Command("delete from " + copy);
            const AnsiString file = folder.File(copy + extension);
            TRecordedReport exported, imported;
            TExportRequest request{file, extension, copy, ExportDialect(ExportDBType(), TExportEngine::Result)};
            const TExportOutcome out = RunTableExport(request, [&] { return DataSetSource(*opened); }, exported);
            EXPECT_TRUE(out.completed) << context << ": " << exported.FirstNews();
            EXPECT_EQ(out.lossyValues, lossy(TExportEngine::Result))
                << context << ": " << ::testing::PrintToString(exported.log);
            EXPECT_EQ(LogLinesHolding(exported, Ansi("NUL 字元")), lossy(TExportEngine::Result)) << context;
            const TImportOutcome in = Import(file, extension, imported);
            EXPECT_TRUE(in.completed) << context << ": " << imported.FirstNews();
            expect(Read(copy), context, TExportEngine::Result);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Links, ExchangeRoundTrip, EveryLink(), TargetName);

// NaN and the infinities, where the database holds them (MariaDB holds neither, SQLite no
// NaN), come back in the form the database reads.
class NonFiniteRoundTrip : public ExchangeRoundTrip {};

TEST_P(NonFiniteRoundTrip, NaNAndTheInfinitiesComeBack)
{
    std::vector<Row> rows = {{1, "inf", HUGE_VAL, Afternoon}, {2, "-inf", -HUGE_VAL, Afternoon}};
    if (Is(Backend::PostgreSQL))
        rows.push_back({3, "nan", std::numeric_limits<double>::quiet_NaN(), Afternoon});
    Insert(rows);
    for (const char* extension : {".txt", ".csv", ".sql"})
        ExpectRows(rows, RoundTrip(extension, "special", ExportDBType(), rows.size(), extension), extension);
}

// The result export walks the query's data set: the same values, the same spelling.
TEST_P(NonFiniteRoundTrip, TheResultExportWritesThemAsWell)
{
    std::vector<Row> rows = {{1, "max", DBL_MAX, Afternoon}, {2, "-inf", -HUGE_VAL, Afternoon}};
    if (Is(Backend::PostgreSQL))
        rows.push_back({3, "nan", std::numeric_limits<double>::quiet_NaN(), Afternoon});
    Insert(rows);
    TDataSet* opened = OpenRows("select * from " + source + " order by id");
    ASSERT_NE(opened, nullptr);
    TDataSet& data = *opened;

    // The result export inserts into the file's base name: the copy.
    const AnsiString file = folder.File(copy + ".sql");
    TRecordedReport exported, imported;
    TExportRequest request{file, ".sql", copy, ExportDialect(ExportDBType(), TExportEngine::Result)};
    TExportOutcome out = RunTableExport(request, [&] { return DataSetSource(data); }, exported);
    ASSERT_TRUE(out.completed) << exported.FirstNews();
    EXPECT_EQ(out.lossyValues, 0) << ::testing::PrintToString(exported.log);
    TImportOutcome in = Import(file, ".sql", imported);
    ASSERT_TRUE(in.completed) << imported.FirstNews();
    ExpectRows(rows, Read(copy), "result export");
}

INSTANTIATE_TEST_SUITE_P(Links, NonFiniteRoundTrip, ::testing::Values(SQLiteFile, PostgreSQLOdbc, PostgreSQLAlias),
                         TargetName);

}  // namespace
