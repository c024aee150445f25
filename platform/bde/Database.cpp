#include "platform/bde/DBTables.h"

#include "platform/ado/AdoProviders.h"
#include "platform/classes/FilePaths.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <algorithm>

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) { Session().databases_.push_back(this); }

TDatabase::~TDatabase()
{
    Destroying();
    CloseDataSets();
    odbc_.Disconnect();
    auto& list = Session().databases_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

template <class F>
auto TDatabase::Guard(F&& action) -> decltype(action())
{
    return RaiseAsDatabaseError<EDBEngineError>(std::forward<F>(action));
}

void TDatabase::SetAliasName(const AnsiString& value)
{
    if (Connected())
        Close();
    aliasName_ = value;
}

void TDatabase::SetDatabaseName(const AnsiString& value)
{
    if (Connected())
        Close();
    databaseName_ = value;
}

static AnsiString AliasOf(const TDatabase& db)
{
    if (!db.AliasName().empty())
        return db.AliasName();
    return Session().IsAlias(db.DatabaseName()) ? db.DatabaseName() : AnsiString();
}

AnsiString TDatabase::DriverName() const
{
    AnsiString alias = AliasOf(*this);
    return alias.empty() ? AnsiString("STANDARD") : Session().GetAliasDriverName(alias);
}

bool TDatabase::IsSQLBased() const { return !SameText(DriverName(), "STANDARD"); }

// The alias file's parameters, then this database's own over them (the engines write
// names in mixed case and values with blanks around them). An empty value of the database
// leaves the alias's own in force: a field the user left blank means "as the alias says".
static TStringList MergedParams(const TDatabase& db)
{
    TStringList params;
    if (AnsiString alias = AliasOf(db); !alias.empty())
        Session().GetAliasParams(alias, &params);
    for (int i = 0; i < db.Params.Count(); ++i) {
        AnsiString name = Trim(db.Params.Names(i)), value = Trim(db.Params.ValueFromIndex(i));
        int at = params.IndexOfName(name);
        if (at >= 0 && value.empty())
            continue;
        if (at >= 0)
            params.Delete(at);
        params.Add(name + "=" + value);
    }
    return params;
}

AnsiString TDatabase::Directory() const
{
    if (IsSQLBased())
        return {};
    AnsiString path = MergedParams(*this).Values("PATH");
    if (path.empty() && AliasOf(*this).empty())
        path = databaseName_;
    return path.empty() ? AnsiString() : IncludeTrailingPathDelimiter(path);
}

// The ODBC driver behind a BDE driver name: a registered ODBC driver of that very name, else
// the driver of its kind, else the name as it stands.
static AnsiString OdbcDriverOf(const AnsiString& driver, const TDatabaseKindRow* kind)
{
    for (const AnsiString& d : OdbcDriverNames())
        if (SameText(d, driver))
            return d;
    if (!kind)
        return driver;
    AnsiString found = ResolveOdbcDriver(kind->Odbc);
    if (!found.empty())
        return found;
    AnsiString wanted = kind->Odbc.Driver;
    if (!wanted.empty() && wanted.back() == '*')
        wanted.pop_back();
    throw EDBEngineError("Driver not available: no " + wanted + " ODBC driver is registered (" + driver + ")");
}

void TDatabase::Open()
{
    if (Connected())
        return;
    // The data sets of a lost link let go of it before it opens anew.
    if (Lost())
        Close();
    if (AliasOf(*this).empty() && !DirectoryExists(databaseName_))
        throw EDBEngineError("Unknown database: " + databaseName_);
    AnsiString driver = DriverName();
    TStringList params = MergedParams(*this);
    TConnectionProperties odbc;
    std::vector<AnsiString> secrets;
    const TDatabaseKindRow* kind = BDEDriverKindRow(driver);
    if (SameText(driver, "STANDARD")) {
        AnsiString folder = Directory();
        if (folder.empty() || !DirectoryExists(folder))
            throw EDBEngineError("Directory does not exist: " + folder);
        odbc = {{"DRIVER", kind->Odbc.Driver}, {"DATABASE", folder + StandardTablesFile}};
        odbc.insert(odbc.end(), kind->Odbc.Fixed.begin(), kind->Odbc.Fixed.end());
    } else {
        odbc.push_back({"DRIVER", OdbcDriverOf(driver, kind)});
        bool fileDatabase = kind && kind->FileDatabase;
        for (const auto& [keyword, param] : {std::pair{"SERVER", "SERVER NAME"}, {"PORT", "PORT"},
                                             {"DATABASE", "DATABASE NAME"}, {"UID", "USER NAME"}, {"PWD", "PASSWORD"}}) {
            AnsiString value = params.Values(param);
            if (fileDatabase && SameText(keyword, "DATABASE") && value.empty())
                value = params.Values("SERVER NAME");
            if (fileDatabase && SameText(keyword, "DATABASE") && !FileExists(value))
                throw EDBEngineError(Format(SDatabaseFileNotFound, value.c_str()));
            if (!value.empty())
                odbc.push_back({keyword, value});
        }
        if (AnsiString password = params.Values("PASSWORD"); !password.empty())
            secrets.push_back(password);
    }
    Guard([&] { odbc_.Connect(BuildOdbcConnectionString(odbc), 15, secrets); });
}

// Every data set on the database closes and lets go of it before its connection goes, so
// that none keeps a statement of a closed connection or a pointer to a freed database.
void TDatabase::CloseDataSets()
{
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* ds = dynamic_cast<TDataSet*>(Components(i)))
            ds->Close();
    for (TBDEDataSet* user : std::vector<TBDEDataSet*>(users_)) {
        user->Close();
        user->ReleaseDatabase();
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    odbc_.Disconnect();
}

void TDatabase::SetConnected(bool value)
{
    if (value)
        Open();
    else
        Close();
}

TOdbcConnection& TDatabase::Odbc()
{
    Open();
    return odbc_;
}

std::vector<TBDETableEntry> TDatabase::TableList(bool systemTables)
{
    std::vector<TCatalogTable> tables = Guard([&] { return CatalogTables(Odbc()); });
    std::vector<TBDETableEntry> list;
    bool standard = !IsSQLBased();
    for (const TCatalogTable& t : tables) {
        bool system = t.type == "SYSTEM TABLE" || t.type == "SYSTEM VIEW";
        if ((t.type != "TABLE" && t.type != "VIEW" && !system) || (system && !systemTables))
            continue;
        const AnsiString schema = standard ? AnsiString() : t.schema;
        list.push_back({schema.empty() ? t.name : schema + "." + t.name, schema, t.name,
                        t.type.find("VIEW") != AnsiString::npos});
    }
    return list;
}

void TDatabase::GetTableNames(TStrings* list, bool systemTables)
{
    list->BeginUpdate();
    list->Clear();
    for (const TBDETableEntry& t : TableList(systemTables))
        list->Add(t.Name);
    list->EndUpdate();
}

void TDatabase::GetFieldNames(const AnsiString& tableName, TStrings* list)
{
    if (!Guard([&] { return ReadFieldNames(Odbc(), tableName, list); }))
        throw EDBEngineError("Table does not exist: " + tableName);
}

void TDatabase::GetFieldDefs(const AnsiString& tableName, TFieldDefs& defs)
{
    Guard([&] { ReadFieldDefs(Odbc(), tableName, defs); });
}
