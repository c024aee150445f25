// A result is what the database computed, whatever the shape of the statement behind it:
// every shape (plain, qualified, aliases swapped, expressions, functions, labels with dots,
// repeated labels, joins, a view, a CTE, UNION, an aggregate) on every link, the grid's
// captions and values and the result export's file compared with what the database's own
// shell (sqlite3, mariadb, psql) prints for the same statement.
#include "ExchangeLinks.h"

#include "app/utExchange/ExportSources.h"
#include "platform/data/Fields.h"
#include "platform/text/AnsiStrings.h"

#include <sys/wait.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// What a statement answers, as text to compare: its captions and each value as a literal,
// NULL, 'text' (UTF-8), X'HEX' or a number in its shortest form.
struct Answer {
    std::vector<std::string> captions;
    Rows rows;
};

// A number in its shortest form: integers as their digits (a double would round the long
// ones), anything else as the double it reads as.
std::optional<std::string> NumberForm(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size())
        return std::to_string(whole);
    const std::string copy(text);
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || copy.find_first_of("0123456789") == std::string::npos ||
        copy.find_first_of(" \t\n") != std::string::npos)
        return std::nullopt;
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string TextForm(std::string_view utf8) { return "'" + std::string(utf8) + "'"; }

std::string HexForm(std::string_view digits)
{
    std::string out = "X'";
    for (char c : digits)
        out += char(std::toupper(static_cast<unsigned char>(c)));
    return out + "'";
}

std::string BytesForm(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "X'";
    for (unsigned char c : bytes)
        out += {hex[c >> 4], hex[c & 15]};
    return out + "'";
}

// The servers' shells print text and numbers alike: there a text that reads as a number is
// compared as that number.
std::string Untyped(const std::string& form)
{
    if (form.size() >= 2 && form.front() == '\'' && form.back() == '\'')
        if (auto number = NumberForm(std::string_view(form).substr(1, form.size() - 2)))
            return *number;
    return form;
}

