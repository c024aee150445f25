#include "platform/ado/ADODB.h"

#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <algorithm>

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {}

TADOConnection::~TADOConnection()
{
    Destroying();
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(dataSets_))
        ds->SetConnection(nullptr);
    odbc_.Disconnect();
}

template <class F>
auto TADOConnection::Guard(F&& action) -> decltype(action())
{
    return RaiseAsDatabaseError<EADOError>(std::forward<F>(action));
}

void TADOConnection::SetConnectionString(const AnsiString& value)
{
    if (Connected())
        Close();
    connectionString_ = value;
    builtFrom_.reset();
}

void TADOConnection::SetConnectionString(const AnsiString& value, TConnectionProperties properties)
{
    SetConnectionString(value);
    builtFrom_ = std::move(properties);
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    // The data sets of a lost link let go of it before it opens anew.
    Close();
    AnsiString user, password;
    bool prompted = LoginPrompt && OnLogin;
    if (prompted) {
        ConnectionStringLogin(connectionString_, user, password);
        OnLogin(this, user, password);
    }
    const AnsiString* givenUser = prompted ? &user : nullptr;
    const AnsiString* givenPassword = prompted ? &password : nullptr;
    TOdbcTranslation odbc = builtFrom_ ? TranslateConnectionProperties(*builtFrom_, givenUser, givenPassword)
                                       : TranslateConnectionString(connectionString_, givenUser, givenPassword);
    if (odbc.databaseFile && !FileExists(*odbc.databaseFile))
        throw EADOError(Format(SDatabaseFileNotFound, odbc.databaseFile->c_str()));
    Guard([&] { odbc_.Connect(odbc.connectionString, ConnectionTimeout, odbc.secrets); });
    if (AfterConnect)
        AfterConnect(this);
}

void TADOConnection::Close()
{
    if (!Connected() && !Lost())
        return;
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(dataSets_))
        ds->Close();
    odbc_.Disconnect();
    if (AfterDisconnect)
        AfterDisconnect(this);
}

void TADOConnection::SetConnected(bool value)
{
    if (value)
        Open();
    else
        Close();
}

TOdbcConnection& TADOConnection::Odbc()
{
    if (!Connected())
        throw EADOError("Operation is not allowed when the object is closed");
    return odbc_;
}

int64_t TADOConnection::Execute(std::string_view commandText, TCommandType commandType, TExecuteOptions)
{
    AnsiString table;
    if (commandType == cmdTable || commandType == cmdTableDirect)
        table = "select * from " + AnsiString(commandText);
    std::string_view sql = table.empty() ? commandText : std::string_view(table);
    return Guard([&] {
        TOdbcStatement st(Odbc());
        st.SetQueryTimeout(CommandTimeout);
        st.ExecDirect(sql);
        return st.RunToEnd();
    });
}

void TADOConnection::OpenSchema(TSchemaInfo schema, TCustomADODataSet* dataSet)
{
    if (schema != siTables)
        throw EADOError("Object or provider is not capable of performing requested operation");
    auto rows = std::make_unique<std::vector<std::vector<AnsiString>>>();
    Guard([&] {
        for (const TCatalogTable& t : CatalogTables(Odbc()))
            rows->push_back({AnsiString(), t.schema, t.name, t.type});
    });
    dataSet->Close();
    dataSet->SetConnection(this);
    dataSet->schemaRows_ = std::move(rows);
    dataSet->Open();
}

std::vector<TCatalogTable> TADOConnection::ListedTables(bool systemTables)
{
    std::vector<TCatalogTable> tables = Guard([&] { return CatalogTables(Odbc()); });
    std::erase_if(tables, [&](const TCatalogTable& t) {
        return !(t.type == "TABLE" || t.type == "VIEW" || (systemTables && t.type == "SYSTEM TABLE"));
    });
    return tables;
}

void TADOConnection::GetTableNames(TStrings* list, bool systemTables)
{
    const std::vector<TCatalogTable> tables = ListedTables(systemTables);
    list->BeginUpdate();
    list->Clear();
    for (const TCatalogTable& t : tables)
        list->Add(t.QualifiedName());
    list->EndUpdate();
}

void TADOConnection::GetFieldNames(const AnsiString& tableName, TStrings* list)
{
    if (!Guard([&] { return ReadFieldNames(Odbc(), tableName, list); }))
        throw EADOError(Format("Table '%s' does not exist", tableName.c_str()));
}

void TADOConnection::GetFieldDefs(const AnsiString& tableName, TFieldDefs& defs)
{
    Guard([&] { ReadFieldDefs(Odbc(), tableName, defs); });
}

void TADOConnection::Attach(TCustomADODataSet* dataSet)
{
    dataSets_.push_back(dataSet);
    FreeNotification(dataSet);
}

void TADOConnection::Detach(TCustomADODataSet* dataSet)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
    RemoveFreeNotification(dataSet);
}

void TADOConnection::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove)
        dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), component), dataSets_.end());
}

int64_t TADOCommand::Execute() { return Execute(CommandText); }

int64_t TADOCommand::Execute(std::string_view text)
{
    if (!Connection)
        throw EADOError(SMissingConnection);
    TADOConnection* c = Connection;
    int saved = c->CommandTimeout;
    c->CommandTimeout = CommandTimeout;
    try {
        int64_t rows = c->Execute(text, CommandType, ExecuteOptions);
        c->CommandTimeout = saved;
        return rows;
    } catch (...) {
        c->CommandTimeout = saved;
        throw;
    }
}
