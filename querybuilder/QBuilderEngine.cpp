#include "querybuilder/QBuilderEngine.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A clause's line is closed once it grows past this many bytes.
constexpr size_t MaxLineLength = 70;
constexpr const char* ContinuationIndent = "  ";

// Writes one clause: its header, then the items with their separators, starting a new
// line (indented) after the item that made the line too long. A clause without items
// writes nothing, not even its header.
void WriteClause(TStrings& sql, const char* header, const TStringList& items, const char* separator,
                 const TStringList* functions = nullptr)
{
    AnsiString line = header;
    for (int i = 0; i < items.Count(); ++i) {
        const bool last = i == items.Count() - 1;
        if (functions && i < functions->Count() && !functions->At(i).empty())
            line += functions->At(i) + "(" + items.At(i) + ")";
        else
            line += items.At(i);
        if (!last)
            line += separator;
        if (line.size() > MaxLineLength || last) {
            sql.Add(line);
            line = ContinuationIndent;
        }
    }
}

}  // namespace

void TOQBEngine::SetDatabaseName(const AnsiString& name)
{
    TableList.Clear();
    TableNames.clear();
    databaseName_ = name;
    CloseResultQuery();  // closing a closed query does nothing
}

void TOQBEngine::SetExtraString1(const AnsiString& s) { extraString1_ = s; }
void TOQBEngine::SetExtraString2(const AnsiString& s) { extraString2_ = s; }

void TOQBEngine::GenerateAliases()
{
    AliasList.Clear();
    for (int i = 0; i < TableList.Count(); ++i) {
        // The table's own name, not its schema's: every table of "public" is no P.
        const AnsiString name = TableNameOf(TableList.At(i)).Name;
        AnsiString first = "T";
        // Bytes of a double-byte character are never ASCII letters.
        for (size_t at = 0; at < name.size(); at += CharLength(name, at))
            if (CharLength(name, at) == 1 && IsAsciiLetter(name[at])) {
                first = name.substr(at, 1);
                break;
            }
        // The list compares without regard to case, as bare names do.
        AnsiString alias = first;
        for (int n = 2; AliasList.IndexOf(alias) >= 0 || IsReservedWord(alias); ++n)
            alias = first + IntToStr(n);
        AliasList.Add(alias);
    }
}

int TOQBEngine::TableIndex(std::string_view name) const
{
    for (int i = 0; i < TableList.Count(); ++i)
        if (TableList.At(i) == name)
            return i;
    return TableList.IndexOf(name);
}

AnsiString TOQBEngine::TableAlias(std::string_view name) const
{
    const int at = TableIndex(name);
    return at >= 0 && at < AliasList.Count() ? AliasList.At(at) : AnsiString();
}

TOQBTableName TOQBEngine::TableNameOf(std::string_view name) const
{
    const int at = TableIndex(name);
    if (at >= 0 && at < static_cast<int>(TableNames.size()))
        return TableNames[at];
    return {AnsiString(), AnsiString(name)};
}

AnsiString TOQBEngine::TableSpelling(std::string_view name) const
{
    // A name the database does not list is looked up as written, quoted parts and all.
    const std::optional<TIdentifierRules> rules = NameRules();
    const int at = TableIndex(name);
    if (!rules || at < 0 || at >= static_cast<int>(TableNames.size()))
        return AnsiString(name);
    return SqlQualifiedName(*rules, TableNames[at].Schema, TableNames[at].Name);
}

AnsiString TOQBEngine::GenerateSQL()
{
    SQL.Clear();
    WriteClause(SQL, "SELECT  ", SQLColumns, ", ", &SQLColumnsFunc);
    WriteClause(SQL, "FROM  ", SQLFrom, ", ");
    WriteClause(SQL, "WHERE  ", SQLWhere, " AND ");
    WriteClause(SQL, "GROUP BY  ", SQLGroupBy, ", ");
    WriteClause(SQL, "ORDER BY  ", SQLOrderBy, ", ");
    AnsiString text;
    for (int i = 0; i < SQL.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += SQL.At(i);
    }
    return text;
}
