// The alias file "VeskAliases.ini". The input's first three lines are an alias name, its
// driver and its parameters (separated by tabs), the rest is the file. The file's aliases
// must read the same after the file is written again, and the file written from them must
// write again to the same bytes. Then the alias is added: either refused, leaving the file
// as it was, or read back with its trimmed driver and parameters beside the others, unchanged.
#include "FuzzSupport.h"

#include "platform/bde/DBTables.h"
#include "platform/text/AnsiStrings.h"

#include <unistd.h>
#include <vector>

namespace {

struct AliasRead {
    AnsiString name, driver, params;
    bool operator==(const AliasRead&) const = default;
};

std::vector<AliasRead> ReadAll(const TSession& session)
{
    TStringList names;
    session.GetAliasNames(&names);
    std::vector<AliasRead> aliases;
    for (int i = 0; i < names.Count(); ++i) {
        TStringList params;
        session.GetAliasParams(names[i], &params);
        aliases.push_back({names[i], session.GetAliasDriverName(names[i]), params.Text()});
    }
    return aliases;
}

std::string_view TakeLine(std::string_view& data)
{
    const size_t end = data.find('\n');
    const std::string_view line = data.substr(0, end);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    return line;
}

// No alias name holds a line break, so this one is never found.
constexpr const char* NoAlias = "no\nalias";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const AnsiString name(TakeLine(data)), driver(TakeLine(data));
    TStringList params;
    for (std::string_view rest = TakeLine(data); !rest.empty();) {
        const size_t tab = rest.find('\t');
        params.Add(AnsiString(rest.substr(0, tab)));
        rest.remove_prefix(tab == std::string_view::npos ? rest.size() : tab + 1);
    }
    const std::string& path = FuzzFileName("aliases.ini");
    WriteFuzzFile(path, data);
    TSession session;
    session.SetConfigFile(path);

    const std::vector<AliasRead> before = ReadAll(session);
    session.DeleteAlias(NoAlias);
    FUZZ_CHECK(ReadAll(session) == before);
    const AnsiString written = ReadFileBytes(path);
    session.DeleteAlias(NoAlias);
    FUZZ_CHECK(ReadFileBytes(path) == written);

    try {
        session.AddAlias(name, driver, params);
    } catch (const EDBEngineError&) {
        FUZZ_CHECK(ReadFileBytes(path) == written);
        ::unlink(path.c_str());
        return 0;
    }
    TStringList expected;
    for (int i = 0; i < params.Count(); ++i) {
        const size_t eq = params[i].find('=');
        const AnsiString key = Trim(params[i].substr(0, eq));
        if (!SameText(key, "DRIVER"))
            expected.Add(key + "=" + Trim(params[i].substr(eq + 1)));
    }
    const AnsiString trimmedDriver = Trim(driver);
    const AliasRead added{Trim(name), trimmedDriver.empty() ? AnsiString("STANDARD") : trimmedDriver, expected.Text()};
    std::vector<AliasRead> others;
    for (const AliasRead& a : before)
        if (!SameText(a.name, added.name))
            others.push_back(a);
    others.push_back(added);
    FUZZ_CHECK(ReadAll(session) == others);
    ::unlink(path.c_str());
    return 0;
}
