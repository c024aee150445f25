// Golden files of the SQL highlighter: tests/golden/<dialect>.sql is scanned line by line,
// the range carried from each line to the next as the editor carries it, and the token
// stream must equal tests/golden/<dialect>.tokens, one token per line:
//     <line>:<column> <kind> <text>
// (1-based line, 1-based byte column in code page 950, the kind's name, the token's text).
// Both files are UTF-8 so that they read well; the script is converted to code page 950
// before it is scanned, so double-byte characters with ASCII-looking trail bytes are real.
//
// After a deliberate change of the scanner, rewrite the expected files and review the diff:
//     VESK_UPDATE_GOLDEN=1 build/editor/editor_tests --gtest_filter='SynSQLSynGolden*'
#include "editor/SynHighlighterSQL.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kKindNames[] = {
    "Comment",    "DataType", "DefaultPackage", "Exception", "Function", "Identifier",
    "Key",        "Null",     "Number",         "Space",     "PLSQL",    "SQLPlus",
    "String",     "Symbol",   "TableName",      "Unknown",   "Variable", "ConditionalComment",
    "DelimitedIdentifier",
};
static_assert(std::size(kKindNames) == tkDelimitedIdentifier + 1);

struct Dialect {
    const char* name;
    TSQLDialect dialect;
};
const Dialect kDialects[] = {
    {"standard", sqlStandard}, {"interbase6", sqlInterbase6}, {"mssql7", sqlMSSQL7}, {"mysql", sqlMySQL},
    {"oracle", sqlOracle},     {"sybase", sqlSybase},         {"ingres", sqlIngres}, {"mssql2k", sqlMSSQL2K},
};

std::string GoldenPath(const std::string& file) { return std::string(VESK_EDITOR_GOLDEN_DIR) + "/" + file; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Control bytes are written escaped so that every token stays on its own line.
std::string Printable(const std::string& ansi)
{
    std::string out;
    for (char c : AnsiToUtf8(ansi)) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b == '\\')
            out += "\\\\";
        else if (b == '\t')
            out += "\\t";
        else if (b < 32) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else
            out += c;
    }
    return out;
}

std::string TokenStream(TSQLDialect dialect, const std::string& utf8Script)
{
    TSynSQLSyn syn;
    syn.SetSQLDialect(dialect);
    std::istringstream script(Utf8ToAnsi(utf8Script));
    std::ostringstream out;
    syn.ResetRange();
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (syn.SetLine(line, number - 1); !syn.GetEol(); syn.Next())
            out << number << ':' << syn.GetTokenPos() + 1 << ' ' << kKindNames[syn.GetTokenKind()] << ' '
                << Printable(syn.GetToken()) << '\n';
        out << number << " range " << syn.GetRange() << '\n';
    }
    return out.str();
}

}  // namespace

TEST(SynSQLSynGolden, EveryDialectScansItsScriptToTheExpectedTokens)
{
    const bool update = std::getenv("VESK_UPDATE_GOLDEN") != nullptr;
    for (const Dialect& d : kDialects) {
        const std::string script = ReadFile(GoldenPath(std::string(d.name) + ".sql"));
        ASSERT_FALSE(script.empty()) << d.name << ".sql is missing";
        const std::string actual = TokenStream(d.dialect, script);
        const std::string expectedPath = GoldenPath(std::string(d.name) + ".tokens");
        if (update) {
            std::ofstream(expectedPath, std::ios::binary) << actual;
            continue;
        }
        EXPECT_EQ(actual, ReadFile(expectedPath)) << "tokens of " << d.name << ".sql differ from " << d.name
                                                  << ".tokens (see the header of this test to regenerate)";
    }
}
