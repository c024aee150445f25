// Ranges worked out on several threads at once equal those of one scan from the top: over
// scripts whose comments and strings span lines across the places the scan is cut at (so
// that the guessed start of a span is wrong, or stays wrong through the whole span), with
// lines that only the token scanner reads, and after random edits, undos and redos on a
// script with Chinese text.
#include "editor/SynEdit.h"
#include "editor/SynEditRangeScan.h"
#include "editor/SynEditTextBuffer.h"
#include "editor/SynHighlighterSQL.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Lines of every kind: plain, opening or closing a block comment or a string, Big5 text whose
// trail bytes look like ASCII, and (when Nuls) a line with a NUL that only the token scanner
// reads.
std::string MakeScript(std::mt19937& random, int lines, bool nuls)
{
    const std::string big5 = Ansi("許功蓋王小明");
    std::string text;
    for (int i = 0; i < lines; ++i) {
        switch (random() % 40) {
        case 0: text += "/* " + big5; break;
        case 1: text += big5 + " */ x"; break;
        case 2: text += "select '" + big5; break;
        case 3: text += big5 + "' from t"; break;
        case 4: text += nuls && random() % 50 == 0 ? std::string("a\0b '", 5) : "-- /* " + big5; break;
        case 6: text += "rem /* '"; break;  // a comment line in Oracle's SQL*Plus only
        case 7: text += "remark x /*"; break;
        case 8: text += "# '"; break;  // a comment line in MySQL only
        case 9: text += "select `a'` from [b'] where \"c'\" = 'it\\'s'"; break;
        case 5: text += "update t set a = '" + big5 + "'"; break;
        default: text += "insert into t values (" + std::to_string(i) + ", '" + big5 + "')"; break;
        }
        text += "\r\n";
    }
    return text;
}

// The range at the end of every line, from Start at First, one line after the other with the
// token scanner.
std::vector<TSynEditRange> TokenScanRanges(const TSynEditStringList& lines, int first, TSynEditRange start,
                                           TSQLDialect dialect = sqlStandard)
{
    TSynSQLSyn syn;
    syn.SetSQLDialect(dialect);
    std::vector<TSynEditRange> ranges(static_cast<size_t>(lines.Count()));
    syn.SetRange(start);
    for (int i = first; i < lines.Count(); ++i) {
        syn.SetLine(lines.Get(i), i);
        syn.NextToEol();
        ranges[static_cast<size_t>(i)] = syn.GetRange();
    }
    return ranges;
}

}  // namespace

TEST(SynEditRangeScan, SpansScannedSideBySideEndLikeOneScanFromTheTop)
{
    std::mt19937 random(950);
    const TSQLDialect dialects[] = {sqlStandard, sqlOracle, sqlMySQL, sqlMSSQL2K};
    for (int round = 0; round < 12; ++round) {
        TSynSQLSyn syn;
        syn.SetSQLDialect(dialects[round % 4]);
        const bool nuls = round % 3 == 2;
        TSynEditStringList lines;
        std::string text = MakeScript(random, 70000 + static_cast<int>(random() % 80000), nuls);
        if (round % 4 == 1) {
            // A comment longer than a span: no line of the span it covers ends as guessed.
            std::string comment = "/*";
            for (int k = 0; k < 50000; ++k)
                comment += "\r\n";
            text.insert(text.find("\r\n", text.size() / 3) + 2, comment + "*/\r\n");
        }
        lines.LoadFromBytes(std::move(text));
        const int first = static_cast<int>(random() % 1000);
        const TSynEditRange start = std::vector<TSynEditRange>{rsNone, rsComment, rsString}[random() % 3];
        const std::vector<TSynEditRange> expected = TokenScanRanges(lines, first, start, syn.SQLDialect());
        int firstNul = lines.Count();
        for (int i = first; i < lines.Count() && firstNul == lines.Count(); ++i)
            if (lines.Line(i).find('\0') != std::string_view::npos)
                firstNul = i;

        TSynEditRange range = start;
        const int stop = ScanRangesSideBySide(lines, syn, first, lines.Count() - 1, range);
        SCOPED_TRACE(::testing::Message() << "dialect " << int(syn.SQLDialect()));
        ASSERT_EQ(stop, firstNul) << "round " << round << ": every line up to the first the token scanner must read";
        for (int i = first; i < stop; ++i)
            ASSERT_EQ(lines.StoredLineRange(i), expected[static_cast<size_t>(i)]) << "round " << round << ", line " << i;
        EXPECT_EQ(range, stop > first ? expected[static_cast<size_t>(stop - 1)] : start) << "round " << round;
    }
}

TEST(SynEditRangeScan, ShortSpansAreLeftToTheCaller)
{
    TSynSQLSyn syn;
    TSynEditStringList lines;
    lines.LoadFromBytes(std::string(1000, '\n'));
    TSynEditRange range = rsComment;
    EXPECT_EQ(ScanRangesSideBySide(lines, syn, 0, lines.Count() - 1, range), 0);
    EXPECT_EQ(range, rsComment);
}

// Edits below the part already looked at, then a look at the end: the lines from the last
// known one are scanned side by side; every state after every edit, undo and redo ends its
// lines like one scan from the top.
TEST(SynEditRangeScan, RandomEditsUndoneAndRedoneEndLinesLikeOneScanFromTheTop)
{
    std::mt19937 random(41);
    TSynEdit editor;
    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    editor.Lines().LoadFromBytes(MakeScript(random, 90000, false));
    const std::string big5 = Ansi("備註：許功蓋");
    const std::vector<std::string> inserts = {"/*", "*/", "'", big5 + "'", "/* " + big5 + "\r\n" + big5 + "\r\n", "-- '",
                                              "'\r\n'\r\n'"};
    const auto expectLikeOneScan = [&](const std::string& what) {
        TSynEditStringList& lines = editor.Lines();
        lines.LineRange(lines.Count() - 1);  // a look at the end
        const std::vector<TSynEditRange> expected = TokenScanRanges(lines, 0, rsNone);
        for (int i = 0; i < lines.Count(); ++i)
            ASSERT_EQ(lines.LineRange(i), expected[static_cast<size_t>(i)]) << what << ", line " << i;
    };
    for (int step = 0; step < 8; ++step) {
        TSynEditStringList& lines = editor.Lines();
        // Part of the text looked at, the edit below it and so not scanned yet.
        const int looked = static_cast<int>(random() % static_cast<unsigned>(lines.Count() / 4));
        editor.ScanRanges();
        lines.LineRange(looked);
        const int line = looked + 2 + static_cast<int>(random() % static_cast<unsigned>(lines.Count() - looked - 2));
        const TBufferCoord at{1, line};
        editor.SetCaretXY(at);
        editor.SetBlockBegin(at);
        editor.SetBlockEnd(at);
        editor.SetSelText(inserts[random() % inserts.size()]);
        ASSERT_LT(lines.RangesKnown(), lines.Count() / 2);
        expectLikeOneScan("edit " + std::to_string(step));
    }
    for (int round = 0; round < 2; ++round) {
        for (int steps = 0; editor.CanUndo(); ++steps) {
            editor.Undo();
            editor.ScanRanges();
            expectLikeOneScan("undo " + std::to_string(steps) + " of round " + std::to_string(round));
        }
        for (int steps = 0; editor.CanRedo(); ++steps) {
            editor.Redo();
            editor.ScanRanges();
            expectLikeOneScan("redo " + std::to_string(steps) + " of round " + std::to_string(round));
        }
    }
    editor.SetHighlighter(nullptr);
}