// SQL literals as sqlite3's quote mode and the export's .csv layout write them: 'text' with
// doubled quotes, X'..', NULL, numbers; separated by Separator, rows by line breaks (a
// text's own line breaks stay in it). Text goes through ToUtf8.
Rows ReadLiterals(std::string_view out, std::string_view separator, std::string (*toUtf8)(std::string_view))
{
    Rows rows(1);
    size_t i = 0;
    while (i < out.size()) {
        if (out[i] == '\n' || out[i] == '\r') {
            if (!rows.back().empty())
                rows.emplace_back();
            ++i;
            continue;
        }
        if (out.substr(i).starts_with(separator)) {
            i += separator.size();
            continue;
        }
        if (out[i] == '\'' || ((out[i] == 'X' || out[i] == 'x') && i + 1 < out.size() && out[i + 1] == '\'')) {
            const bool bytes = out[i] != '\'';
            i += bytes ? 2 : 1;
            std::string text;
            while (i < out.size()) {
                if (out[i] == '\'' && (i + 1 >= out.size() || out[i + 1] != '\''))
                    break;
                if (out[i] == '\'')
                    ++i;
                text += out[i++];
            }
            ++i;
            rows.back().push_back(bytes ? HexForm(text) : TextForm(toUtf8(text)));
            continue;
        }
        size_t end = i;
        while (end < out.size() && out[end] != '\n' && out[end] != '\r' && !out.substr(end).starts_with(separator))
            ++end;
        const std::string_view token = out.substr(i, end - i);
        rows.back().push_back(token == "NULL" ? std::string("NULL") : NumberForm(token).value_or("?" + std::string(token)));
        i = end;
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

std::string ShellQuoted(std::string_view text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The standard output of a shell command; fails the test when the command fails.
std::string Run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[65536];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << out;
    return out;
}

std::string Same(std::string_view utf8) { return std::string(utf8); }

// sqlite3 in its quote mode: captions and values as literals, each value in its storage class.
Answer Sqlite3Answer(const std::string& database, const std::string& sql)
{
    Rows rows = ReadLiterals(Run("sqlite3 -batch -bail -header -quote " + ShellQuoted(database) + " " +
                                 ShellQuoted(sql) + " 2>&1"),
                             ",", Same);
    Answer answer;
    if (rows.empty())
        return answer;
    for (const std::string& caption : rows.front())
        answer.captions.push_back(caption.size() >= 2 && caption.front() == '\'' ? caption.substr(1, caption.size() - 2)
                                                                              : caption);
    answer.rows.assign(rows.begin() + 1, rows.end());
    return answer;
}

// mariadb's batch output: tab-separated, with \t, \n, \\ and \0 spelled, NULL as NULL.
Answer MariadbAnswer(const testdb::Server& server, const std::string& sql)
{
    const std::string out = Run("mariadb --batch --default-character-set=utf8mb4 -h 127.0.0.1 -P " + server.port +
                                " -u " + ShellQuoted(server.user) + " -p" + ShellQuoted(server.password) + " " +
                                ShellQuoted(server.database) + " -e " + ShellQuoted(sql) + " 2>&1");
    Answer answer;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = std::min(out.find('\n', start), out.size());
        std::vector<std::string> cells;
        std::string cell;
        for (size_t i = start; i <= end; ++i) {
            if (i == end || out[i] == '\t') {
                cells.push_back(cell);
                cell.clear();
            } else if (out[i] == '\\' && i + 1 < end) {
                const char c = out[++i];
                cell += c == 't' ? '\t' : c == 'n' ? '\n' : c == '0' ? '\0' : c;
            } else {
                cell += out[i];
            }
        }
        if (answer.captions.empty()) {
            answer.captions = cells;
        } else {
            answer.rows.emplace_back();
            for (const std::string& c : cells)
                answer.rows.back().push_back(c == "NULL" ? c : Untyped(TextForm(c)));
        }
        start = end + 1;
    }
    return answer;
}

// psql's CSV, a NULL spelt \N.
Answer PsqlAnswer(const testdb::Server& server, const std::string& sql)
{
    const std::string out =
        Run("PGCLIENTENCODING=UTF8 PGPASSWORD=" + ShellQuoted(server.password) + " psql -X -q --csv -P null='\\N' -h 127.0.0.1 -p " +
            server.port + " -U " + ShellQuoted(server.user) + " -d " + ShellQuoted(server.database) + " -c " +
            ShellQuoted(sql) + " 2>&1");
    Answer answer;
    std::vector<std::string> captions, forms;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (quoted) {
            if (c == '"' && i + 1 < out.size() && out[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == '\n') {
            captions.push_back(cell);
            forms.push_back(cell == "\\N" ? std::string("NULL") : Untyped(TextForm(cell)));
            cell.clear();
            if (c == '\n') {
                if (answer.captions.empty())
                    answer.captions = captions;
                else
                    answer.rows.push_back(forms);
                captions.clear();
                forms.clear();
            }
        } else {
            cell += c;
        }
    }
    return answer;
}

// The statements, each spelt for the database: {C} the customers, {O} their orders, {V} a
// view of them, {S} the schema or database that holds them, {q} the database's quote.
struct Shape {
    const char* name;
    const char* sql;
    const char* mariadb = nullptr;     // where MariaDB spells it otherwise
    const char* postgresql = nullptr;  // where PostgreSQL does
};

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"plain", "select * from {C} order by customer_id"},
        {"qualified", "select * from {S}.{C} order by customer_id"},
        {"qualified columns", "select {C}.customer_id, {S}.{C}.name from {S}.{C} order by 1"},
        {"aliases", "select customer_id as id, name as n, extra as {q}x y{q} from {C} order by 1"},
        {"swapped aliases", "select customer_id as name, name as customer_id, extra as amount, amount as extra "
                            "from {C} order by 1"},
        {"expressions", "select customer_id, customer_id * 1.5, amount / 2, -customer_id, extra from {C} order by 1"},
        {"functions", "select max(customer_id, 2), coalesce(name, 'none'), length(name), substr(name, 1, 2), "
                      "typeof(extra) from {C} order by customer_id",
         "select greatest(customer_id, 2), coalesce(name, 'none'), char_length(name), substr(name, 1, 2) "
         "from {C} order by customer_id",
         "select greatest(customer_id, 2), coalesce(name, 'none'), char_length(name), substr(name, 1, 2) "
         "from {C} order by customer_id"},
        {"labels with dots", "select customer_id as {q}a.b{q}, amount as {q}中.文{q}, extra as {q}x.y.z{q}, "
                             "customer_id * 1.5 as {q}1.5{q} from {C} order by 1"},
        {"labels with dots of columns", "select customer_id as {q}a.b{q}, name as {q}x.y.z{q}, {C}.amount "
                                        "from {C} order by 1"},
        {"repeated labels", "select customer_id, extra, customer_id, extra, amount, amount from {C} order by 1"},
        {"join", "select o.id, c.customer_id as id, c.name, o.{q}備註{q}, c.extra, o.id * 1.5 "
                 "from {O} o join {C} c on c.customer_id = o.customer_id order by 1"},
        {"join repeating a label", "select o.id, c.customer_id as id, c.extra, o.customer_id "
                                   "from {O} o join {C} c on c.customer_id = o.customer_id order by 1"},
        {"self join", "select a.customer_id, b.customer_id, a.extra, b.extra from {C} a join {C} b "
                      "on b.customer_id = a.customer_id + 1 order by 1"},
        {"view", "select * from {V} order by 1"},
        {"view qualified", "select v.*, v.{q}x.y{q} from {S}.{V} v order by 1"},
        {"cte", "with t as (select customer_id, extra, amount from {C}) "
                "select customer_id, extra, customer_id * 1.5, amount from t order by 1"},
        {"cte columns", "with t(a, b) as (select customer_id, extra from {C}) select b, a, a from t order by a"},
        {"union", "select customer_id, name from {C} union all select id, {q}備註{q} from {O} order by 1, 2"},
        {"aggregate", "select count(*), count(extra), max(customer_id), sum(customer_id) * 1.5 from {C}"},
        {"values", "select * from (select 1 as one, 'a.b' as two) as t"},
        // Expressions over names that need quotes: a label holds the name's quotes and dots.
        {"sum of a reserved word", "select sum(o.{q}select{q}) from {O} o"},
        {"sum of a reserved word unqualified", "select sum({q}select{q}) from {O}"},
        {"sum of a reserved word with an alias", "select sum(o.{q}select{q}) as s from {O} o"},
        {"sum of a qualified name", "select sum({S}.{O}.{q}select{q}), max({O}.{q}select{q}) from {S}.{O}"},
        {"functions of names with spaces and case",
         "select max(o.{q}Mixed Case{q}), min({q}中 文{q}), sum(o.{q}a.b{q}) * 2, count(*), "
         "count(o.{q}select{q}) from {O} o"},
        {"functions of names per row", "select abs(o.{q}select{q}), o.{q}a.b{q} + 1, -o.{q}中 文{q}, "
                                       "upper(o.{q}Mixed Case{q}) from {O} o order by o.id"},
        {"concatenation", "select o.{q}select{q} || o.{q}備註{q}, o.{q}Mixed Case{q} || '.' from {O} o order by o.id",
         "select concat(o.{q}select{q}, o.{q}備註{q}), concat(o.{q}Mixed Case{q}, '.') from {O} o order by o.id"},
        {"cast",
         "select cast(o.{q}select{q} as text), cast(o.{q}a.b{q} as integer) as {q}x.y{q} from {O} o order by o.id",
         "select cast(o.{q}select{q} as char), cast(o.{q}a.b{q} as signed) as {q}x.y{q} from {O} o order by o.id"},
        {"subquery in the select list", "select o.id, (select max(p.{q}select{q}) from {O} p where p.id <= o.id), "
                                        "(select count(*) from {C}) as n from {O} o order by o.id"},
        {"aggregate grouped", "select o.{q}Mixed Case{q}, sum(o.{q}select{q}), count(*) from {O} o "
                              "group by o.{q}Mixed Case{q} order by 1"},
    };
    return shapes;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

