#include "platform/odbc/SqlIdentifiers.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

// Words that SQLite, MariaDB or PostgreSQL will not read as a bare name in some place a
// table or column name stands (the reserved words of SQL and of those three), upper case.
// MariaDB reads a few more as options at the head of a select list ("select sql_cache
// from t") or as VALUES ("insert into value values (1)"), so those are here too.
constexpr const char* ReservedWords[] = {
    "ABORT", "ACCESSIBLE", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ANALYSE", "ANALYZE", "AND", "ANY",
    "ARRAY", "AS", "ASC", "ASENSITIVE", "ASYMMETRIC", "ATTACH", "AUTHORIZATION", "AUTOINCREMENT", "BEFORE",
    "BEGIN", "BETWEEN", "BIGINT", "BINARY", "BLOB", "BOTH", "BY", "CALL", "CASCADE", "CASE", "CAST",
    "CHANGE", "CHAR", "CHARACTER", "CHECK", "COLLATE", "COLLATION", "COLUMN", "COMMIT", "CONCURRENTLY",
    "CONDITION", "CONFLICT", "CONSTRAINT", "CONTINUE", "CONVERT", "CREATE", "CROSS", "CURRENT",
    "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_USER", "CURSOR", "DATABASE", "DATABASES", "DAY_HOUR", "DAY_MICROSECOND",
    "DAY_MINUTE", "DAY_SECOND", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DELAYED",
    "DELETE", "DELETE_DOMAIN_ID", "DESC", "DESCRIBE", "DETACH", "DETERMINISTIC", "DISTINCT", "DISTINCTROW",
    "DIV", "DO", "DOUBLE", "DO_DOMAIN_IDS", "DROP", "DUAL", "EACH", "ELSE", "ELSEIF", "ENCLOSED", "END",
    "ESCAPE", "ESCAPED", "EXCEPT", "EXCLUSIVE", "EXISTS", "EXIT", "EXPLAIN", "FALSE", "FETCH", "FLOAT",
    "FLOAT4", "FLOAT8", "FOR", "FORCE", "FOREIGN", "FREEZE", "FROM", "FULL", "FULLTEXT", "GENERATED", "GET",
    "GLOB", "GRANT", "GROUP", "HAVING", "HIGH_PRIORITY", "HOUR_MICROSECOND", "HOUR_MINUTE", "HOUR_SECOND",
    "IF", "IGNORE", "IGNORE_DOMAIN_IDS", "ILIKE", "IMMEDIATE", "IN", "INDEX", "INDEXED", "INFILE",
    "INITIALLY", "INNER", "INOUT", "INSENSITIVE", "INSERT", "INSTEAD", "INT", "INT1", "INT2", "INT3",
    "INT4", "INT8", "INTEGER", "INTERSECT", "INTERVAL", "INTO", "IS", "ISNULL", "ITERATE", "JOIN", "KEY",
    "KEYS", "KILL", "LATERAL", "LEADING", "LEAVE", "LEFT", "LIKE", "LIMIT", "LINEAR", "LINES", "LOAD",
    "LOCALTIME", "LOCALTIMESTAMP", "LOCK", "LONG", "LONGBLOB", "LONGTEXT", "LOOP", "LOW_PRIORITY",
    "MASTER_DEMOTE_TO_REPLICA", "MASTER_DEMOTE_TO_SLAVE", "MASTER_SSL_VERIFY_SERVER_CERT", "MATCH",
    "MAXVALUE", "MEDIUMBLOB", "MEDIUMINT", "MEDIUMTEXT", "MIDDLEINT", "MINUTE_MICROSECOND", "MINUTE_SECOND",
    "MOD", "MODIFIES", "NATURAL", "NO", "NOT", "NOTHING", "NOTNULL", "NO_WRITE_TO_BINLOG", "NULL",
    "NUMERIC", "OF", "OFFSET", "ON", "ONLY", "OPTIMIZE", "OPTION", "OPTIONALLY", "OR", "ORDER", "OUT",
    "OUTER", "OUTFILE", "OVER", "OVERLAPS", "PAGE_CHECKSUM", "PARSE_VCOL_EXPR", "PARTITION", "PLACING",
    "PLAN", "PORTION", "PRAGMA", "PRECISION", "PRIMARY", "PROCEDURE", "PURGE", "QUERY", "RAISE", "RANGE",
    "READ", "READS", "READ_WRITE", "REAL", "RECURSIVE", "REFERENCES", "REF_SYSTEM_ID", "REGEXP", "REINDEX",
    "RELEASE", "RENAME", "REPEAT", "REPLACE", "REQUIRE", "RESIGNAL", "RESTRICT", "RETURN", "RETURNING",
    "REVOKE", "RIGHT", "RLIKE", "ROLLBACK", "ROW", "ROWS", "ROW_NUMBER", "SAVEPOINT", "SCHEMA", "SCHEMAS",
    "SECOND_MICROSECOND", "SELECT", "SENSITIVE", "SEPARATOR", "SESSION_USER", "SET", "SHOW", "SIGNAL",
    "SIMILAR", "SMALLINT", "SOME", "SPATIAL", "SPECIFIC", "SQL", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING",
    "SQL_BIG_RESULT", "SQL_BUFFER_RESULT", "SQL_CACHE", "SQL_CALC_FOUND_ROWS", "SQL_NO_CACHE",
    "SQL_SMALL_RESULT", "SSL", "STARTING", "STATS_AUTO_RECALC", "STATS_PERSISTENT", "STATS_SAMPLE_PAGES",
    "STORED", "STRAIGHT_JOIN", "SYMMETRIC", "TABLE", "TABLESAMPLE", "TEMP", "TEMPORARY", "TERMINATED",
    "THEN", "TINYBLOB", "TINYINT", "TINYTEXT", "TO", "TRAILING", "TRANSACTION", "TRIGGER", "TRUE", "UNDO",
    "UNION", "UNIQUE", "UNLOCK", "UNSIGNED", "UPDATE", "USAGE", "USE", "USER", "USING", "UTC_DATE",
    "UTC_TIME", "UTC_TIMESTAMP", "VACUUM", "VALUE", "VALUES", "VARBINARY", "VARCHAR", "VARCHARACTER",
    "VARIADIC", "VARYING", "VERBOSE", "VIEW", "VIRTUAL", "WHEN", "WHERE", "WHILE", "WINDOW", "WITH",
    "WRITE", "XOR", "YEAR_MONTH", "ZEROFILL"};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The quote that closes one opened by Open.
