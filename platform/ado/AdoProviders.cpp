#include "platform/ado/AdoProviders.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

const TOdbcMapping ServerLogin = {
    {}, {{"SERVER", {"Data Source"}}, {"DATABASE", {"Initial Catalog"}}, {"UID", {"User ID"}}, {"PWD", {"Password"}}}, {}};
const TOdbcMapping OracleLogin = {"Oracle*", {{"DBQ", {"Data Source"}}, {"UID", {"User ID"}}, {"PWD", {"Password"}}}, {}};

TOdbcMapping WithDriver(TOdbcMapping mapping, const char* driver)
{
    mapping.Driver = driver;
    return mapping;
}

}  // namespace

const std::vector<TDatabaseKindRow>& DatabaseKinds()
{
    // kind, providers, name holds, type, cursor, location, BDE drivers, ODBC, file database,
    // dialect, templates, export target, product, refusal without server, typing BDE drivers
    static const std::vector<TDatabaseKindRow> table = {
        {1, {"SQLOLEDB.1"}, "", "MSSQL", 1, false, {"MSSQL", "SQL Server"}, WithDriver(ServerLogin, "FreeTDS"), false,
         sqlMSSQL2K, true, 1, "Microsoft SQL Server", false, {}},
        // Step by step: the SQLite driver otherwise copies a whole result into memory first.
        {2, {"Microsoft.Jet.OLEDB.4.0", "Microsoft.Jet.OLEDB.3.51"}, "", "MSACCESS", 1, false,
         {"MSACCESS", "Microsoft Access Driver (*.mdb)"}, {"SQLite3", {{"DATABASE", {"Data Source"}}}, {{"STEPAPI", "1"}}},
         true, sqlStandard, true, -1, "SQLite", false, {}},
        {3, {"MSDAORA.1"}, "", "ORACLE", 0, false, {"ORACLE", "Oracle ODBC Driver"}, OracleLogin, false, sqlOracle,
         true, 0, "Oracle", false, {}},
        // Oracle's own provider shares its dialect but has no templates of its own.
        {4, {"OraOLEDB.Oracle.1"}, "", "ORACLE.OLEDB", 0, false, {}, OracleLogin, false, sqlOracle, false, -1,
         "Oracle", false, {}},
        // Its driver says only "(111)" or "(115)" when the server refuses.
        {5, {"MySQLProv"}, "MYSQL", "MYSQL", 1, true, {},
         {"MariaDB Unicode",
          {{"SERVER", {"Data Source"}}, {"PORT", {"Port"}}, {"DATABASE", {"Location", "Initial Catalog"}},
           {"UID", {"User ID"}}, {"PWD", {"Password"}}},
          {}},
         false, sqlMySQL, true, 2, "MariaDB", true, {}},
        {6, {DefaultProvider}, "", "OLDBODBC", 1, true, {}, {}, false, sqlStandard, false, -1, "", false, {}},
        // The standard file tables: a folder whose tables one SQLite file holds (the BDE's own).
        // They are Paradox tables to the editor's dialect and the completion templates.
        {7, {}, "", "PARADOX", 1, false, {"STANDARD"}, {"SQLite3", {}, {{"STEPAPI", "1"}}}, false, std::nullopt, false,
         -1, "SQLite", false, {"PARADOX"}},
    };
    return table;
}

const TDatabaseKindRow* DatabaseKindRow(uint8_t kind)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

static const TDatabaseKindRow* KindByName(std::string_view name, std::vector<AnsiString> TDatabaseKindRow::*names)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        for (const AnsiString& n : row.*names)
            if (SameText(name, n))
                return &row;
    AnsiString upper = UpperCase(name);
    for (const TDatabaseKindRow& row : DatabaseKinds())
        if (!row.NameHolds.empty() && FindAnsi(upper, row.NameHolds) != AnsiString::npos)
            return &row;
    return nullptr;
}

const TDatabaseKindRow* ProviderKindRow(std::string_view provider)
{
    return KindByName(provider, &TDatabaseKindRow::Providers);
}

const TDatabaseKindRow* BDEDriverKindRow(std::string_view driver)
{
    return KindByName(driver, &TDatabaseKindRow::BDEDrivers);
}

const TDatabaseKindRow* BDEDriverTypeRow(std::string_view driver)
{
    if (const TDatabaseKindRow* row = BDEDriverKindRow(driver); row && !row->DBType.empty())
        return row;
    return KindByName(driver, &TDatabaseKindRow::TypingBDEDrivers);
}

const TDatabaseKindRow* DBTypeKindRow(std::string_view dbType)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        if (SameText(row.DBType, dbType))
            return &row;
    return nullptr;
}

