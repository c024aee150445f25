// The statements that hand a result's values over as the database holds them: SQLite's
// with their storage classes, PostgreSQL's dates as its own text.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/ReadingStatements.h"
#include "platform/odbc/StorageClasses.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>

// Whether a value, text, holds a NUL byte: SQLite's quote() and its driver both end a text
// there, so such a text travels as the hexadecimal digits of its bytes.
static AnsiString HoldsNul(const AnsiString& quotedColumn) { return "instr(" + quotedColumn + ", char(0))"; }

AnsiString SqliteValueAsHeld(const AnsiString& quotedColumn, TFieldType type, bool functions)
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
    if (SpellsItsClass(kind) && functions)
        return AnsiString(HeldValueFunction) + "(" + quotedColumn + ")";
    if (SpellsItsClass(kind))
        return "case when typeof(" + quotedColumn + ") = 'text' and " + HoldsNul(quotedColumn) + " then '" +
               NulTextMark + "''' || hex(" + quotedColumn + ") || '''' else quote(" + quotedColumn + ") end";
    if (kind == TFetchKind::Binary)
        return "case when typeof(" + quotedColumn + ") in ('blob', 'null') then " + quotedColumn + " else hex(" +
               quotedColumn + ") end";
    if (!CarriesItsReals(kind, IsDecimalType(type)))
        return quotedColumn;
    return "case typeof(" + quotedColumn + ") when 'real' then quote(" + quotedColumn + ") when 'blob' then hex(" +
           quotedColumn + ") else " + quotedColumn + " end";
}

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

// The storage classes through the module's functions: one call each ArgumentsPerCall
// columns, joined by one more where there are more.
static AnsiString ClassesByFunction(const std::vector<AnsiString>& quotedColumns, const std::vector<TFieldType>& types)
{
    AnsiString codes;
    for (TFieldType type : types) {
        const TFetchKind kind = FetchKindOf(type);
        codes += SpellsItsClass(kind) ? SpelledCode : UsualClass(kind, IsDecimalType(type)).letter;
    }
    if (codes.find_first_not_of(SpelledCode) == AnsiString::npos)
        return "null";
    std::vector<AnsiString> parts;
    for (size_t first = 0; first < quotedColumns.size(); first += ArgumentsPerCall) {
        const size_t end = std::min(quotedColumns.size(), first + ArgumentsPerCall);
        AnsiString call = AnsiString(ClassesFunction) + "('" + codes.substr(first, end - first) + "'";
        for (size_t i = first; i < end; ++i)
            call += ", " + quotedColumns[i];
        parts.push_back(call + ")");
    }
    if (parts.size() == 1)
        return parts[0];
    AnsiString joined = AnsiString(JoinedClassesFunction) + "(" + std::to_string(ArgumentsPerCall) + ", '" + codes + "'";
    for (const AnsiString& part : parts)
        joined += ", " + part;
    return joined + ")";
}

AnsiString SqliteStorageClasses(const std::vector<AnsiString>& quotedColumns, const std::vector<TFieldType>& types,
                                bool functions)
{
    if (functions)
        return ClassesByFunction(quotedColumns, types);
    // One letter a column, the first of typeof()'s word, or NulTextLetter for a text that
    // holds a NUL: char(unicode()) makes the row's one text at once, where a chain of substr()
    // made one per column and per join. After the letters, ",<quote()>" for each real in a
    // column that comes as it is and ",<hex()>" for each text with a NUL in a column that comes
    // as it is. A column that spells its class has its letter too, but its value alone tells.
    std::vector<AnsiString> letters, tails;
    AnsiString usual;
    for (size_t i = 0; i < quotedColumns.size(); ++i) {
        const AnsiString& column = quotedColumns[i];
        const TFetchKind kind = FetchKindOf(types[i]);
        const bool decimal = IsDecimalType(types[i]);
        // hex() hands a byte column's text over whole, and quote() a column that spells its class.
        const bool cutsNul = kind != TFetchKind::Binary && !SpellsItsClass(kind);
        letters.push_back(cutsNul ? "case when typeof(" + column + ") = 'text' and " + HoldsNul(column) + " then " +
                                        std::to_string(int(NulTextLetter)) + " else unicode(typeof(" + column +
                                        ")) end"
                                  : "unicode(typeof(" + column + "))");
        AnsiString tail;
        if (!CarriesItsReals(kind, decimal))
            tail += " when 'real' then ',' || quote(" + column + ")";
        if (cutsNul)
            tail += " when 'text' then case when " + HoldsNul(column) + " then ',' || hex(" + column + ") end";
        if (!tail.empty())
            tails.push_back("case typeof(" + column + ")" + tail + " end");
        if (SpellsItsClass(kind))
            continue;
        const TUsualClass usualClass = UsualClass(kind, decimal);
        usual += (usual.empty() ? "typeof(" : " and typeof(") + column + ") in (" + usualClass.classes + ", 'null')";
        // Where text is the usual class, a NUL in it is not: elsewhere text is unusual anyway.
        if (usualClass.letter == 't')
            usual += " and " + HoldsNul(column) + " is not true";
    }
    if (usual.empty())
        return "null";
    AnsiString unusual = JoinedCalls("char", {}, letters);
    if (!tails.empty())
        unusual += " || " + JoinedCalls("printf", "%s", tails);
    return "case when " + usual + " then null else " + unusual + " end";
}

