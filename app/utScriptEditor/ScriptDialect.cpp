#include "app/utScriptEditor/ScriptDialect.h"

#include "platform/ado/AdoProviders.h"

std::optional<TSQLDialect> DialectOfDBType(const AnsiString& DBType)
{
    const TDatabaseKindRow* row = DBTypeKindRow(DBType);
    return row && row->DBType == DBType ? row->Dialect : std::nullopt;
}

AnsiString TemplateFileOfDBType(const AnsiString& DBType)
{
    const TDatabaseKindRow* row = DBTypeKindRow(DBType);
    return row && row->Templates ? "Vesk-" + row->DBType + ".ctpl" : AnsiString();
}
