// A data set whose rows come from an ODBC statement, fetched on open into the record store
// (whole, or in steps with the data set's fetch hook), and whose posted changes go back to
// the one table the rows come from: UPDATE, INSERT and DELETE statements with parameters,
// keyed on the table's primary key. Each result column is tied to the table column it reads
// as it is, as the driver describes it (or the statement, where the driver only repeats the
// labels); a column read through an expression is read-only, and a result whose rows are
// not single rows of one table (joins, UNION, GROUP BY, DISTINCT...) refuses every change. Without a key the row is the one table row that holds
// every original value exactly, written through the database's own row address (SQLite's
// rowid, PostgreSQL's ctid) where it has one; two rows holding the same values refuse the
// write. Each write runs in its own transaction and must touch exactly one row; otherwise
// it is rolled back and the record stays as it was.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/SelectShape.h"

#include <functional>

class TOdbcDataSet : public TDataSet {
public:
    explicit TOdbcDataSet(TComponent* owner = nullptr);
    ~TOdbcDataSet() override;
    // What sets the database the rows come from apart; the unknown one's without a connection.
    const TDatabaseTraits& DatabaseTraits();
    bool StampsHeldAsText() const override;

protected:
    // The open connection; raises when there is none.
    virtual TOdbcConnection& OdbcConnection() = 0;
    virtual AnsiString SelectSql() const = 0;
    // The table that edits go to; empty lets the result's columns or the SELECT name it.
    virtual AnsiString UpdateTableName() const { return {}; }
    virtual int QueryTimeout() const { return 0; }
    virtual bool ReadOnlyResult() const { return false; }
    virtual size_t FetchBlockRows() const { return 1024; }
    // Raises the subclass's own exception with the text of E.
    [[noreturn]] virtual void RaiseError(const AnsiString& message) const = 0;
    // Progress of the fetch: rows so far, answering whether to go on; and its end.
    virtual bool FetchProgress(size_t /*rows*/) { return true; }
    virtual void FetchComplete() {}

    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void InternalEdit() override;
    void InternalPost(size_t originalRow, size_t newRow) override;
    void InternalDelete(size_t row) override;
    bool GetCanModify() const override;

    // Runs Action, turning driver failures into the subclass's exception.
    template <class F>
    auto Guard(F&& action) const -> decltype(action());

private:
    struct Target;
    // Where a result column comes from: a table column by name, or the table's column at
    // a place ("*"); neither for an expression.
    struct Origin {
        AnsiString column;
        size_t place = SIZE_MAX;
        bool Tied() const { return !column.empty() || place != SIZE_MAX; }
    };
    void Fetch(bool describe);
    void TieColumns(const AnsiString& sql);
    void TieToStatement(const TSelectShape& shape);
    Target& ResolveTarget();
    // " WHERE ..." naming the stored Row, or a refusal when no single row of the table holds it.
    void AddRowCondition(AnsiString& sql, std::vector<TOdbcParam>& params, size_t row);
    void AddValueCondition(AnsiString& sql, std::vector<TOdbcParam>& params, size_t row,
                           const std::vector<size_t>& fields, bool bytewise = false) const;
    // Runs Sql (with the condition for Row, unless SIZE_MAX) in a transaction of its own,
    // kept only when it touched exactly one row.
    void ExecuteWrite(AnsiString sql, std::vector<TOdbcParam> params, size_t row,
                      const std::function<void(TOdbcStatement&)>& read = {});
    void FillIdentity(size_t row);
    void StoreReturned(TOdbcStatement& st, size_t row, const std::vector<size_t>& fields);
    TOdbcParam ParamOf(size_t row, size_t column) const;
    // SQLite's storage classes the value of Column in Row may have, for typeof() IN (...).
    AnsiString StorageClassesOf(size_t row, size_t column) const;
    AnsiString Quote(const AnsiString& identifier) const;

    std::vector<TOdbcColumn> columns_;
    std::vector<Origin> origins_;
    // The table the tied columns read: as the driver names it, or as the statement writes it.
    AnsiString originCatalog_, originSchema_, originTable_, writtenTable_;
    AnsiString refusal_;  // why the rows cannot be changed at all; empty when they can
    std::unique_ptr<Target> target_;
};

// Index definitions of a table on an open connection (ADO and BDE tables).
class TIndexDefs;
void ReadIndexDefs(TOdbcConnection& connection, const AnsiString& tableName, TIndexDefs& defs);
// Field definitions of a table from the catalog, without reading the table (ADO and BDE).
void ReadFieldDefs(TOdbcConnection& connection, const AnsiString& tableName, TFieldDefs& defs);

template <class F>
auto TOdbcDataSet::Guard(F&& action) const -> decltype(action())
{
    try {
        return action();
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        RaiseError(e.Message());
    }
    __builtin_unreachable();  // RaiseError always throws
}
