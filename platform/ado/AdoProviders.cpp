#include "platform/ado/AdoProviders.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"
#include "platform/text/Strings.h"

#include <sqlext.h>

namespace {

struct Mapping {
    AnsiString provider;
    AnsiString driver;  // "Oracle*": the first registered driver whose name holds "Oracle"
    std::vector<std::pair<AnsiString, std::vector<AnsiString>>> keywords;  // ODBC keyword <- ADO properties
    TConnectionProperties fixed;  // keywords the driver always gets
};

const std::vector<Mapping>& BuiltInMappings()
{
    static const std::vector<Mapping> table = {
        {"MySQLProv", "MariaDB Unicode",
         {{"SERVER", {"Data Source"}}, {"PORT", {"Port"}}, {"DATABASE", {"Location", "Initial Catalog"}},
          {"UID", {"User ID"}}, {"PWD", {"Password"}}},
         {}},
        {"SQLOLEDB", "FreeTDS",
         {{"SERVER", {"Data Source"}}, {"DATABASE", {"Initial Catalog"}}, {"UID", {"User ID"}}, {"PWD", {"Password"}}},
         {}},
        // Step by step: the driver otherwise copies a whole result into memory first.
        {"Microsoft.Jet.OLEDB.4.0", "SQLite3", {{"DATABASE", {"Data Source"}}}, {{"STEPAPI", "1"}}},
        {"MSDAORA", "Oracle*", {{"DBQ", {"Data Source"}}, {"UID", {"User ID"}}, {"PWD", {"Password"}}}, {}},
        {"OraOLEDB.Oracle", "Oracle*", {{"DBQ", {"Data Source"}}, {"UID", {"User ID"}}, {"PWD", {"Password"}}}, {}},
    };
    return table;
}

// The file's sections, read at every translation so that an edit takes effect at once.
std::vector<Mapping> FileMappings()
{
    std::vector<Mapping> mappings;
    if (!FileExists(ProviderFileName))
        return mappings;
    TStringList lines;
    lines.LoadFromFile(ProviderFileName);
    for (int i = 0; i < lines.Count(); ++i) {
        AnsiString line = Trim(lines[i]);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            mappings.push_back({Trim(line.substr(1, line.size() - 2)), {}, {}, {}});
            continue;
        }
        size_t eq = line.find('=');
        if (mappings.empty() || eq == AnsiString::npos)
            continue;
        AnsiString key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (SameText(key, "Driver"))
            mappings.back().driver = value;
        else
            mappings.back().keywords.push_back({key, {value}});
    }
    return mappings;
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

AnsiString ResolveDriver(const AnsiString& driver, const AnsiString& provider)
{
    if (driver.empty() || driver.back() != '*')
        return driver;
    if (AnsiString found = FindOdbcDriver(driver.substr(0, driver.size() - 1)); !found.empty())
        return found;
    throw EADOError(AnsiString(SProviderNotFound) + " (" + provider + ")");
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

}  // namespace

void ConnectionStringLogin(const AnsiString& adoString, AnsiString& user, AnsiString& password)
{
    TConnectionProperties props = Parse(adoString);
    user = PropertyValue(props, "User ID");
    password = PropertyValue(props, "Password");
    TConnectionProperties extended = Parse(PropertyValue(props, "Extended Properties"));
    if (user.empty())
        user = PropertyValue(extended, "UID");
    if (password.empty())
        password = PropertyValue(extended, "PWD");
}

TOdbcTranslation TranslateConnectionString(const AnsiString& adoString, const AnsiString* user,
                                           const AnsiString* password)
{
    return TranslateConnectionProperties(Parse(adoString), user, password);
}

TOdbcTranslation TranslateConnectionProperties(TConnectionProperties ado, const AnsiString* user,
                                               const AnsiString* password)
{
    AnsiString provider = PropertyValue(ado, "Provider");
    if (provider.empty())
        provider = "MSDASQL";
    if (user && !user->empty())
        ado.insert(ado.begin(), {"User ID", *user});
    if (password && !password->empty())
        ado.insert(ado.begin(), {"Password", *password});
    TConnectionProperties extended = Parse(PropertyValue(ado, "Extended Properties"));

    TConnectionProperties odbc;
    if (SameProvider(provider, "MSDASQL")) {
        // The ODBC provider: a DSN by Data Source, or whatever DRIVER= the string names.
        if (!PropertyValue(ado, "Data Source").empty() && !HasProperty(ado, "Driver") && !HasProperty(extended, "Driver"))
            odbc.push_back({"DSN", PropertyValue(ado, "Data Source")});
        for (const auto& [keyword, property] : {std::pair{"UID", "User ID"}, {"PWD", "Password"}, {"DATABASE", "Initial Catalog"}})
            if (HasProperty(ado, property))
                odbc.push_back({keyword, PropertyValue(ado, property)});
        for (const TConnectionProperty& p : ado)
            if (!IsOleDbProperty(p.name))
                odbc.push_back(p);
    } else {
        const Mapping* mapping = nullptr;
        std::vector<Mapping> fromFile = FileMappings();
        for (const Mapping& m : fromFile)
            if (!mapping && SameProvider(m.provider, provider))
                mapping = &m;
        for (const Mapping& m : BuiltInMappings())
            if (!mapping && SameProvider(m.provider, provider))
                mapping = &m;
        if (!mapping)
            throw EADOError(AnsiString(SProviderNotFound) + " (" + provider + ")");
        odbc.push_back({"DRIVER", ResolveDriver(mapping->driver, provider)});
        for (const auto& [keyword, properties] : mapping->keywords)
            for (const AnsiString& property : properties)
                if (!PropertyValue(ado, property).empty()) {
                    odbc.push_back({keyword, PropertyValue(ado, property)});
                    break;
                }
        odbc.insert(odbc.end(), mapping->fixed.begin(), mapping->fixed.end());
    }
    odbc.insert(odbc.end(), extended.begin(), extended.end());

    TOdbcTranslation out;
    for (const TConnectionProperty& p : odbc) {
        if (IsSecretKeyword(p.name) && !p.value.empty())
            out.secrets.push_back(p.value);
        if (SameText(p.name, "UID") && out.user.empty())
            out.user = p.value;
    }
    out.password = out.secrets.empty() ? AnsiString() : out.secrets.front();
    out.connectionString = BuildOdbcConnectionString(odbc);
    return out;
}
