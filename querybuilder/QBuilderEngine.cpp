#include "querybuilder/QBuilderEngine.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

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
    databaseName_ = name;
    CloseResultQuery();  // closing a closed query does nothing
}

void TOQBEngine::SetExtraString1(const AnsiString& s) { extraString1_ = s; }
void TOQBEngine::SetExtraString2(const AnsiString& s) { extraString2_ = s; }

void TOQBEngine::GenerateAliases()
{
    AliasList.Clear();
    for (int i = 0; i < TableList.Count(); ++i) {
        const AnsiString& name = TableList.At(i);
        // The whole first character: half of a double-byte character is no name.
        const AnsiString first = name.substr(0, name.empty() ? 0 : CharLength(name, 0));
        AnsiString alias = first;
        for (int n = 2; AliasList.IndexOf(alias) >= 0; ++n)
            alias = first + IntToStr(n);
        AliasList.Add(alias);
    }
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
