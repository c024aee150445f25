#include "app/utMain/StatementSkeletons.h"

#include "core/utCommon/StringRoutines.h"
#include "platform/text/AnsiStrings.h"

namespace {

const AnsiString FailedListingLine = "  a.*";

// The first name after First, each further one after Next; the failure line when the
// listing failed.
void AddList(TSkeletonLines& lines, const TCatalogListing& listing, const AnsiString& first, const AnsiString& next,
             const AnsiString& suffix = "")
{
    if (listing.Failed)
        lines.push_back(FailedListingLine);
    for (size_t i = 0; i < listing.Names.size(); ++i)
        lines.push_back((i == 0 ? first : next) + listing.Names[i] + suffix);
}

// "  k1 = :k1" and "  AND ki = :ki", or "  u1 = :u1" and "  , ui = :ui".
void AddAssignments(TSkeletonLines& lines, const std::vector<AnsiString>& names, const AnsiString& next)
{
    for (size_t i = 0; i < names.size(); ++i)
        lines.push_back((i == 0 ? AnsiString("  ") : next) + names[i] + " = :" + names[i]);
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

TSkeletonLines SelectSkeleton(const AnsiString& Name, const TCatalogListing& Columns)
{
    TSkeletonLines lines{"SELECT"};
    AddList(lines, Columns, "  a.", "  , a.");
    lines.push_back("FROM");
    lines.push_back("  " + Name + " a");
    return lines;
}

TSkeletonLines InsertSkeleton(const AnsiString& Name, const TCatalogListing& Columns)
{
    TSkeletonLines lines{"INSERT INTO " + UpperCase(Name), "  ("};
    AddList(lines, Columns, "  ", "  , ");
    lines.insert(lines.end(), {"  )", "VALUES", "  ("});
    AddList(lines, TCatalogListing{Columns.Names, false}, "  :", "  , :");
    lines.push_back("  )");
    return lines;
}

TSkeletonLines UpdateSkeleton(const AnsiString& Name, const TCatalogListing& Columns, const TCatalogListing& Key)
{
    TSkeletonLines lines{"UPDATE", "  " + UpperCase(Name), "SET"};
    if (Columns.Failed)
        lines.push_back(FailedListingLine);
    std::vector<AnsiString> set;
    for (const AnsiString& column : Columns.Names)
        if (!IsKeyField(column, Key.Names))
            set.push_back(column);
    AddAssignments(lines, set, "  , ");
    if (Key.Failed)
        lines.push_back(FailedListingLine);
    if (!Key.Names.empty()) {
        lines.push_back("WHERE");
        AddAssignments(lines, Key.Names, "  AND ");
    }
    return lines;
}

TSkeletonLines DeleteSkeleton(const AnsiString& Name, const TCatalogListing& Key)
{
    TSkeletonLines lines{"DELETE FROM ", "  " + UpperCase(Name)};
    if (Key.Failed)
        lines.push_back(FailedListingLine);
    if (!Key.Names.empty()) {
        lines.push_back("WHERE");
        AddAssignments(lines, Key.Names, "  AND ");
    }
    return lines;
}

TSkeletonLines AlterTableSkeleton(const AnsiString& Name) { return {"Alter Table " + Name}; }

TSkeletonLines CreateIndexSkeleton(const AnsiString& Table, const AnsiString& Name)
{
    return {"CREATE INDEX idx_" + Table + " ON " + Name, "  (", "    xxxxx        ASC", "  )"};
}

TSkeletonLines DropTableSkeleton(const AnsiString& Name) { return {"Drop Table " + Name}; }

TSkeletonLines TruncateTableSkeleton(const AnsiString& Name) { return {"Truncate Table " + Name}; }
