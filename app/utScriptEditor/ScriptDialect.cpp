#include "app/utScriptEditor/ScriptDialect.h"

#include "platform/text/AnsiStrings.h"

#include <string_view>
#include <utility>

namespace {

// Exact names: "ORACLE.OLEDB" shares Oracle's dialect but has no templates of its own.
constexpr std::pair<std::string_view, TSQLDialect> Dialects[] = {
    {"ORACLE", sqlOracle},     {"ORACLE.OLEDB", sqlOracle}, {"MSSQL", sqlMSSQL2K},
    {"MSACCESS", sqlStandard}, {"MYSQL", sqlMySQL},         {"OLDBODBC", sqlStandard},
};

constexpr std::string_view TemplateTypes[] = {"ORACLE", "MSSQL", "MYSQL", "MSACCESS"};

}  // namespace

std::optional<TSQLDialect> DialectOfDBType(const AnsiString& DBType)
{
    for (const auto& [name, dialect] : Dialects)
        if (DBType == name)
            return dialect;
    return std::nullopt;
}

AnsiString TemplateFileOfDBType(const AnsiString& DBType)
{
    for (std::string_view type : TemplateTypes)
        if (SameText(DBType, type))
            return "Vesk-" + AnsiString(type) + ".ctpl";
    return {};
}