// The name a wrapping select gives the result's column at Index: by position, since a
// statement's own names may repeat or be cut short by its driver.
static AnsiString PositionName(size_t index) { return "\"" + std::to_string(index + 1) + "\""; }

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

// The cast that hands a PostgreSQL column over as the server writes it; empty for none.
// Its driver reads a date, timestamp or timestamptz into its C structure before it writes
// the text asked for, so an infinity or a BC date arrives as some other date (date
// 'infinity' as 0000-00-00, '0044-03-15 BC' without its era, '-infinity' as a date of 9999
// BC); and it reads money through a double, which loses the cents of 17 digits and more.
static const char* ServerTextCast(const TOdbcColumn& column)
{
    if (FetchKindOf(column.fieldType) == TFetchKind::Stamp)
        return "::text";
    return IsMoneyColumn(column.shape) ? "::numeric" : "";
}

// Columns that need it come as the server's own text. Answers whether it ran the statement.
static bool ReadServerTexts(TOdbcStatement& stmt, const AnsiString& sql, const std::vector<TOdbcColumn>& columns)
{
    if (std::none_of(columns.begin(), columns.end(), [](const TOdbcColumn& c) { return *ServerTextCast(c); }))
        return false;
    AnsiString list, names;
    for (size_t i = 0; i < columns.size(); ++i) {
        const AnsiString name = PositionName(i);
        list += (i ? ", q." : "q.") + name + ServerTextCast(columns[i]);
        names += (i ? ", " : "") + name;
    }
    RunWrapped(stmt, sql, "select " + list + " from (" + Unterminated(sql) + "\n) as q(" + names + ")");
    return true;
}

// Whether Sql on Connection is read as held, wrapped: a query, on a database whose values
// need it.
static bool ReadWrapped(const TOdbcConnection& connection, std::string_view sql)
{
    return connection.Traits().heldValues != TValueReading::AsConverted && OnlyReads(sql, connection.Traits().lexis);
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

// Where the ":" and digits at Text's end begin; npos when it has none.
static size_t NumberSuffix(const AnsiString& text)
{
    const size_t colon = text.rfind(':');
    if (colon == AnsiString::npos || colon + 1 == text.size() ||
        text.find_first_not_of("0123456789", colon + 1) != AnsiString::npos)
        return AnsiString::npos;
    return colon;
}

// A column's label from Named, SQLite's name of it as a subquery's column, and Name, the
// part of the label after its last "." as the driver gives it. SQLite renames a label met
// again in a subquery to the label less any ":" and digits at its end, then ":" and a
// number; the driver's name keeps the label's own end.
static AnsiString LabelOf(const AnsiString& named, const AnsiString& name)
{
    if (named == name ||
        (!name.empty() && named.ends_with(name) && named[named.size() - name.size() - 1] == '.'))
        return named;
    const size_t added = NumberSuffix(named);
    if (added == AnsiString::npos)
        return name;
    const size_t own = NumberSuffix(name);
    return named.substr(0, added) + (own == AnsiString::npos ? AnsiString() : name.substr(own));
}

std::vector<TOdbcColumn> DescribeResult(TOdbcStatement& stmt, const AnsiString& sql)
{
    std::vector<TOdbcColumn> columns = stmt.DescribeColumns();
    if (columns.empty() || !stmt.Connection().Traits().cutsLabels || !OnlyReads(sql, stmt.Connection().Traits().lexis))
        return columns;
    // The driver reports labels whole where a column comes from no table: the statement
    // with such a column after its own, only prepared, tells them.
    try {
        TOdbcStatement probe(stmt.Connection());
        probe.Prepare("select *, 0 from (" + Unterminated(sql) + "\n)");
        const std::vector<TOdbcColumn> labelled = probe.DescribeColumns();
        if (labelled.size() != columns.size() + 1)
            return columns;
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i].name = LabelOf(labelled[i].name, columns[i].name);
    } catch (const std::exception&) {
        // A statement that cannot stand in a FROM clause keeps the names its driver gives.
    }
    return columns;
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
        return ReadServerTexts(stmt, sql, columns) ? false : asItIs();
    // SQLite has no column list for a subquery: a common table expression names the columns,
    // and the statement nests in it whole, WITH clause included.
    const bool functions = stmt.Connection().HeldValueFunctions();
    AnsiString list, positions;
    std::vector<AnsiString> names;
    std::vector<TFieldType> types;
    for (size_t i = 0; i < columns.size(); ++i) {
        const AnsiString name = PositionName(i);
        list += (i ? ", " : "") + SqliteValueAsHeld(name, columns[i].fieldType, functions);
        positions += (i ? ", " : "") + name;
        names.push_back(name);
        types.push_back(columns[i].fieldType);
    }
    const AnsiString classes = SqliteStorageClasses(names, types, functions);
    return RunWrapped(stmt, sql,
                      "with \"vesk held\"(" + positions + ") as (" + Unterminated(sql) + "\n) select " + list + ", " +
                          classes + " from \"vesk held\"");
}
