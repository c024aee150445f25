// Where an export's rows come from, one row at a time: a data set walked in place (the
// result export's page data set), or a forward-only ODBC result read block by block, so a
// table of any length costs memory for one block. The table export reads through the
// latter on the engine's own connection: the engines' data sets fetch a whole result on
// open.
#pragma once

#include "app/utExchange/ExchangeFormat.h"

#include <memory>

class TDataSet;
class TOdbcConnection;
class TVeskADO;
class TVeskBDE;

class TExportSource {
public:
    virtual ~TExportSource() = default;
    virtual int FieldCount() const = 0;
    virtual AnsiString FieldName(int index) const = 0;  // code page 950
    virtual bool AtEnd() const = 0;
    virtual void Value(int index, TExportValue& value) = 0;
    virtual void Next() = 0;
    // Rows in all, for the progress; 0 when unknown.
    virtual int64_t TotalRows() const = 0;
    // What sets the database the rows come from apart; the unknown one's when unknown.
    virtual const TDatabaseTraits& Database() const = 0;
};

// Walks DataSet from its first record; the data set stays open and where the walk left it.
std::unique_ptr<TExportSource> DataSetSource(TDataSet& dataSet);
// Runs Sql on Connection and reads its result forward; raises the driver's failure.
std::unique_ptr<TExportSource> OdbcSource(TOdbcConnection& connection, const AnsiString& sql);
// "select * from " + Table on the engine's connection; raises when it is not connected.
// Table is spelt for a statement (quoted where a name needs it), never a name as it is.
std::unique_ptr<TExportSource> TableSource(TVeskADO& engine, const AnsiString& table);
std::unique_ptr<TExportSource> TableSource(TVeskBDE& engine, const AnsiString& table);
