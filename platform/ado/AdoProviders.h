// ADO connection strings translated to ODBC. Each OLE DB provider maps to an ODBC driver and
// a list of ODBC keywords taken from ADO properties; "Extended Properties" and, for the ODBC
// provider (MSDASQL), every property that is not an OLE DB one pass through as ODBC
// keywords. Every value is quoted on the way, so no value can add a property.
//
// The table can be extended by a file "VeskProviders.ini" in the working folder: one
// section per provider, "Driver=" the ODBC driver's name, then "ODBCKEYWORD=ADO property"
// lines; a section of a known provider replaces its built-in mapping.
//   [MSDAORA.1]
//   Driver=Oracle 19 ODBC driver
//   DBQ=Data Source
//   UID=User ID
//   PWD=Password
#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/odbc/ConnectionString.h"

#include <vector>

VESK_DECLARE_EXCEPTION(EADOError, EDatabaseError)

inline constexpr const char* SProviderNotFound = "Provider cannot be found. It may not be properly installed";
inline constexpr const char* ProviderFileName = "VeskProviders.ini";

struct TOdbcTranslation {
    AnsiString connectionString;     // for SQLDriverConnect
    std::vector<AnsiString> secrets;  // the passwords, masked in every error text
    AnsiString user, password;        // as given, for a login prompt to replace
};

// Raises EADOError for an unknown provider, a provider without a registered driver, or a
// malformed string. User and Password, when not empty, replace the string's own.
TOdbcTranslation TranslateConnectionString(const AnsiString& adoString, const AnsiString* user = nullptr,
                                           const AnsiString* password = nullptr);
// The same from the properties that a string was built from. A builder that joins values
// into a string without quoting them (as the engines' connection strings are defined) hands
// these over, so that a value holding ";" or a quote keeps its meaning.
TOdbcTranslation TranslateConnectionProperties(TConnectionProperties ado, const AnsiString* user = nullptr,
                                               const AnsiString* password = nullptr);

// The user and password that a connection string carries (for a login prompt to show).
void ConnectionStringLogin(const AnsiString& adoString, AnsiString& user, AnsiString& password);