char ClosingQuote(char open) { return open == '[' ? ']' : open; }

}  // namespace

bool IsReservedWord(std::string_view word)
{
    const AnsiString upper = UpperCase(word);
    return std::find_if(std::begin(ReservedWords), std::end(ReservedWords),
                        [&upper](std::string_view reserved) { return reserved == upper; }) != std::end(ReservedWords);
}

AnsiString QuoteIdentifier(std::string_view name, char quote)
{
    if (quote == ' ')
        return AnsiString(name);
    AnsiString out(1, quote);
    for (size_t i = 0; i < name.size();) {
        const size_t length = CharLength(name, i);
        out.append(name.substr(i, length));
        if (length == 1 && name[i] == quote)
            out += quote;
        i += length;
    }
    return out + quote;
}

bool IsBareIdentifier(const TIdentifierRules& rules, std::string_view name)
{
    if (name.empty() || IsDigit(name[0]))
        return false;
    for (size_t i = 0; i < name.size();) {
        const size_t length = CharLength(name, i);
        const char c = name[i];
        i += length;
        if (length > 1)
            continue;
        if (c == '_' || IsDigit(c))
            continue;
        if (!IsAsciiLetter(c))
            return false;
        const bool upper = c <= 'Z';
        if ((rules.unquoted == TUnquotedCase::Lower && upper) || (rules.unquoted == TUnquotedCase::Upper && !upper))
            return false;
    }
    return !IsReservedWord(name);
}

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

// U&"…": the quote doubled, "\" doubled, each control character as \XXXX (none is a trail
// byte of code page 950, nor is "\" one that stands alone).
AnsiString UnicodeEscapedIdentifier(std::string_view name, char quote)
{
    AnsiString out = "U&";
    out += quote;
    for (size_t i = 0; i < name.size();) {
        const size_t length = CharLength(name, i);
        const char c = name[i];
        if (length > 1) {
            out.append(name.substr(i, length));
        } else if (IsControl(c)) {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\00";
            out += hex[(c >> 4) & 15];
            out += hex[c & 15];
        } else {
            out += c;
            if (c == quote || c == '\\')
                out += c;
        }
        i += length;
    }
    return out + quote;
}

}  // namespace

