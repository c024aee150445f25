// The ADO classes over ODBC: a connection that keeps its ADO connection string as given and
// connects through the provider table, commands, and data sets. Every data set is a static
// client-side buffer fetched whole on open; with an optimistic (or pessimistic) lock type it
// is editable and writes its changes back to its table.
#pragma once

#include "platform/ado/AdoProviders.h"
#include "platform/data/IndexDefs.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcDataSet.h"

#include <memory>
#include <optional>
#include <string_view>

enum TCursorLocation { clUseServer, clUseClient };
enum TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
enum TADOLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
enum TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };
enum TObjectState { stClosed, stOpen, stConnecting, stExecuting, stFetching };
enum TConnectOption { coConnectUnspecified, coAsyncConnect };
enum TExecuteOption : unsigned { eoAsyncExecute = 1, eoAsyncFetch = 2, eoAsyncFetchNonBlocking = 4, eoExecuteNoRecords = 8 };
using TExecuteOptions = unsigned;
enum TSchemaInfo { siTables, siColumns, siIndexes, siPrimaryKeys };
enum TEventStatus { esOK, esErrorsOccured, esCantDeny, esCancel, esUnwantedEvent };
enum TPersistFormat { pfADTG, pfXML };

class TCustomADODataSet;

// Asks for the user name and password before connecting, when LoginPrompt is on.
using TLoginEvent = TMethodPtr<void(TObject* Sender, AnsiString& UserName, AnsiString& Password)>;

class TADOConnection : public TComponent {
public:
    explicit TADOConnection(TComponent* owner = nullptr);
    ~TADOConnection() override;

    const AnsiString& ConnectionString() const { return connectionString_; }
    void SetConnectionString(const AnsiString& value);
    // The string as its builder wrote it, with the properties it was built from; opening
    // translates those, so that no value in the string can add a property.
    void SetConnectionString(const AnsiString& value, TConnectionProperties properties);
    bool LoginPrompt = true;
    int CommandTimeout = 30;
    int ConnectionTimeout = 15;
    TConnectOption ConnectOptions = coConnectUnspecified;
    TCursorLocation CursorLocation = clUseClient;

    void Open();
    void Close();
    bool Connected() const { return odbc_.Connected(); }
    // The server dropped the open link; Open connects again.
    bool Lost() const { return odbc_.Lost(); }
    void SetConnected(bool value);
    TObjectState State() const { return Connected() ? stOpen : stClosed; }

    // Runs one statement; answers the rows it touched (-1 when unknown). A result set the
    // statement may produce is dropped. The text is not copied.
    int64_t Execute(std::string_view commandText, TCommandType commandType = cmdText, TExecuteOptions options = 0);
    // siTables: rows TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE.
    void OpenSchema(TSchemaInfo schema, TCustomADODataSet* dataSet);
    void GetTableNames(TStrings* list, bool systemTables = false);
    // The tables and views that GetTableNames names, each with its schema and name apart.
    std::vector<TCatalogTable> ListedTables(bool systemTables = false);
    void GetFieldNames(const AnsiString& tableName, TStrings* list);
    // The table's field definitions from the catalog; the table is not read.
    void GetFieldDefs(const AnsiString& tableName, TFieldDefs& defs);

    TLoginEvent OnLogin;
    TNotifyEvent AfterConnect, AfterDisconnect;

    TOdbcConnection& Odbc();  // raises EADOError when closed
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomADODataSet;
    void Attach(TCustomADODataSet* dataSet);
    void Detach(TCustomADODataSet* dataSet);
    template <class F>
    auto Guard(F&& action) -> decltype(action());

    AnsiString connectionString_;
    std::optional<TConnectionProperties> builtFrom_;
    TOdbcConnection odbc_;
    std::vector<TCustomADODataSet*> dataSets_;
};

using TFetchProgressEvent = TMethodPtr<void(TDataSet* DataSet, int Progress, int MaxProgress, TEventStatus& EventStatus)>;
using TFetchCompleteEvent = TMethodPtr<void(TDataSet* DataSet, const EADOError* Error, TEventStatus& EventStatus)>;

class TCustomADODataSet : public TOdbcDataSet {
public:
    explicit TCustomADODataSet(TComponent* owner = nullptr);
    ~TCustomADODataSet() override;

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);
    TCommandType CommandType = cmdText;
    const AnsiString& CommandText() const { return commandText_; }
    void SetCommandText(const AnsiString& text) { commandText_ = text; }
    int CacheSize = 1;
    TCursorLocation CursorLocation = clUseClient;
    TCursorType CursorType = ctKeyset;
    TADOLockType LockType = ltOptimistic;
    int CommandTimeout = 30;

    // XML of the rows: the fields with their kinds, then one row element per record; text
    // escaped, NULL marked by a missing attribute.
    void SaveToFile(const AnsiString& fileName, TPersistFormat format = pfXML);

    TFetchProgressEvent OnFetchProgress;
    TFetchCompleteEvent OnFetchComplete;

    void Notification(TComponent* component, TOperation operation) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    TOdbcConnection& OdbcConnection() override;
    AnsiString SelectSql() const override;
    AnsiString UpdateTableName() const override;
    int QueryTimeout() const override { return CommandTimeout; }
    bool ReadOnlyResult() const override;
    size_t FetchBlockRows() const override;
    [[noreturn]] void RaiseError(const AnsiString& message) const override;
    bool FetchProgress(size_t rows) override;
    void FetchComplete() override;

    AnsiString commandText_;

private:
    friend class TADOConnection;
    TADOConnection* connection_ = nullptr;
    // Rows of a schema list (OpenSchema) that the next open shows instead of a query.
    std::unique_ptr<std::vector<std::vector<AnsiString>>> schemaRows_;
    bool showsSchema_ = false;
};

class TADODataSet : public TCustomADODataSet {
public:
    using TCustomADODataSet::TCustomADODataSet;
};

class TADOQuery : public TCustomADODataSet {
public:
    explicit TADOQuery(TComponent* owner = nullptr);
    TStringList& SQL() { return sql_; }
    // Runs the statement without a result; answers the rows it touched.
    int64_t ExecSQL();

protected:
    AnsiString SelectSql() const override { return sql_.Text(); }

private:
    TStringList sql_;
};

class TADOTable : public TCustomADODataSet {
public:
    explicit TADOTable(TComponent* owner = nullptr);
    const AnsiString& TableName() const { return tableName_; }
    void SetTableName(const AnsiString& name);
    bool TableDirect = false;
    bool ReadOnly = false;

    // The table's indexes, read from the database when first asked (and after the table
    // name or the connection changed).
    TIndexDefs& IndexDefs();
    void GetIndexNames(TStrings* list);
    // The table's column names from the catalog (the table need not be open).
    void GetFieldNames(TStrings* list);

protected:
    AnsiString SelectSql() const override { return "select * from " + tableName_; }
    AnsiString UpdateTableName() const override { return tableName_; }
    bool ReadOnlyResult() const override { return ReadOnly || TCustomADODataSet::ReadOnlyResult(); }

private:
    AnsiString tableName_;
    TIndexDefs indexDefs_;
};

class TADOCommand : public TComponent {
public:
    explicit TADOCommand(TComponent* owner = nullptr) : TComponent(owner) {}
    TADOConnection* Connection = nullptr;
    TCommandType CommandType = cmdText;
    AnsiString CommandText;
    TExecuteOptions ExecuteOptions = 0;
    int CommandTimeout = 30;
    int64_t Execute();
    // Runs Text as the command's text, for a statement too long to be copied into CommandText.
    int64_t Execute(std::string_view text);
};