class ResultShapes : public ExchangeLink {
protected:
    AnsiString view = "xr_view_" + std::to_string(getpid());

    void SetUp() override
    {
        ExchangeLink::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        DropAll();
        const std::string q = Quote();
        const std::string longName = std::string(5000, 'x') + "中";
        const char* text = Is(Backend::MariaDB) ? "longtext" : "text";
        // The extra column holds a value of every storage class on SQLite: what a read by
        // declared type loses there.
        const char* extra = Is(Backend::SQLite) ? "integer" : "numeric(20,2)";
        const char* real = Is(Backend::MariaDB) ? "double" : Is(Backend::PostgreSQL) ? "double precision" : "real";
        const char* charset = Is(Backend::MariaDB) ? " character set utf8mb4" : "";
        Command(Ansi("create table " + std::string(source) + " (customer_id integer, name " + text + ", amount " +
                     real + ", extra " + extra + ")" + charset));
        Command(Ansi("create table " + std::string(copy) + " (id integer, customer_id integer, " + q + "備註" + q +
                     " " + text + ", " + q + "select" + q + " integer, " + q + "Mixed Case" + q + " varchar(20), " + q +
                     "中 文" + q + " integer, " + q + "a.b" + q + " integer)" + charset));
        const std::vector<std::string> extras = Is(Backend::SQLite)
                                                    ? std::vector<std::string>{"'abc'", "X'00FF'", "1.5", "7", "NULL"}
                                                    : std::vector<std::string>{"10.25", "-3.5", "0", "7", "NULL"};
        const std::vector<std::string> rows = {
            "1, '王小明', 1.5, " + extras[0],
            "2, '', 0.1, " + extras[1],
            "3, NULL, -2.0, " + extras[2],
            "4, '" + longName + "', 1e300, " + extras[3],
            "5, 'a''b \"c\"', NULL, " + extras[4],
        };
        for (const std::string& row : rows)
            Command(Ansi("insert into " + std::string(source) + " values (" + row + ")"));
        for (const char* row : {"1, 1, '甲', 10, 'Ab', 3, 5", "2, 1, '乙', 20, 'Ab', NULL, 6",
                                "3, 2, '', NULL, 'cd', 7, 8", "4, 4, NULL, -4, NULL, 9, NULL"})
            Command(Ansi("insert into " + std::string(copy) + " values (" + row + ")"));
        Command(Ansi("create view " + std::string(view) + " as select customer_id, name, extra, customer_id * 1.5 as " +
                     q + "x.y" + q + " from " + std::string(source)));
    }
    void TearDown() override
    {
        if (Connected())
            DropAll();
        ExchangeLink::TearDown();
    }
    void DropAll()
    {
        try {
            Command("drop view " + view);
        } catch (const std::exception&) {
            // None was left by an earlier run.
        }
        DropTables();
    }