AnsiString SqlIdentifier(const TIdentifierRules& rules, std::string_view name)
{
    // Without quotes a name that needs them cannot be written at all; it stays as it is and
    // the database refuses it rather than reading part of it as SQL of its own.
    if (IsBareIdentifier(rules, name) || rules.quote == ' ')
        return AnsiString(name);
    if (rules.unicodeEscapes && std::any_of(name.begin(), name.end(), IsControl))
        return UnicodeEscapedIdentifier(name, rules.quote);
    return QuoteIdentifier(name, rules.quote);
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

AnsiString SqlQualifiedName(const TIdentifierRules& rules, std::string_view schema, std::string_view name)
{
    if (schema.empty())
        return SqlIdentifier(rules, name);
    return SqlIdentifier(rules, schema) + "." + SqlIdentifier(rules, name);
}

bool BareNamesIgnoreCase(const TIdentifierRules& rules) { return rules.unquoted != TUnquotedCase::Sensitive; }

AnsiString UpperCasedName(const TIdentifierRules& rules, const AnsiString& spelt)
{
    if (!BareNamesIgnoreCase(rules))
        return spelt;
    // A doubled quote inside a quoted part closes and opens it again: what lies between its
    // two halves is nothing.
    AnsiString out;
    bool quoted = false;
    for (size_t i = 0; i < spelt.size();) {
        const size_t length = CharLength(spelt, i);
        const char c = spelt[i];
        if (length == 1 && rules.quote != ' ' && c == rules.quote)
            quoted = !quoted;
        out += length == 1 && !quoted && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (length > 1)
            out.append(spelt, i + 1, length - 1);
        i += length;
    }
    return out;
}

AnsiString ShownName(const TIdentifierRules& rules, std::string_view name)
{
    return UpperCasedName(rules, SqlIdentifier(rules, name));
}

AnsiString ShownQualifiedName(const TIdentifierRules& rules, std::string_view schema, std::string_view name)
{
    return UpperCasedName(rules, SqlQualifiedName(rules, schema, name));
}

namespace {

// One part of a qualified name from At: its text and whether it was quoted; At ends on the
// dot after it or at the end.
AnsiString ReadNamePart(std::string_view text, size_t& at, bool& exact)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    exact = false;
    AnsiString part;
    if (at < text.size() && (text[at] == '"' || text[at] == '`' || text[at] == '[')) {
        const char close = ClosingQuote(text[at]);
        size_t i = at + 1;
        while (i < text.size()) {
            const size_t length = CharLength(text, i);
            if (length == 1 && text[i] == close) {
                if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
                    part += close;
                    i += 2;
                    continue;
                }
                exact = true;
                ++i;
                break;
            }
            part.append(text.substr(i, length));
            i += length;
        }
        if (!exact) {
            // An opening quote without its close is part of a bare name.
            i = at;
            part.clear();
        } else {
            at = i;
            while (at < text.size() && text[at] == ' ')
                ++at;
            return part;
        }
    }
    size_t i = at;
    while (i < text.size()) {
        const size_t length = CharLength(text, i);
        if (length == 1 && text[i] == '.')
            break;
        i += length;
    }
    part = Trim(text.substr(at, i - at));
    at = i;
    return part;
}

}  // namespace

TNameParts SplitQualifiedName(std::string_view text)
{
    TNameParts parts;
    size_t at = 0;
    bool exact = false;
    AnsiString first = ReadNamePart(text, at, exact);
    if (at < text.size() && text[at] == '.') {
        ++at;
        parts.schema = first;
        parts.schemaExact = exact;
        parts.name = ReadNamePart(text, at, parts.nameExact);
        // Anything after a second part belongs to the name as written.
        if (at < text.size() && !parts.nameExact)
            parts.name += AnsiString(text.substr(at));
        return parts;
    }
    parts.name = at < text.size() && !exact ? AnsiString(Trim(text)) : first;
    parts.nameExact = exact && at >= text.size();
    return parts;
}
