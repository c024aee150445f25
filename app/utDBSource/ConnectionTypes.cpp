#include "app/utDBSource/ConnectionTypes.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/text/AnsiStrings.h"

namespace {

struct TProviderType {
    const char* Provider;
    const char* DBType;
};

// Exact names, in the order they are tried; any provider naming MySQL comes after them.
constexpr TProviderType ExactProviders[] = {
    {"SQLOLEDB.1", "MSSQL"},
    {"Microsoft.Jet.OLEDB.3.51", "MSACCESS"},
    {"Microsoft.Jet.OLEDB.4.0", "MSACCESS"},
    {"OraOLEDB.Oracle.1", "ORACLE.OLEDB"},
};

}  // namespace

AnsiString ProviderDBType(const AnsiString& Provider)
{
    for (const TProviderType& p : ExactProviders)
        if (SameText(Provider, p.Provider))
            return p.DBType;
    if (UpperCase(Provider).find("MYSQL") != AnsiString::npos)
        return "MYSQL";
    if (SameText(Provider, "MSDAORA.1"))
        return "ORACLE";
    if (SameText(Provider, "MSDASQL.1"))
        return "OLDBODBC";
    return {};
}

std::optional<TADOLinkKind> ADOLinkKind(const AnsiString& DBType)
{
    if (DBType == "MSSQL")
        return TADOLinkKind{dkMSSQL, 1};
    if (DBType == "MSACCESS")
        return TADOLinkKind{dkAccess, 1};
    if (DBType == "ORACLE")
        return TADOLinkKind{dkOracle, 0};
    if (DBType == "ORACLE.OLEDB")
        return TADOLinkKind{dkOracleOLEDB, 0};
    if (DBType == "MYSQL")
        return TADOLinkKind{dkMySQL, 1};
    if (DBType == "OLDBODBC")
        return TADOLinkKind{dkODBC, 1};
    return std::nullopt;
}

AnsiString BDEDriverDBType(const AnsiString& Driver, const AnsiString& Current)
{
    if (SameText(Driver, "MSSQL") || SameText(Driver, "SQL Server"))
        return "MSSQL";
    if (SameText(Driver, "ORACLE") || SameText(Driver, "Oracle ODBC Driver"))
        return "ORACLE";
    if (SameText(Driver, "MSACCESS") || SameText(Driver, "Microsoft Access Driver (*.mdb)"))
        return "MSACCESS";
    if (UpperCase(Driver).find("MYSQL") != AnsiString::npos)
        return "MYSQL";
    if (SameText(Driver, "PARADOX"))
        return "PARADOX";
    return Current;
}

AnsiString ParseADOConnectString(const AnsiString& ConnectString, TDBLink& Link)
{
    AnsiString type;
    Link.Server.clear();
    Link.Database.clear();
    Link.User.clear();
    Link.Password.clear();
    Link.Location.clear();
    Link.Port = 0;
    TConnectionProperties pieces;
    try {
        pieces = ParseConnectionString(ConnectString);
    } catch (const std::exception&) {
        // A string the user cannot have meant names no provider: nothing is connected.
        return type;
    }
    for (const TConnectionProperty& piece : pieces) {
        const AnsiString key = Trim(piece.name);
        const AnsiString& value = piece.value;
        if (SameText(key, "Provider"))
            type = ProviderDBType(Trim(value));
        else if (SameText(key, "Data Source"))
            Link.Server = Trim(value);
        else if (SameText(key, "Initial Catalog"))
            Link.Database = Trim(value);
        else if (SameText(key, "User ID"))
            Link.User = Trim(value);
        else if (SameText(key, "Password"))
            Link.Password = value;
        else if (SameText(key, "Location"))
            Link.Location = Trim(value);
        else if (SameText(key, "Port"))
            Link.Port = StrToIntDef(Trim(value), 0);
        if (type == "MSACCESS")
            Link.Database = Link.Server;
    }
    return type;
}
