// The statements that hand a result's values over as the database holds them: SQLite's
// with their storage classes, PostgreSQL's dates as its own text.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/ReadingStatements.h"
#include "platform/odbc/StorageClasses.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>

AnsiString SqliteValueAsHeld(const AnsiString& quotedColumn, TFieldType type)
{
    // quote() writes a real in 15 digits when they read back to the same double and in
    // 21 (SQLite's "%!.20e") only when they do not: every double whole, and the usual
    // short ones cheaply. A column that usually holds no reals comes as it is, at no cost to
    // the database: the driver hands an integer or text over as SQLite holds it and bytes as
    // X'..' with their hexadecimal digits; only a real in it would lose digits, and that one
    // travels with the row's storage classes. A byte column's other values come as the
    // hexadecimal digits of their text: read as bytes, the driver would take a text such as
    // X'41' for the byte it spells.
    const TFetchKind kind = FetchKindOf(type);
    if (kind == TFetchKind::Binary)
        return "case when typeof(" + quotedColumn + ") in ('blob', 'null') then " + quotedColumn + " else hex(" +
               quotedColumn + ") end";
    if (!CarriesItsReals(kind, IsDecimalType(type)))
        return quotedColumn;
    return "case typeof(" + quotedColumn + ") when 'real' then quote(" + quotedColumn + ") when 'blob' then hex(" +
           quotedColumn + ") else " + quotedColumn + " end";
}

// SQLite's char() and printf() take at most 127 arguments as built by default.
static constexpr size_t ArgumentsPerCall = 100;

// Call(a, b, ...) over Arguments, in calls of at most ArgumentsPerCall joined by ||; with a
// Format, each call's format string holds it once for each of its arguments.
static AnsiString JoinedCalls(const AnsiString& call, const AnsiString& format,
                              const std::vector<AnsiString>& arguments)
{
    AnsiString joined;
    for (size_t first = 0; first < arguments.size(); first += ArgumentsPerCall) {
        const size_t end = std::min(arguments.size(), first + ArgumentsPerCall);
        AnsiString formats, list;
        for (size_t i = first; i < end; ++i) {
            formats += format;
            list += (i > first ? ", " : "") + arguments[i];
        }
        const AnsiString formatArgument = format.empty() ? AnsiString() : "'" + formats + "', ";
        joined += (first ? " || " : "") + call + "(" + formatArgument + list + ")";
    }
    return joined;
}

AnsiString SqliteStorageClasses(const std::vector<AnsiString>& quotedColumns, const std::vector<TFieldType>& types)
{
    // One letter a column, the first of typeof()'s word: char(unicode()) makes the row's one
    // text at once, where a chain of substr() made one per column and per join. After the
    // letters, ",<quote()>" for each real in a column that comes as it is.
    std::vector<AnsiString> letters, reals;
    AnsiString usual;
    for (size_t i = 0; i < quotedColumns.size(); ++i) {
        const AnsiString& column = quotedColumns[i];
        letters.push_back("unicode(typeof(" + column + "))");
        const TFetchKind kind = FetchKindOf(types[i]);
        const bool decimal = IsDecimalType(types[i]);
        if (!CarriesItsReals(kind, decimal))
            reals.push_back("case typeof(" + column + ") when 'real' then ',' || quote(" + column + ") end");
        usual += (i ? " and typeof(" : "typeof(") + column + ") in (" + UsualClass(kind, decimal).classes + ", 'null')";
    }
    AnsiString unusual = JoinedCalls("char", {}, letters);
    if (!reals.empty())
        unusual += " || " + JoinedCalls("printf", "%s", reals);
    return "case when " + usual + " then null else " + unusual + " end";
}

// The statement without its final terminators, to stand in a FROM clause.
static AnsiString Unterminated(const AnsiString& sql)
{
    size_t end = sql.find_last_not_of(" \t\r\n;");
    return sql.substr(0, end == AnsiString::npos ? 0 : end + 1);
}

