// Writers of table files: dBase (.dbf, dBase III layout, text in code page 950) and ASCII
// (delimited .txt with its .sch schema), and of database tables through one prepared
// INSERT. A batch move creates a table and appends rows through them.
#pragma once

#include "platform/data/Fields.h"
#include "platform/odbc/OdbcConnection.h"

#include <memory>

class TTableWriter {
public:
    virtual ~TTableWriter() = default;
    // Appends the fields' current values; fields are matched to columns by name.
    virtual void Append(const TFields& source) = 0;
    virtual void Finish() = 0;
};

void CreateDbfFile(const AnsiString& path, const TFieldDefs& defs);
std::unique_ptr<TTableWriter> OpenDbfWriter(const AnsiString& path);

void CreateAsciiFile(const AnsiString& path, const TFieldDefs& defs);
std::unique_ptr<TTableWriter> OpenAsciiWriter(const AnsiString& path);

// The column type a database gives a field kind in CREATE TABLE.
AnsiString SqlColumnType(const TFieldDef& def, const TDatabaseTraits& database);
std::unique_ptr<TTableWriter> OpenSqlWriter(TOdbcConnection& connection, const AnsiString& sqlTableName,
                                            const std::vector<AnsiString>& columns);
