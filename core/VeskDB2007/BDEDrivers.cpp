#include "core/VeskDB2007/BDEDrivers.h"

#include "platform/text/AnsiStrings.h"

DatabaseKind DriverKind(std::string_view Driver)
{
    if (SameText(Driver, "MSSQL") || SameText(Driver, "SQL Server"))
        return dkMSSQL;
    if (SameText(Driver, "ORACLE") || SameText(Driver, "Oracle ODBC Driver"))
        return dkOracle;
    if (FindAnsi(UpperCase(Driver), "MYSQL") != AnsiString::npos)
        return dkMySQL;
    if (SameText(Driver, "MSACCESS") || SameText(Driver, "Microsoft Access Driver (*.mdb)"))
        return dkAccess;
    if (SameText(Driver, "STANDARD"))
        return dkStandard;
    return dkNone;
}

void SetAliasParams(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database, const AnsiString& User,
                    const AnsiString& Password, TStrings& Params)
{
    Params.Clear();
    switch (Kind) {
    case dkMSSQL:
    case dkOracle:
    case dkMySQL:
        Params.Add("SERVER NAME=" + Server);
        Params.Add("USER NAME=" + User);
        Params.Add("PASSWORD=" + Password);
        Params.Add("DataBase Name=" + Database);
        break;
    case dkAccess:
        Params.Add("USER NAME=" + User);
        Params.Add("DataBase Name= " + Database);
        break;
    case dkStandard:
        Params.Add("Path=" + Database);
        break;
    default:
        break;
    }
}
