// The session and its alias file: one section per alias, "DRIVER=" its driver name, then
// its parameters as "NAME=value" lines (see README.md beside this file).
#include "platform/bde/DBTables.h"

#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <algorithm>

namespace {

struct Alias {
    AnsiString name;
    TStringList lines;  // DRIVER= first, then the parameters
};

std::vector<Alias> ReadAliases(const AnsiString& file)
{
    std::vector<Alias> aliases;
    if (!FileExists(file))
        return aliases;
    TStringList lines;
    lines.LoadFromFile(file);
    for (int i = 0; i < lines.Count(); ++i) {
        AnsiString line = Trim(lines[i]);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']' && ByteType(line, line.size() - 1) == mbSingleByte)
            aliases.push_back({Trim(line.substr(1, line.size() - 2)), {}});
        else if (!aliases.empty() && line.find('=') != AnsiString::npos)
            aliases.back().lines.Add(Trim(line.substr(0, line.find('='))) + "=" + Trim(line.substr(line.find('=') + 1)));
    }
    return aliases;
}

// The reader takes a "]" after a lead byte for its trail byte, so a name that ends in a
// lone lead byte gets a blank before the bracket, which the reader trims.
AnsiString SectionLine(const AnsiString& name)
{
    const bool loneLead = !name.empty() && ByteType(name, name.size() - 1) == mbLeadByte;
    return "[" + name + (loneLead ? " ]" : "]");
}

void WriteAliases(const AnsiString& file, const std::vector<Alias>& aliases)
{
    TStringList out;
    for (const Alias& a : aliases) {
        out.Add(SectionLine(a.name));
        out.AddStrings(a.lines);
        out.Add("");
    }
    out.SaveToFile(file);
}

[[noreturn]] void InvalidAliasText(const char* what, const AnsiString& text)
{
    throw EDBEngineError(Format(SInvalidAliasText, what, text.c_str()));
}

bool HoldsLineBreak(const AnsiString& text) { return text.find_first_of("\r\n") != AnsiString::npos; }

// A parameter as the reader will read it back (name and value trimmed); one the file
// cannot hold as a parameter (no "=", a line break, or a line that reads as a comment or
// a section) is refused.
AnsiString ParameterLine(const AnsiString& param)
{
    const size_t eq = param.find('=');
    if (eq == AnsiString::npos || HoldsLineBreak(param))
        InvalidAliasText("parameter", param);
    const AnsiString line = Trim(param.substr(0, eq)) + "=" + Trim(param.substr(eq + 1));
    if (line[0] == ';' || line[0] == '[')
        InvalidAliasText("parameter", param);
    return line;
}

const Alias* FindAlias(const std::vector<Alias>& aliases, const AnsiString& name)
{
    for (const Alias& a : aliases)
        if (SameText(a.name, Trim(name)))
            return &a;
    return nullptr;
}

// "*" and "?" stand for characters, a double-byte one included.
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty())
        return name.empty();
    size_t p = CharLength(pattern, 0), n = name.empty() ? 0 : CharLength(name, 0);
    if (pattern[0] == '*')
        return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(n)));
    if (name.empty())
        return false;
    bool same = pattern[0] == '?' || SameText(pattern.substr(0, p), name.substr(0, n));
    return same && Matches(pattern.substr(p), name.substr(n));
}

}  // namespace

TSession& Session()
{
    static TSession session;
    return session;
}

TSession::TSession(TComponent* owner) : TComponent(owner) {}

TSession::~TSession() { Destroying(); }

AnsiString TSession::ConfigFile() const { return configFile_.empty() ? AnsiString(DefaultAliasFile) : configFile_; }

bool TSession::IsAlias(const AnsiString& name) const { return FindAlias(ReadAliases(ConfigFile()), name) != nullptr; }

void TSession::GetAliasNames(TStrings* list) const
{
    list->BeginUpdate();
    list->Clear();
    for (const Alias& a : ReadAliases(ConfigFile()))
        list->Add(a.name);
    list->EndUpdate();
}

