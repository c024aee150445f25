#include "platform/ado/ADODB.h"

#include "platform/odbc/OdbcCatalog.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

TCustomADODataSet::TCustomADODataSet(TComponent* owner) : TOdbcDataSet(owner) {}

TCustomADODataSet::~TCustomADODataSet()
{
    Destroying();
    Close();
    SetConnection(nullptr);
}

void TCustomADODataSet::SetConnection(TADOConnection* connection)
{
    if (connection_ == connection)
        return;
    if (Active())
        Close();
    if (connection_)
        connection_->Detach(this);
    connection_ = connection;
    if (connection_)
        connection_->Attach(this);
}

void TCustomADODataSet::Notification(TComponent* component, TOperation operation)
{
    TOdbcDataSet::Notification(component, operation);
    if (operation == opRemove && component == connection_) {
        Close();
        connection_ = nullptr;
    }
}

TOdbcConnection& TCustomADODataSet::OdbcConnection()
{
    if (!connection_)
        throw EADOError(SMissingConnection);
    if (!connection_->Connected())
        connection_->Open();
    return connection_->Odbc();
}

AnsiString TCustomADODataSet::SelectSql() const
{
    if (CommandType == cmdTable || CommandType == cmdTableDirect)
        return "select * from " + commandText_;
    return commandText_;
}

AnsiString TCustomADODataSet::UpdateTableName() const
{
    return CommandType == cmdTable || CommandType == cmdTableDirect ? commandText_ : AnsiString();
}

bool TCustomADODataSet::ReadOnlyResult() const
{
    return showsSchema_ || LockType == ltReadOnly || CursorType == ctOpenForwardOnly;
}

// The client cursor fetches the whole result on open; CacheSize only sets how many rows
// travel per block, with a floor that keeps a million-row result to a few thousand fetches.
size_t TCustomADODataSet::FetchBlockRows() const { return size_t(std::max(CacheSize, 512)); }

void TCustomADODataSet::RaiseError(const AnsiString& message) const { throw EADOError(message); }

bool TCustomADODataSet::FetchProgress(size_t rows)
{
    TEventStatus status = esOK;
    if (OnFetchProgress)
        OnFetchProgress(this, int(rows), int(rows), status);
    return status != esCancel;
}

void TCustomADODataSet::FetchComplete()
{
    if (OnFetchComplete) {
        TEventStatus status = esOK;
        OnFetchComplete(this, nullptr, status);
    }
}

void TCustomADODataSet::InternalOpen()
{
    showsSchema_ = schemaRows_ != nullptr;
    if (!showsSchema_) {
        TOdbcDataSet::InternalOpen();
        return;
    }
    FieldDefs.Clear();
    for (const char* name : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"})
        FieldDefs.Add(name, ftWideString, 128);
    CreateFields();
    TRecordStore& store = MutableStore();
    for (const std::vector<AnsiString>& values : *schemaRows_) {
        size_t row = store.AddRow();
        for (size_t c = 0; c < values.size(); ++c)
            if (!values[c].empty())
                store.SetWideText(row, c, AnsiToWide(values[c]));
        AppendStoredRow(row);
    }
    schemaRows_.reset();
}

void TCustomADODataSet::InternalClose()
{
    showsSchema_ = false;
    TOdbcDataSet::InternalClose();
}

TADOQuery::TADOQuery(TComponent* owner) : TCustomADODataSet(owner) {}

int64_t TADOQuery::ExecSQL()
{
    if (!Connection())
        throw EADOError(SMissingConnection);
    return Connection()->Execute(sql_.Text());
}

TADOTable::TADOTable(TComponent* owner) : TCustomADODataSet(owner) {}

void TADOTable::SetTableName(const AnsiString& name)
{
    if (tableName_ == name)
        return;
    if (Active())
        Close();
    tableName_ = name;
    indexDefs_.Clear();
    indexDefs_.Updated = false;
}

TIndexDefs& TADOTable::IndexDefs()
{
    if (!indexDefs_.Updated)
        Guard([&] { ReadIndexDefs(OdbcConnection(), tableName_, indexDefs_); });
    return indexDefs_;
}

void TADOTable::GetIndexNames(TStrings* list)
{
    indexDefs_.Updated = false;  // a fresh look: indexes may have come or gone
    IndexDefs().GetItemNames(list);
}

void TADOTable::GetFieldNames(TStrings* list)
{
    if (!Connection())
        throw EADOError(SMissingConnection);
    if (!Connection()->Connected())
        Connection()->Open();
    Connection()->GetFieldNames(tableName_, list);
}
