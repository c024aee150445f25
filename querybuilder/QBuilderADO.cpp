#include "querybuilder/QBuilderADO.h"

#include "platform/ado/ADODB.h"
#include "platform/system/Dialogs.h"
#include "querybuilder/QBuilderMessage.h"
#include "querybuilder/QBuilderTexts.h"

TOQBEngineADO::TOQBEngineADO(TComponent* owner) : TOQBEngine(owner), Query(new TADOQuery(this)) {}

void TOQBEngineADO::SetConnection(TADOConnection* connection)
{
    if (connection_ == connection)
        return;
    if (connection_)
        connection_->RemoveFreeNotification(this);
    connection_ = connection;
    Query->SetConnection(connection);
    if (connection_)
        connection_->FreeNotification(this);
}

void TOQBEngineADO::Notification(TComponent* component, TOperation operation)
{
    TOQBEngine::Notification(component, operation);
    if (operation == opRemove && component == connection_) {
        connection_ = nullptr;
        Query->SetConnection(nullptr);
    }
}

void TOQBEngineADO::SetQuerySQL(const AnsiString& text) { Query->SQL().SetText(text); }

void TOQBEngineADO::ReadTableList()
{
    TableList.Clear();
    TableNames.clear();
    if (!connection_)
        return;
    for (const TCatalogTable& table : connection_->ListedTables(ShowSystemTables)) {
        TableList.Add(table.QualifiedName());
        TableNames.push_back({table.schema, table.name});
    }
}

void TOQBEngineADO::ReadFieldList(const AnsiString& tableName)
{
    FieldList.Clear();
    if (!connection_)
        return;
    connection_->GetFieldNames(TableSpelling(tableName), &FieldList);
    FieldList.Insert(0, "*");
}

std::optional<TIdentifierRules> TOQBEngineADO::NameRules() const
{
    if (!connection_ || !connection_->Connected())
        return std::nullopt;
    return connection_->Odbc().IdentifierRules();
}

void TOQBEngineADO::ClearQuerySQL() { Query->SQL().Clear(); }

TDataSet* TOQBEngineADO::ResultQuery() { return Query; }

void TOQBEngineADO::OpenResultQuery() { Query->Open(); }

void TOQBEngineADO::CloseResultQuery() { Query->Close(); }

void TOQBEngineADO::SaveResultQueryData()
{
    if (const auto answer = AskResultFile(*Query, "XML files (*.xml)|*.xml"))
        Query->SaveToFile(answer->FileName, pfXML);
}
