#include "app/utDBSource/ConnectionTypes.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/text/AnsiStrings.h"

namespace {

// The kind an ADO provider connects to; null for one the engine has no provider of.
const TDatabaseKindRow* ProviderKind(const AnsiString& Provider)
{
    const TDatabaseKindRow* row = ProviderKindRow(Provider);
    return row && !row->Providers.empty() ? row : nullptr;
}

}  // namespace

AnsiString ProviderDBType(const AnsiString& Provider)
{
    const TDatabaseKindRow* row = ProviderKind(Provider);
    return row ? row->DBType : AnsiString();
}

std::optional<TADOLinkKind> ADOLinkKind(const AnsiString& DBType)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        if (!row.Providers.empty() && !DBType.empty() && row.DBType == DBType)
            return TADOLinkKind{KindOf(&row), row.CursorSel, row.UsesLocation};
    return std::nullopt;
}

AnsiString BDEDriverDBType(const AnsiString& Driver, const AnsiString& Current)
{
    if (const TDatabaseKindRow* row = BDEDriverTypeRow(Driver))
        return row->DBType;
    return Current;
}

AnsiString ParseADOConnectString(const AnsiString& ConnectString, TDBLink& Link, AnsiString* Fault)
{
    Link.Server.clear();
    Link.Database.clear();
    Link.User.clear();
    Link.Password.clear();
    Link.Location.clear();
    Link.Port = 0;
    TConnectionProperties pieces;
    try {
        pieces = ParseConnectionString(ConnectString);
    } catch (const std::exception& e) {
        // A string the user cannot have meant names no provider: nothing is connected.
        if (Fault)
            *Fault = e.what();
        return AnsiString();
    }
    const TDatabaseKindRow* kind = pieces.empty() ? nullptr : ProviderKind(DefaultProvider);
    for (const TConnectionProperty& piece : pieces) {
        const AnsiString key = Trim(piece.name);
        const AnsiString& value = piece.value;
        if (SameText(key, "Provider"))
            kind = ProviderKind(Trim(value));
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
    }
    // The data source of a file database is the database itself.
    if (kind && kind->FileDatabase)
        Link.Database = Link.Server;
    return kind ? kind->DBType : AnsiString();
}
