#include "app/utMain/StatementSkeletons.h"

#include "core/utCommon/StringRoutines.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

const AnsiString FailedListingLine = "  a.*";

// A parameter marker's name for a column: the column's own name where it is a bare name,
// every character that cannot stand in one made "_" otherwise.
AnsiString ParameterName(const AnsiString& column)
{
    AnsiString name;
    for (size_t i = 0; i < column.size();) {
        const size_t length = CharLength(column, i);
        const char c = column[i];
        const bool kept = length > 1 || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        name += kept ? column.substr(i, length) : AnsiString("_");
        i += length;
    }
    return name;
}

// The first name after First, each further one after Next; the failure line when the
// listing failed. Names are spelt for the statement, or made parameter names.
void AddList(TSkeletonLines& lines, const TIdentifierRules& rules, const TCatalogListing& listing,
             const AnsiString& first, const AnsiString& next, bool parameters = false)
{
    if (listing.Failed)
        lines.push_back(FailedListingLine);
    for (size_t i = 0; i < listing.Names.size(); ++i)
        lines.push_back((i == 0 ? first : next) +
                        (parameters ? ParameterName(listing.Names[i]) : SqlIdentifier(rules, listing.Names[i])));
}

// "  k1 = :k1" and "  AND ki = :ki", or "  u1 = :u1" and "  , ui = :ui".
void AddAssignments(TSkeletonLines& lines, const TIdentifierRules& rules, const std::vector<AnsiString>& names,
                    const AnsiString& next)
{
    for (size_t i = 0; i < names.size(); ++i)
        lines.push_back((i == 0 ? AnsiString("  ") : next) + SqlIdentifier(rules, names[i]) + " = :" +
                        ParameterName(names[i]));
}

bool IsKeyField(const AnsiString& column, const std::vector<AnsiString>& key)
{
    AnsiString fields = ";";
    for (const AnsiString& field : key)
        fields += UpperCase(field) + ";";
    return fields.find(";" + UpperCase(column) + ";") != AnsiString::npos;
}

}  // namespace

std::vector<AnsiString> KeyFieldsOf(const std::vector<TIndexKeyCandidate>& Indexes)
{
    for (const TIndexKeyCandidate& index : Indexes) {
        if (!index.Unique)
            continue;
        std::vector<AnsiString> fields;
        auto list = SplitToList(index.Fields, ";", true);
        for (int i = 0; i < list->Count(); ++i)
            fields.push_back((*list)[i]);
        return fields;
    }
    return {};
}

TSkeletonLines SelectSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns)
{
    TSkeletonLines lines{"SELECT"};
    AddList(lines, Rules, Columns, "  a.", "  , a.");
    lines.push_back("FROM");
    lines.push_back("  " + Name + " a");
    return lines;
}

TSkeletonLines InsertSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns)
{
    TSkeletonLines lines{"INSERT INTO " + UpperCasedName(Rules, Name), "  ("};
    AddList(lines, Rules, Columns, "  ", "  , ");
    lines.insert(lines.end(), {"  )", "VALUES", "  ("});
    AddList(lines, Rules, TCatalogListing{Columns.Names, false}, "  :", "  , :", true);
    lines.push_back("  )");
    return lines;
}

TSkeletonLines UpdateSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns,
                              const TCatalogListing& Key)
{
    TSkeletonLines lines{"UPDATE", "  " + UpperCasedName(Rules, Name), "SET"};
    if (Columns.Failed)
        lines.push_back(FailedListingLine);
    std::vector<AnsiString> set;
    for (const AnsiString& column : Columns.Names)
        if (!IsKeyField(column, Key.Names))
            set.push_back(column);
    AddAssignments(lines, Rules, set, "  , ");
    if (Key.Failed)
        lines.push_back(FailedListingLine);
    if (!Key.Names.empty()) {
        lines.push_back("WHERE");
        AddAssignments(lines, Rules, Key.Names, "  AND ");
    }
    return lines;
}

TSkeletonLines DeleteSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Key)
{
    TSkeletonLines lines{"DELETE FROM ", "  " + UpperCasedName(Rules, Name)};
    if (Key.Failed)
        lines.push_back(FailedListingLine);
    if (!Key.Names.empty()) {
        lines.push_back("WHERE");
        AddAssignments(lines, Rules, Key.Names, "  AND ");
    }
    return lines;
}

TSkeletonLines AlterTableSkeleton(const AnsiString& Name) { return {"Alter Table " + Name}; }

TSkeletonLines CreateIndexSkeleton(const TIdentifierRules& Rules, const AnsiString& Table, const AnsiString& Name)
{
    return {"CREATE INDEX " + SqlIdentifier(Rules, "idx_" + Table) + " ON " + Name, "  (", "    xxxxx        ASC", "  )"};
}

TSkeletonLines DropTableSkeleton(const AnsiString& Name) { return {"Drop Table " + Name}; }

AnsiString EmptyTableNote(const char* EmptyTable)
{
    const AnsiString statement = Trim(AnsiString(EmptyTable));
    if (SameText(statement, "Truncate Table"))
        return {};
    return Ansi("此資料庫沒有 Truncate Table, 以 ") + statement + Ansi(" 清空");
}

TSkeletonLines TruncateTableSkeleton(const char* EmptyTable, const AnsiString& Name)
{
    const AnsiString note = EmptyTableNote(EmptyTable);
    // The note follows the statement: a line that began with a comment would run as a query.
    return {AnsiString(EmptyTable) + Name + (note.empty() ? AnsiString() : "  -- " + note)};
}