    std::string Quote() const { return Is(Backend::MariaDB) ? "`" : "\""; }
    std::string Schema() const
    {
        return Is(Backend::SQLite) ? "main" : Is(Backend::MariaDB) ? ServerOf(Backend::MariaDB)->database : "public";
    }
    std::string Spelt(const Shape& shape) const
    {
        const char* sql = Is(Backend::MariaDB) && shape.mariadb        ? shape.mariadb
                          : Is(Backend::PostgreSQL) && shape.postgresql ? shape.postgresql
                                                                         : shape.sql;
        std::string out = sql;
        for (auto [what, with] : {std::pair<std::string, std::string>{"{C}", source}, {"{O}", copy}, {"{V}", view},
                                  {"{S}", Schema()}, {"{q}", Quote()}})
            out = Replaced(out, what, with);
        return out;
    }
    std::string DatabaseFile() const
    {
        return GetParam().link == Link::BdeFolder ? folder.File(StandardTablesFile) : folder.File("x.db");
    }
    Answer ShellAnswer(const std::string& sql)
    {
        if (Is(Backend::SQLite))
            return Sqlite3Answer(DatabaseFile(), sql);
        const auto server = ServerOf(GetParam().backend);
        return Is(Backend::MariaDB) ? MariadbAnswer(*server, sql) : PsqlAnswer(*server, sql);
    }
    // The form of a literal as this database's shell tells it.
    std::string Told(const std::string& form) const { return Is(Backend::SQLite) ? form : Untyped(form); }

    // A field's value in the forms of Answer.
    std::string FieldForm(const TField& f) const
    {
        if (f.IsNull())
            return "NULL";
        const std::string_view held = f.HeldText();
        switch (f.HeldMark()) {
        case 'i':
        case 'r': return NumberForm(held).value_or("?" + std::string(held));
        case 't':
        case 's': return Told(TextForm(held));
        case 'b': return HexForm(held);
        default: break;
        }
        const TFieldType type = f.DataType();
        if (IsIntegerType(type))
            return std::to_string(f.AsLargeInt());
        if (IsFloatType(type)) {
            char buffer[32];
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, f.AsFloat()).ptr);
        }
        if (IsDecimalType(type))
            return NumberForm(std::string(f.AsString())).value_or("?" + std::string(f.AsString()));
        if (IsBinaryType(type) && !IsMemoType(type))
            return BytesForm(f.AsString());
        return Told(TextForm(WideToUtf8(f.AsWideString())));
    }
    // Each shape's statement as the shell answers it and as the script page opens it.
    void ForEachShape(const std::function<void(TDataSet&, const Answer&)>& check)
    {
        for (const Shape& shape : Shapes()) {
            const std::string sql = Spelt(shape);
            SCOPED_TRACE(std::string(shape.name) + ": " + sql.substr(0, 300));
            const Answer want = ShellAnswer(sql);
            ASSERT_FALSE(want.captions.empty());
            TDataSet* rows = OpenRows(Ansi(sql));
            ASSERT_NE(rows, nullptr);
            check(*rows, want);
        }
    }
    static std::string FromAnsi(std::string_view ansi) { return AnsiToUtf8(ansi); }
};

