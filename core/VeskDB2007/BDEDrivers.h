// What the BDE engine derives from an alias's driver: the database kind, and the parameter
// lines it writes over the alias's own before opening.
#pragma once

#include "core/VeskDB2007/DatabaseKind.h"
#include "platform/text/Strings.h"

#include <string_view>

// The kind whose BDE driver names hold Driver (without regard to case): "MSSQL" or "SQL
// Server" 1; "ORACLE" or "Oracle ODBC Driver" 3; any name holding "MYSQL" 5; "MSACCESS" or
// "Microsoft Access Driver (*.mdb)" 2; "STANDARD" 7; anything else None.
DatabaseKind DriverKind(std::string_view Driver);

// Clears Params and adds the lines of Kind, values as given. A driver of no known kind gets
// only the user name and password that are not blank, so that the alias's own settings
// apply and a login typed into the dialog still reaches the driver.
void SetAliasParams(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database, const AnsiString& User,
                    const AnsiString& Password, TStrings& Params);