const TDatabaseKindRow* ExportTargetKindRow(int target)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        if (target >= 0 && row.ExportTarget == target)
            return &row;
    return nullptr;
}

AnsiString ResolveOdbcDriver(const TOdbcMapping& mapping)
{
    const AnsiString& driver = mapping.Driver;
    if (driver.empty() || driver.back() != '*')
        return driver;
    return FindOdbcDriver(driver.substr(0, driver.size() - 1));
}

namespace {

// The file's sections, read at every translation so that an edit takes effect at once.
std::vector<std::pair<AnsiString, TOdbcMapping>> FileMappings()
{
    std::vector<std::pair<AnsiString, TOdbcMapping>> mappings;
    if (!FileExists(ProviderFileName))
        return mappings;
    TStringList lines;
    lines.LoadFromFile(ProviderFileName);
    for (int i = 0; i < lines.Count(); ++i) {
        AnsiString line = Trim(lines[i]);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']' && ByteType(line, line.size() - 1) == mbSingleByte) {
            mappings.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        size_t eq = line.find('=');
        if (mappings.empty() || eq == AnsiString::npos)
            continue;
        AnsiString key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (SameText(key, "Driver"))
            mappings.back().second.Driver = value;
        else
            mappings.back().second.Keywords.push_back({key, {value}});
    }
    return mappings;
}

// A keyword of the file is written into the driver's string as it stands: one that holds a
// separator, "=" or a brace would split into other properties, so it is refused.
void CheckFileKeywords(const AnsiString& section, const TOdbcMapping& mapping)
{
    for (const auto& [keyword, properties] : mapping.Keywords)
        if (keyword.empty() || keyword.find_first_of(";={}") != AnsiString::npos ||
            std::any_of(keyword.begin(), keyword.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            throw EADOError(Format(SInvalidProviderKeyword, keyword.c_str(), section.c_str(), ProviderFileName));
}

// "MSDASQL.1" is "MSDASQL" of version 1: the version is ignored when matching.
bool SameProvider(const AnsiString& a, const AnsiString& b)
{
    auto base = [](AnsiString s) {
        size_t dot = s.rfind('.');
        if (dot != AnsiString::npos && dot + 1 < s.size() && isdigit(static_cast<unsigned char>(s[dot + 1])))
            s.erase(dot);
        return s;
    };
    return SameText(a, b) || SameText(base(a), base(b));
}

const TDatabaseKindRow* TranslatedKind(const AnsiString& provider)
{
    for (const TDatabaseKindRow& row : DatabaseKinds())
        for (const AnsiString& p : row.Providers)
            if (SameProvider(provider, p))
                return &row;
    const TDatabaseKindRow* row = ProviderKindRow(provider);
    return row && !row->Providers.empty() ? row : nullptr;
}

// OLE DB properties that mean nothing to an ODBC driver.
bool IsOleDbProperty(const AnsiString& name)
{
    static const char* const names[] = {"Provider", "Persist Security Info", "Extended Properties", "Location",
                                        "Mode", "Prompt", "Connect Timeout", "Data Source", "User ID",
                                        "Password", "Initial Catalog", "Integrated Security"};
    for (const char* n : names)
        if (SameText(name, n))
            return true;
    return StartsText("Jet OLEDB:", name);
}

bool IsSecretKeyword(const AnsiString& name)
{
    return SameText(name, "PWD") || SameText(name, "Password");
}

TConnectionProperties Parse(const AnsiString& text)
{
    try {
        return ParseConnectionString(text);
    } catch (const EOdbcError& e) {
        throw EADOError(e.Message());
    }
}

// "Extended Properties" of a string as written: a fault is named at its place in the string.
TConnectionProperties ParseExtended(const AnsiString& adoString)
{
    try {
        return ParseNestedConnectionString(adoString, "Extended Properties");
    } catch (const EOdbcError& e) {
        throw EADOError(e.Message());
    }
}

// The ODBC provider: a DSN by Data Source, or whatever DRIVER= the string names.
TConnectionProperties OdbcProviderKeywords(const TConnectionProperties& ado, const TConnectionProperties& extended)
{
    TConnectionProperties odbc;
    if (!PropertyValue(ado, "Data Source").empty() && !HasProperty(ado, "Driver") && !HasProperty(extended, "Driver"))
        odbc.push_back({"DSN", PropertyValue(ado, "Data Source")});
    for (const auto& [keyword, property] : {std::pair{"UID", "User ID"}, {"PWD", "Password"}, {"DATABASE", "Initial Catalog"}})
        if (HasProperty(ado, property))
            odbc.push_back({keyword, PropertyValue(ado, property)});
    for (const TConnectionProperty& p : ado)
        if (!IsOleDbProperty(p.name))
            odbc.push_back(p);
    return odbc;
}

// What no driver gets: an empty value (the DSN's own setting stays), the code page (text
// travels as Unicode), a SERVER= that only repeats the DSN's name (the DSN names its host),
// and a keyword given twice (the first one counts).
TConnectionProperties DriverKeywords(const TConnectionProperties& odbc)
{
    AnsiString dsn = PropertyValue(odbc, "DSN");
    TConnectionProperties kept;
    for (const TConnectionProperty& p : odbc) {
        if (p.value.empty() || SameText(p.name, "CHARSET") || HasProperty(kept, p.name))
            continue;
        if (!dsn.empty() && SameText(p.name, "SERVER") && SameText(p.value, dsn))
            continue;
        kept.push_back(p);
    }
    return kept;
}

// The ODBC string of ADO properties Ado and its "Extended Properties" already read.
TOdbcTranslation Translate(TConnectionProperties ado, const TConnectionProperties& extended, const AnsiString* user,
                           const AnsiString* password)
{
    AnsiString provider = PropertyValue(ado, "Provider");
    if (provider.empty())
        provider = DefaultProvider;
    if (user && !user->empty())
        ado.insert(ado.begin(), {"User ID", *user});
    if (password && !password->empty())
        ado.insert(ado.begin(), {"Password", *password});

    const TDatabaseKindRow* kind = TranslatedKind(provider);
    const TOdbcMapping* mapping = kind ? &kind->Odbc : nullptr;
    std::vector<std::pair<AnsiString, TOdbcMapping>> fromFile = FileMappings();
    const bool odbcProvider = kind && kind->Odbc.Driver.empty();
    for (const auto& [name, m] : fromFile)
        if (!odbcProvider && SameProvider(name, provider)) {
            CheckFileKeywords(name, m);
            mapping = &m;
            break;
        }
    if (!mapping)
        throw EADOError(AnsiString(SProviderNotFound) + " (" + provider + ")");

    TConnectionProperties odbc;
    if (mapping->Driver.empty()) {
        odbc = OdbcProviderKeywords(ado, extended);
    } else {
        AnsiString driver = ResolveOdbcDriver(*mapping);
        if (driver.empty())
            throw EADOError(AnsiString(SProviderNotFound) + " (" + provider + ")");
        odbc.push_back({"DRIVER", driver});
        for (const auto& [keyword, properties] : mapping->Keywords)
            for (const AnsiString& property : properties)
                if (!PropertyValue(ado, property).empty()) {
                    odbc.push_back({keyword, PropertyValue(ado, property)});
                    break;
                }
        odbc.insert(odbc.end(), mapping->Fixed.begin(), mapping->Fixed.end());
    }
    odbc.insert(odbc.end(), extended.begin(), extended.end());
    odbc = DriverKeywords(odbc);

    TOdbcTranslation out;
    for (const TConnectionProperty& p : odbc) {
        if (IsSecretKeyword(p.name))
            out.secrets.push_back(p.value);
        if (SameText(p.name, "UID") && out.user.empty())
            out.user = p.value;
    }
    out.password = out.secrets.empty() ? AnsiString() : out.secrets.front();
    if (kind && kind->FileDatabase)
        out.databaseFile = PropertyValue(odbc, "DATABASE");
    out.connectionString = BuildOdbcConnectionString(odbc);
    return out;
}

}  // namespace

void ConnectionStringLogin(const AnsiString& adoString, AnsiString& user, AnsiString& password)
{
    TConnectionProperties props = Parse(adoString);
    user = PropertyValue(props, "User ID");
    password = PropertyValue(props, "Password");
    TConnectionProperties extended = ParseExtended(adoString);
    if (user.empty())
        user = PropertyValue(extended, "UID");
    if (password.empty())
        password = PropertyValue(extended, "PWD");
}

TConnectionProperties OdbcKeywordsOf(const AnsiString& adoString)
{
    TConnectionProperties keywords;
    for (const TConnectionProperty& p : Parse(adoString))
        if (!IsOleDbProperty(p.name))
            keywords.push_back(p);
    return keywords;
}

TOdbcTranslation TranslateConnectionString(const AnsiString& adoString, const AnsiString* user,
                                           const AnsiString* password)
{
    return Translate(Parse(adoString), ParseExtended(adoString), user, password);
}

TOdbcTranslation TranslateConnectionProperties(TConnectionProperties ado, const AnsiString* user,
                                               const AnsiString* password)
{
    TConnectionProperties extended = Parse(PropertyValue(ado, "Extended Properties"));
    return Translate(std::move(ado), extended, user, password);
}

