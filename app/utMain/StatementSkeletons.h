// The statement skeletons that the tree's New Script commands write into a page, one line
// per entry, from a table's name and what the catalog lists of its columns and key.
#pragma once

#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/System.h"

#include <vector>

using TSkeletonLines = std::vector<AnsiString>;

// Names read from the catalog, exactly as the database holds them. A listing that failed stands as the line "  a.*" where its
// names would be, and the skeleton goes on with what was listed before the failure.
struct TCatalogListing {
    std::vector<AnsiString> Names;
    bool Failed = false;
};

// The fields of the first index, in list order, whose options include unique; none when
// there is no such index. Fields is the index's field list, fields separated by ";".
struct TIndexKeyCandidate {
    AnsiString Fields;
    bool Unique = false;
};
std::vector<AnsiString> KeyFieldsOf(const std::vector<TIndexKeyCandidate>& Indexes);

// Name is the schema part and the table, spelt for a statement (TableNodeName); Table the
// table alone as the database holds it. Column names are spelt under Rules, and a
// parameter marker is the column's name with what a bare name cannot hold made "_".
TSkeletonLines SelectSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns);
TSkeletonLines InsertSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns);
// Without key fields every column is a SET line and there is no WHERE part.
TSkeletonLines UpdateSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Columns,
                              const TCatalogListing& Key);
TSkeletonLines DeleteSkeleton(const TIdentifierRules& Rules, const AnsiString& Name, const TCatalogListing& Key);
TSkeletonLines AlterTableSkeleton(const AnsiString& Name);
TSkeletonLines CreateIndexSkeleton(const TIdentifierRules& Rules, const AnsiString& Table, const AnsiString& Name);
TSkeletonLines DropTableSkeleton(const AnsiString& Name);
// The database's own statement for emptying a table (EmptyTable, before the name), with a
// note behind it where that is not TRUNCATE, so that the page says what it runs.
TSkeletonLines TruncateTableSkeleton(const char* EmptyTable, const AnsiString& Name);
// The note, empty for TRUNCATE.
AnsiString EmptyTableNote(const char* EmptyTable);
