// The range at a line's end worked out without tokens equals the one the token scanner
// leaves, in every dialect and from every starting range: over the golden scripts and over
// many random lines built of the bytes that start or end something (quotes, comment marks,
// backslashes, words, numbers, lead bytes whose trail bytes look like ASCII).
#include "editor/SynHighlighterSQL.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const TSQLDialect kDialects[] = {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL,
                                 sqlOracle,   sqlSybase,     sqlIngres, sqlMSSQL2K};
const TSQLRangeState kStarts[] = {rsNone, rsComment, rsString, rsConditionalComment};

TSynEditRange TokenScanRange(TSynSQLSyn& syn, const std::string& line, TSynEditRange start)
{
    syn.SetRange(start);
    syn.SetLine(line, 0);
    syn.NextToEol();
    return syn.GetRange();
}

// Checks one line in one dialect from every start; answers the mismatches found.
int Compare(TSynSQLSyn& syn, const std::string& line)
{
    int mismatches = 0;
    for (TSQLRangeState start : kStarts) {
        TSynEditRange fast = start;
        if (!syn.LineEndRange(line, fast))
            continue;  // left to the token scanner: nothing to compare
        const TSynEditRange expected = TokenScanRange(syn, line, start);
        if (fast != expected) {
            ++mismatches;
            ADD_FAILURE() << "dialect " << int(syn.SQLDialect()) << ", from " << int(start) << ": "
                          << ::testing::PrintToString(line) << " ends in " << fast << ", not " << expected;
        }
    }
    return mismatches;
}

std::vector<std::string> GoldenLines()
{
    std::vector<std::string> lines;
    for (const char* name : {"standard", "interbase6", "mssql7", "mysql", "oracle", "sybase", "ingres", "mssql2k"}) {
        std::ifstream in(std::string(VESK_EDITOR_GOLDEN_DIR) + "/" + name + ".sql", std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(Utf8ToAnsi(line));
        }
    }
    return lines;
}

}  // namespace

TEST(SynSQLSynRanges, GoldenScriptsEndLinesInTheTokenScannersRange)
{
    const std::vector<std::string> lines = GoldenLines();
    ASSERT_GT(lines.size(), 50u);
    for (TSQLDialect dialect : kDialects) {
        TSynSQLSyn syn;
        syn.SetSQLDialect(dialect);
        for (const std::string& line : lines)
            if (Compare(syn, line) > 0)
                return;
    }
}

TEST(SynSQLSynRanges, RandomLinesEndInTheTokenScannersRange)
{
    const std::string big5 = Ansi("許功蓋中文");
    const std::vector<std::string> pieces = {
        "'", "''", "\"", "`", "[", "]", "/*", "*/", "/*!", "--", "-", "#", "\\", "\\'", "/", "*", " ", "\t",
        "a", "rem", "REMARK ", "Remar", "end-exec", "@", "@@x", ":v", "$", "1", "1.5", "1-", "..", "x#y",
        big5, big5.substr(0, 1), "\xA4[", "\xA4`", "\xA4\\", "\xA4'", "\xA4*", "\xA4/", "\x80", "\xFF", "=", "<<=",
        // Runs of lead bytes of either parity before a quote, and text long enough to be looked
        // at sixteen bytes at a time.
        "\xA4\xA4'", "\xA4\xA4\xA4'", "\xA4\xA4\xA4*/", big5 + big5 + big5 + big5,
        // A "#" in a word, after a number, a symbol or a double-byte character.
        "1#", "a1", "$#", "_#", "\xA4\xA4#", "@#", "1-#", "x$",
        // REM and REMARK in a word, after a number, a variable's mark or a lead byte.
        "r", "R", "em", "rem", "Rem ", "xrem", "1rem", ":rem", "@rem", "rem#", "rem\xA4", "\xA4rem", "remarks", "REMARK",
    };
    std::mt19937 random(950);
    // Also with no lead bytes at all, as in a single-byte code page.
    for (bool singleByte : {false, true}) {
        SetSingleByteMode(singleByte);
        int mismatches = 0;
        for (TSQLDialect dialect : kDialects) {
            TSynSQLSyn syn;
            syn.SetSQLDialect(dialect);
            for (int k = 0; k < 20000 && mismatches == 0; ++k) {
                std::string line;
                const int count = static_cast<int>(random() % 9);
                for (int j = 0; j < count; ++j)
                    line += pieces[random() % pieces.size()];
                mismatches += Compare(syn, line);
            }
        }
        SetSingleByteMode(false);
        if (mismatches > 0)
            return;
    }
}

TEST(SynSQLSynRanges, LinesWithLineBreaksOrNulsAreLeftToTheTokenScanner)
{
    TSynSQLSyn syn;
    for (const std::string& line : {std::string("a\rb"), std::string("a\nb"), std::string("'a\0b", 4)}) {
        TSynEditRange range = rsNone;
        EXPECT_FALSE(syn.LineEndRange(line, range)) << ::testing::PrintToString(line);
    }
    TSynEditRange range = rsComment;
    EXPECT_TRUE(syn.LineEndRange("", range));
    EXPECT_EQ(range, rsComment) << "an empty line keeps its range";
    const std::string longLine = "/* " + std::string(300000, 'x') + " */ '" + std::string(300000, 'y');
    range = rsNone;
    EXPECT_TRUE(syn.LineEndRange(longLine, range));
    EXPECT_EQ(range, rsString);
}
