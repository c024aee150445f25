// The database kinds the system knows, written once: for each kind its code byte, the OLE
// DB provider names, the connection dialog's type text and cursor, the BDE driver names,
// and the ODBC driver with the ODBC keywords taken from ADO properties. The engines, the
// connection dialog and the BDE classes all read this one table; the core names the codes
// (DatabaseKind), which the platform may not include.
//
// ADO connection strings are translated to ODBC here. "Extended Properties" and, for the
// ODBC provider (MSDASQL), every property that is not an OLE DB one pass through as ODBC
// keywords. Every value is quoted on the way, so no value can add a property. Text always
// crosses the driver as Unicode, so a "CHARSET=" keyword (the engines write "big5", the
// system's 8-bit code page) never reaches a driver that would narrow the server's text.
//
// The translation can be extended by a file "VeskProviders.ini" in the working folder: one
// section per provider, "Driver=" the ODBC driver's name, then "ODBCKEYWORD=ADO property"
// lines; a section of a known provider replaces its built-in translation. A keyword that
// holds ";", "=" or a brace would split the driver's string, so a connection through its
// section is refused with an error that names it.
//   [MSDAORA.1]
//   Driver=Oracle 19 ODBC driver
//   DBQ=Data Source
//   UID=User ID
//   PWD=Password
#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/SqlDialects.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

VESK_DECLARE_EXCEPTION(EADOError, EDatabaseError)

inline constexpr const char* SProviderNotFound = "Provider cannot be found. It may not be properly installed";
// A file database is opened only when its file exists: the driver would make an empty one.
inline constexpr const char* SDatabaseFileNotFound = "Could not find file '%s'.";
inline constexpr const char* ProviderFileName = "VeskProviders.ini";
inline constexpr const char* SInvalidProviderKeyword = "The ODBC keyword \"%s\" of [%s] in %s is not valid";
// ADO's provider when a string names none.
inline constexpr const char* DefaultProvider = "MSDASQL.1";

struct TOdbcMapping {
    // "Oracle*": the first registered driver whose name holds "Oracle"; empty: the link
    // names its DSN or driver itself (the ODBC provider).
    AnsiString Driver;
    std::vector<std::pair<AnsiString, std::vector<AnsiString>>> Keywords;  // ODBC keyword <- ADO properties
    TConnectionProperties Fixed;                                           // keywords the driver always gets
};

struct TDatabaseKindRow {
    uint8_t Kind;                         // the code callers and settings keep
    std::vector<AnsiString> Providers;    // the name the engine writes first
    AnsiString NameHolds;                 // any provider or BDE driver name holding this is of the kind
    AnsiString DBType;                    // the connection dialog's type text
    uint8_t CursorSel;                    // the dialog's cursor: 0 server-side, 1 client-side
    bool UsesLocation;                    // the dialog passes the link's Location
    std::vector<AnsiString> BDEDrivers;   // BDE driver names of the kind
    TOdbcMapping Odbc;
    bool FileDatabase;                    // the data source names a database file
    std::optional<TSQLDialect> Dialect;   // the script pages' highlighting; none leaves it as it is
    bool Templates;                       // the script pages' completion file "Vesk-" + DBType + ".ctpl"
    int ExportTarget;                     // the connection dialog's export target that is this kind; -1 none
    const char* DbmsName;                 // its product (see DatabaseTraits): how exports to it spell values
    bool RefusalNamesNoServer;            // a refused connect's message names no server or port
    std::vector<AnsiString> TypingBDEDrivers;  // BDE drivers, not of the kind, that give its DBType
};

const std::vector<TDatabaseKindRow>& DatabaseKinds();
// Null for an unknown code.
const TDatabaseKindRow* DatabaseKindRow(uint8_t kind);
// Names compare without regard to case; exact names first, then the names that hold a
// kind's NameHolds. Null when none matches.
const TDatabaseKindRow* ProviderKindRow(std::string_view provider);
const TDatabaseKindRow* BDEDriverKindRow(std::string_view driver);
// The kind whose DBType a BDE driver gives, of the kind or only naming its type; null for none.
const TDatabaseKindRow* BDEDriverTypeRow(std::string_view driver);
// The kind whose connection dialog type is DBType, without regard to case; null for none.
const TDatabaseKindRow* DBTypeKindRow(std::string_view dbType);
// The kind the connection dialog's export target Target is; null for none.
const TDatabaseKindRow* ExportTargetKindRow(int target);
// The registered ODBC driver of a mapping; empty when none is registered.
AnsiString ResolveOdbcDriver(const TOdbcMapping& mapping);

struct TOdbcTranslation {
    AnsiString connectionString;     // for SQLDriverConnect
    std::vector<AnsiString> secrets;  // the passwords, masked in every error text
    AnsiString user, password;        // as given, for a login prompt to replace
    std::optional<AnsiString> databaseFile;  // a file database's file, which must exist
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

// The properties of a string for the ODBC provider that are ODBC keywords rather than OLE DB
// properties: what a DSN-less link names (DRIVER=, SERVER=, PORT= ...). Raises EADOError for
// a malformed string.
TConnectionProperties OdbcKeywordsOf(const AnsiString& adoString);

// The user and password that a connection string carries (for a login prompt to show).
void ConnectionStringLogin(const AnsiString& adoString, AnsiString& user, AnsiString& password);
