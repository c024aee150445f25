// The providers file with the translation of ADO strings to ODBC. The input's first line is
// an ADO connection string, the rest the file "VeskProviders.ini" in the working folder.
// A translation either raises EADOError or gives a string that parses, builds back to
// itself, and holds only names that its inputs hold: the file's keywords, the string's own
// properties and the built-in keywords (so no keyword splits into others).
#include "FuzzSupport.h"

#include "platform/ado/AdoProviders.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace {

// Every name a translation may write, upper-cased.
std::set<AnsiString> KnownNames(const AnsiString& ado, std::string_view file)
{
    std::set<AnsiString> names = {"DRIVER", "DSN", "UID", "PWD", "DATABASE"};
    for (const TDatabaseKindRow& row : DatabaseKinds()) {
        for (const auto& [keyword, properties] : row.Odbc.Keywords)
            names.insert(UpperCase(keyword));
        for (const TConnectionProperty& p : row.Odbc.Fixed)
            names.insert(UpperCase(p.name));
    }
    TStringList lines;
    lines.SetText(file);
    for (int i = 0; i < lines.Count(); ++i)
        if (size_t eq = lines[i].find('='); eq != AnsiString::npos)
            names.insert(UpperCase(Trim(lines[i].substr(0, eq))));
    try {
        const TConnectionProperties props = ParseConnectionString(ado);
        for (const TConnectionProperty& p : props)
            names.insert(UpperCase(p.name));
        for (const TConnectionProperty& p : ParseConnectionString(PropertyValue(props, "Extended Properties")))
            names.insert(UpperCase(p.name));
    } catch (const EOdbcError&) {
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The file is read from the working folder: a folder of this process's own while the
    // input runs (libFuzzer's own paths may be relative to the folder it was started in).
    static const std::string folder = [] {
        const std::string& path = FuzzFileName("providers");
        mkdir(path.c_str(), 0700);
        return path;
    }();
    struct InFolder {
        std::filesystem::path old = std::filesystem::current_path();
        InFolder() { std::filesystem::current_path(folder); }
        ~InFolder() { std::filesystem::current_path(old); }
    } inFolder;

    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const size_t end = data.find('\n');
    const AnsiString ado(data.substr(0, end));
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    WriteFuzzFile(ProviderFileName, data);

    TOdbcTranslation odbc;
    try {
        odbc = TranslateConnectionString(ado);
    } catch (const EADOError&) {
        return 0;
    }
    const TConnectionProperties props = ParseConnectionString(odbc.connectionString);
    FUZZ_CHECK(ParseConnectionString(BuildOdbcConnectionString(props)).size() == props.size());
    FUZZ_CHECK(BuildOdbcConnectionString(ParseConnectionString(BuildOdbcConnectionString(props))) ==
               BuildOdbcConnectionString(props));
    FUZZ_CHECK(ParseConnectionString(WideToAnsi(OdbcDriverConnectionString(odbc.connectionString))).size() ==
               props.size());
    const std::set<AnsiString> known = KnownNames(ado, data);
    for (const TConnectionProperty& p : props)
        FUZZ_CHECK(known.count(UpperCase(p.name)));
    return 0;
}
