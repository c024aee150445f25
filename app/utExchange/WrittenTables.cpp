#include "app/utExchange/WrittenTables.h"

#include "app/utExchange/ImportFile.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <optional>
#include <set>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the name part that starts at At; At itself when none starts there.
size_t NamePartEnd(std::string_view text, size_t at)
{
    if (at < text.size() && (text[at] == '"' || text[at] == '`' || text[at] == '[')) {
        const char close = text[at] == '[' ? ']' : text[at];
        for (size_t i = at + 1; i < text.size();) {
            const size_t length = CharLength(text, i);
            if (length == 1 && text[i] == close) {
                if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            i += length;
        }
        return at;  // a quote never closed names nothing for certain
    }
    size_t i = at;
    while (i < text.size()) {
        const size_t length = CharLength(text, i);
        if (length == 1 && (IsBlank(text[i]) || text[i] == '(' || text[i] == '.' || text[i] == ';' ||
                            text[i] == ',' || text[i] == '"' || text[i] == '`' || text[i] == '['))
            break;
        i += length;
    }
    return i;
}

std::optional<AnsiString> Ask(TOdbcConnection& connection, const char* sql)
{
    try {
        TOdbcStatement stmt(connection);
        stmt.ExecDirect(sql);
        return stmt.FetchRow() ? stmt.GetText(1) : std::nullopt;
    } catch (const Exception&) {
        // A database without the variable keeps the general rules, under which a name
        // that differs only in letter case is asked about rather than passed unseen.
        return std::nullopt;
    }
}

// Whether two parts of names, as statements spell them, stand for the same name.
bool SamePart(const TTableNaming& naming, const AnsiString& a, bool aQuoted, const AnsiString& b, bool bQuoted)
{
    if (naming.ignoresCase)
        return SameText(a, b);
    auto held = [&naming](const AnsiString& part, bool quoted) {
        if (quoted)
            return part;
        switch (naming.unquoted) {
        case TUnquotedCase::Lower: return LowerCase(part);
        case TUnquotedCase::Upper: return UpperCase(part);
        case TUnquotedCase::Sensitive:
        case TUnquotedCase::Ignored: break;
        }
        return part;
    };
    if (naming.unquoted == TUnquotedCase::Ignored && (!aQuoted || !bQuoted))
        return SameText(a, b);
    return held(a, aQuoted) == held(b, bQuoted);
}

}  // namespace

std::string_view WrittenTable(std::string_view statement)
{
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < statement.size() && IsBlank(statement[at]))
            ++at;
    };
    auto word = [&](std::string_view w) {
        skipBlanks();
        if (!SameText(statement.substr(at, w.size()), w) ||
            (at + w.size() < statement.size() && IsWordChar(statement[at + w.size()])))
            return false;
        at += w.size();
        return true;
    };
    const size_t start0 = at;
    if (!(word("insert") && word("into"))) {
        at = start0;
        if (!(word("replace") && word("into"))) {
            at = start0;
            if (!word("update")) {
                at = start0;
                if (!(word("delete") && word("from")))
                    return {};
            }
        }
    }
    skipBlanks();
    const size_t start = at;
    for (;;) {
        const size_t end = NamePartEnd(statement, at);
        if (end == at)
            return {};
        at = end;
        if (at >= statement.size() || statement[at] != '.')
            break;
        ++at;
    }
    return statement.substr(start, at - start);
}

TTableNaming TableNamingOf(TOdbcConnection& connection)
{
    TTableNaming naming;
    const TDatabaseTraits& traits = connection.Traits();
    naming.unquoted = traits.unquotedNames;
    naming.ignoresCase = traits.namesIgnoreCase;
    if (traits.namesIgnoreCaseQuery) {
        naming.ignoresCase = Ask(connection, traits.namesIgnoreCaseQuery).value_or("0") != "0";
        naming.unquoted = naming.ignoresCase ? TUnquotedCase::Ignored : TUnquotedCase::Sensitive;
    }
    naming.defaultSchema = traits.defaultSchemaQuery ? Ask(connection, traits.defaultSchemaQuery).value_or("")
                                                     : AnsiString(traits.defaultSchema);
    return naming;
}

bool NamesTable(const TTableNaming& naming, std::string_view written, std::string_view target)
{
    const TNameParts a = SplitQualifiedName(written), b = SplitQualifiedName(target);
    if (!SamePart(naming, a.name, a.nameExact, b.name, b.nameExact))
        return false;
    if (a.schema.empty() && b.schema.empty())
        return true;
    // A name without schema lands in the default one, which the database holds as it is.
    const bool aDefault = a.schema.empty(), bDefault = b.schema.empty();
    if ((aDefault || bDefault) && naming.defaultSchema.empty())
        return false;
    return SamePart(naming, aDefault ? naming.defaultSchema : a.schema, aDefault || a.schemaExact,
                    bDefault ? naming.defaultSchema : b.schema, bDefault || b.schemaExact);
}

std::vector<AnsiString> OtherWrittenTables(const AnsiString& fileName, const TTableNaming& naming,
                                           std::string_view target, const std::function<bool()>& stopped)
{
    TImportFile file;
    if (!file.Open(fileName))
        throw EInOutError(Ansi("無法開啟檔案 ") + fileName);
    std::vector<AnsiString> others;
    std::set<AnsiString, std::less<>> judged;
    // A file's lines mostly name one table after another of the same: the last one met
    // spares the set a look-up per line.
    AnsiString last;
    std::string_view line;
    for (int64_t lines = 1; file.ReadLine(line); ++lines) {
        if (lines % 65536 == 0 && stopped())
            break;
        const std::string_view table = WrittenTable(line);
        const bool another = !table.empty() && table != last;
        if (another)
            last = AnsiString(table);
        file.Compact();
        if (another && judged.insert(last).second && !NamesTable(naming, last, target))
            others.push_back(last);
    }
    return others;
}