// Runs Wrapped in Stmt's place; where it fails, the original runs again as it was.
static bool RunWrapped(TOdbcStatement& stmt, const AnsiString& original, const AnsiString& wrapped)
{
    stmt.CloseCursor();
    try {
        stmt.ExecDirect(wrapped);
        return true;
    } catch (const std::exception&) {
        // A statement that cannot stand in a FROM clause (PRAGMA, SHOW, a second statement)
        // runs as it was; its values come as the driver converts them.
        stmt.CloseCursor();
        stmt.ExecDirect(original);
        return false;
    }
}

// PostgreSQL's driver reads a date, timestamp or timestamptz into its C structure before it
// writes the text asked for, so an infinity or a BC date arrives as some other date (date
// 'infinity' as 0000-00-00, '0044-03-15 BC' without its era, '-infinity' as a date of 9999
// BC). Those columns come as the server's own text instead: the outer select names the
// columns by position, so duplicate names do no harm. Answers whether it ran the statement.
static bool ReadServerDatesAsText(TOdbcStatement& stmt, const AnsiString& sql, const std::vector<TOdbcColumn>& columns)
{
    if (std::none_of(columns.begin(), columns.end(),
                     [](const TOdbcColumn& c) { return FetchKindOf(c.fieldType) == TFetchKind::Stamp; }))
        return false;
    AnsiString list, names;
    for (size_t i = 0; i < columns.size(); ++i) {
        const AnsiString name = "\"" + std::to_string(i + 1) + "\"";
        list += (i ? ", q." : "q.") + name + (FetchKindOf(columns[i].fieldType) == TFetchKind::Stamp ? "::text" : "");
        names += (i ? ", " : "") + name;
    }
    RunWrapped(stmt, sql, "select " + list + " from (" + Unterminated(sql) + "\n) as q(" + names + ")");
    return true;
}

// Whether Sql on Connection is read as held, wrapped: a query, on a database whose values
// need it.
static bool ReadWrapped(const TOdbcConnection& connection, std::string_view sql)
{
    return connection.Traits().heldValues != TValueReading::AsConverted && OnlyReads(sql);
}

void BeginReadingAsHeld(TOdbcStatement& stmt, const AnsiString& sql)
{
    // Described prepared, the query runs once, wrapped or not: run as it is first, a query
    // with an effect (a sequence's nextval()) would have it twice.
    if (ReadWrapped(stmt.Connection(), sql)) {
        try {
            stmt.Prepare(sql);
            return;
        } catch (const std::exception&) {
            // A text the driver will not prepare runs as it is, and fails there, if it does,
            // with its own message.
        }
    }
    stmt.ExecDirect(sql);
}

bool ReadValuesAsHeld(TOdbcStatement& stmt, const AnsiString& sql, const std::vector<TOdbcColumn>& columns)
{
    const auto asItIs = [&] {
        if (!stmt.Ran())
            stmt.ExecDirect(sql);
        return false;
    };
    // A statement that ran already runs again, wrapped, only if it merely reads: one that
    // writes and hands rows back would write them twice.
    if (columns.empty() || !ReadWrapped(stmt.Connection(), sql))
        return asItIs();
    if (stmt.Connection().Traits().heldValues != TValueReading::AsHeldWithClass)
        return ReadServerDatesAsText(stmt, sql, columns) ? false : asItIs();
    AnsiString list;
    std::vector<AnsiString> seen, names;
    std::vector<TFieldType> types;
    for (const TOdbcColumn& c : columns) {
        AnsiString name = "\"";
        for (char ch : c.name)
            name += ch == '"' ? AnsiString("\"\"") : AnsiString(1, ch);
        name += '"';
        if (std::find(seen.begin(), seen.end(), UpperCase(c.name)) != seen.end())
            return asItIs();  // the wrapping select could not tell the columns apart
        seen.push_back(UpperCase(c.name));
        if (!list.empty())
            list += ", ";
        list += SqliteValueAsHeld(name, c.fieldType);
        names.push_back(name);
        types.push_back(c.fieldType);
    }
    const AnsiString classes = SqliteStorageClasses(names, types);
    return RunWrapped(stmt, sql, "select " + list + ", " + classes + " from (" + Unterminated(sql) + "\n)");
}
