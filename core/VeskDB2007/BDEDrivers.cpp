#include "core/VeskDB2007/BDEDrivers.h"

#include "platform/text/AnsiStrings.h"

DatabaseKind DriverKind(std::string_view Driver) { return KindOf(BDEDriverKindRow(Driver)); }

void SetAliasParams(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database, const AnsiString& User,
                    const AnsiString& Password, TStrings& Params)
{
    Params.Clear();
    switch (Kind) {
    case DatabaseKind::MSSQL:
    case DatabaseKind::Oracle:
    case DatabaseKind::MySQL:
        Params.Add("SERVER NAME=" + Server);
        Params.Add("USER NAME=" + User);
        Params.Add("PASSWORD=" + Password);
        Params.Add("DataBase Name=" + Database);
        break;
    case DatabaseKind::Access:
        Params.Add("USER NAME=" + User);
        Params.Add("DataBase Name= " + Database);
        break;
    case DatabaseKind::Standard:
        Params.Add("Path=" + Database);
        break;
    default:
        if (!Trim(User).empty())
            Params.Add("USER NAME=" + User);
        if (!Trim(Password).empty())
            Params.Add("PASSWORD=" + Password);
        break;
    }
}