AnsiString TSession::GetAliasDriverName(const AnsiString& alias) const
{
    std::vector<Alias> aliases = ReadAliases(ConfigFile());
    const Alias* a = FindAlias(aliases, alias);
    if (!a)
        throw EDBEngineError("Unknown database alias: " + UpperCase(alias));
    AnsiString driver = a->lines.Values("DRIVER");
    return driver.empty() ? AnsiString("STANDARD") : driver;
}

void TSession::GetAliasParams(const AnsiString& alias, TStrings* list) const
{
    std::vector<Alias> aliases = ReadAliases(ConfigFile());
    const Alias* a = FindAlias(aliases, alias);
    if (!a)
        throw EDBEngineError("Unknown database alias: " + UpperCase(alias));
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < a->lines.Count(); ++i)
        if (!SameText(a->lines.Names(i), "DRIVER"))
            list->Add(a->lines[i]);
    list->EndUpdate();
}

void TSession::AddAlias(const AnsiString& name, const AnsiString& driver, const TStrings& params)
{
    // Names and values are stored as the reader reads them back: trimmed.
    Alias added{Trim(name), {}};
    if (added.name.empty() || HoldsLineBreak(added.name))
        InvalidAliasText("name", name);
    if (HoldsLineBreak(driver))
        InvalidAliasText("driver", driver);
    added.lines.Add("DRIVER=" + Trim(driver));
    for (int i = 0; i < params.Count(); ++i)
        added.lines.Add(ParameterLine(params[i]));
    std::vector<Alias> aliases = ReadAliases(ConfigFile());
    aliases.erase(std::remove_if(aliases.begin(), aliases.end(),
                                 [&](const Alias& a) { return SameText(a.name, added.name); }),
                  aliases.end());
    aliases.push_back(std::move(added));
    WriteAliases(ConfigFile(), aliases);
}

void TSession::DeleteAlias(const AnsiString& name)
{
    std::vector<Alias> aliases = ReadAliases(ConfigFile());
    aliases.erase(std::remove_if(aliases.begin(), aliases.end(),
                                 [&](const Alias& a) { return SameText(a.name, Trim(name)); }),
                  aliases.end());
    WriteAliases(ConfigFile(), aliases);
}

TDatabase* TSession::FindDatabase(const AnsiString& databaseName) const
{
    for (TDatabase* db : databases_)
        if (SameText(db->DatabaseName(), databaseName))
            return db;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(const AnsiString& databaseName)
{
    TDatabase* db = FindDatabase(databaseName);
    if (!db) {
        auto made = std::make_unique<TDatabase>(this);
        made->SetDatabaseName(databaseName);
        made->LoginPrompt = false;
        made->temporary_ = true;
        db = made.release();
    }
    try {
        db->Open();
    } catch (...) {
        if (db->temporary_ && db->refCount_ == 0)
            delete db;
        throw;
    }
    ++db->refCount_;
    return db;
}

void TSession::CloseDatabase(TDatabase* database)
{
    if (!database || database->refCount_ == 0)
        return;
    if (--database->refCount_ == 0 && database->temporary_ && !database->HasState(csDestroying))
        delete database;
}

void TSession::GetTableNames(const AnsiString& databaseName, const AnsiString& pattern, bool extensions,
                             bool systemTables, TStrings* list)
{
    TDatabase* db = OpenDatabase(databaseName);
    try {
        std::vector<TBDETableEntry> tables = db->TableList(systemTables);
        bool standard = !db->IsSQLBased();
        list->BeginUpdate();
        list->Clear();
        for (const TBDETableEntry& t : tables) {
            AnsiString name = standard && extensions ? t.Name + ".db" : t.Name;
            if (pattern.empty() || Matches(pattern, name) || Matches(pattern, t.Name))
                list->Add(name);
        }
        list->EndUpdate();
    } catch (...) {
        CloseDatabase(db);
        throw;
    }
    CloseDatabase(db);
}
