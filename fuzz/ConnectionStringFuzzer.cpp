// Connection strings. Any text either raises the parser's error or parses into properties
// that build into a string which parses back to the same properties, and whose UTF-16 form
// for the driver holds as many properties. The input's first five lines are also the
// server, database, user, password and location of every kind's engine string, whose
// translation for the driver must parse.
#include "FuzzSupport.h"

#include "core/VeskDB2007/ADOConnectionString.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/Cp950.h"

#include <vector>

namespace {

bool Same(const TConnectionProperties& a, const TConnectionProperties& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value)
            return false;
    return true;
}

// The built string parses back to its properties, and the driver gets as many.
void CheckBuilt(const TConnectionProperties& props)
{
    const AnsiString built = BuildOdbcConnectionString(props);
    FUZZ_CHECK(Same(ParseConnectionString(built), props));
    FUZZ_CHECK(ParseConnectionString(WideToAnsi(OdbcDriverConnectionString(built))).size() == props.size());
}

void CheckEngineStrings(std::string_view text)
{
    std::vector<AnsiString> fields;
    while (fields.size() < 5) {
        const size_t end = text.find('\n');
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    // The Oracle kinds are left out: without an Oracle driver they translate to nothing, and
    // asking the driver manager for one at every input would be most of the run.
    for (DatabaseKind kind : {DatabaseKind::MSSQL, DatabaseKind::Access, DatabaseKind::MySQL, DatabaseKind::ODBC}) {
        const auto built = ADOConnectionString(kind, fields[0], fields[1], fields[2], fields[3], fields[4],
                                               MySQLDefaultPort);
        FUZZ_CHECK(built);
        CheckBuilt(ParseConnectionString(TranslateConnectionProperties(built->Properties).connectionString));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    CheckEngineStrings(text);
    TConnectionProperties props;
    try {
        props = ParseConnectionString(text);
    } catch (const EOdbcError&) {
        return 0;
    }
    CheckBuilt(props);
    return 0;
}
