// TOQBEngineADO: the query builder over an open ADO connection that the caller hands in.
// The engine never asks for a database; its tables are the connection's, and a result is
// saved as the data-access library's XML.
#pragma once

#include "querybuilder/QBuilderEngine.h"

class TADOConnection;
class TADOQuery;

class TOQBEngineADO : public TOQBEngine {
public:
    explicit TOQBEngineADO(TComponent* owner = nullptr);

    // The published DatabaseName of this engine is a connection; the base's name string
    // stays empty, so query files and captions carry no name.
    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);

    void SetQuerySQL(const AnsiString& text) override;
    void ReadTableList() override;
    void ReadFieldList(const AnsiString& tableName) override;
    bool SelectDatabase() override { return true; }
    std::optional<TIdentifierRules> NameRules() const override;
    void ClearQuerySQL() override;
    TDataSet* ResultQuery() override;
    void OpenResultQuery() override;
    void CloseResultQuery() override;
    void SaveResultQueryData() override;

    TADOQuery* Query;  // owned by the engine

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TADOConnection* connection_ = nullptr;
};