// A data set's field names are unique: a label met again is named with "_1", "_2"...
std::vector<std::string> FieldNamesOf(const std::vector<std::string>& labels)
{
    std::vector<std::string> names;
    for (const std::string& label : labels) {
        std::string name = label;
        for (int n = 1; std::find(names.begin(), names.end(), name) != names.end(); ++n)
            name = label + "_" + std::to_string(n);
        names.push_back(name);
    }
    return names;
}

// A value short enough for a failure's message.
std::string Shown(const std::string& form)
{
    return form.size() <= 60 ? form : form.substr(0, 40) + "...(" + std::to_string(form.size()) + " bytes)";
}

void ExpectSameRows(const Rows& got, const Rows& want)
{
    EXPECT_EQ(got.size(), want.size()) << "rows";
    for (size_t r = 0; r < std::min(got.size(), want.size()); ++r) {
        EXPECT_EQ(got[r].size(), want[r].size()) << "values of row " << r + 1;
        for (size_t c = 0; c < std::min(got[r].size(), want[r].size()); ++c)
            EXPECT_EQ(Shown(got[r][c]), Shown(want[r][c])) << "row " << r + 1 << ", column " << c + 1;
    }
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : "") + parts[i];
    return out;
}

TEST_P(ResultShapes, TheGridShowsWhatTheShellPrints)
{
    ForEachShape([&](TDataSet& data, const Answer& want) {
        std::vector<std::string> captions;
        for (int i = 0; i < data.FieldCount(); ++i)
            captions.push_back(AnsiToUtf8(data.Fields()[i]->FieldName()));
        EXPECT_EQ(captions, FieldNamesOf(want.captions));
        Rows got;
        for (data.First(); !data.Eof(); data.Next()) {
            got.emplace_back();
            for (int i = 0; i < data.FieldCount(); ++i)
                got.back().push_back(FieldForm(*data.Fields()[i]));
        }
        ExpectSameRows(got, want.rows);
    });
}

TEST_P(ResultShapes, TheResultExportWritesWhatTheShellPrints)
{
    ForEachShape([&](TDataSet& data, const Answer& want) {
        const AnsiString file = folder.File("shape.csv");
        TRecordedReport report;
        TExportRequest request{file, ".csv", copy, ExportDialect(ExportDBType(), TExportEngine::Result)};
        const TExportOutcome out = RunTableExport(request, [&] { return DataSetSource(data); }, report);
        EXPECT_TRUE(out.completed) << ::testing::PrintToString(report.log);
        EXPECT_EQ(out.lossyValues, 0);
        const std::string written = ReadFileBytes(file);
        const size_t headerEnd = written.find_first_of("\r\n");
        ASSERT_NE(headerEnd, std::string::npos) << written;
        // The header names the columns unquoted: a label's own comma cannot be told apart there.
        EXPECT_EQ(AnsiToUtf8(written.substr(0, headerEnd)), Joined(FieldNamesOf(want.captions), ","));
        Rows got = ReadLiterals(std::string_view(written).substr(headerEnd), ",", FromAnsi);
        for (auto& row : got)
            for (auto& value : row)
                value = Told(value);
        ExpectSameRows(got, want.rows);
    });
}

INSTANTIATE_TEST_SUITE_P(Links, ResultShapes,
                         ::testing::Values(SQLiteFile, SQLiteFolder, MariaDBProvider, MariaDBOdbc, MariaDBAlias,
                                           PostgreSQLOdbc, PostgreSQLAlias),
                         TargetName);

}  // namespace
