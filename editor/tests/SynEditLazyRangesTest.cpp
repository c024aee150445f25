// Highlighter ranges worked out only when asked for: after any edit, its undo and its redo,
// wherever the edit is and whatever part of the text was looked at before, the highlighting
// equals that of the same text loaded fresh.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "editor/SynHighlighterSQL.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A script of many kinds of line: strings, comments of both kinds, Big5 text whose trail
// bytes look like ASCII, empty lines and (with LongLines) very long lines.
AnsiString MakeScript(int lines, bool longLines = true)
{
    const std::string big5 = Ansi("許功蓋王小明");
    AnsiString text;
    for (int i = 0; i < lines; ++i) {
        switch (i % 7) {
        case 0: text += "select a, '" + big5 + "' from t" + std::to_string(i) + " -- " + big5; break;
        case 1: text += "/* note " + std::to_string(i); break;
        case 2: text += big5 + " */ where x = 'it''s'"; break;
        case 3: break;
        case 4: text += "insert into [" + big5 + "] values (" + std::to_string(i) + ", \"q\")"; break;
        case 5:
            text += longLines && i % 5 == 0 ? std::string(5000, 'w') + " 'x'" : "update t set c = 'v' /*! 1 */";
            break;
        default: text += "  and b = `" + big5 + "`"; break;
        }
        text += "\r\n";
    }
    return text;
}

// The tokens (position and kind) and the state at the end of lines [From, To), read the way the
// painter reads them: starting from the range of the line before.
std::vector<int> Highlighting(TSynEdit& editor, TSynSQLSyn& syn, int from, int to)
{
    std::vector<int> out;
    to = std::min(to, editor.Lines().Count());
    from = std::max(0, from);
    if (from == 0)
        syn.ResetRange();
    else
        syn.SetRange(editor.Lines().LineRange(from - 1));
    for (int i = from; i < to; ++i) {
        syn.SetLine(editor.Lines().Get(i), i);
        for (; !syn.GetEol(); syn.Next()) {
            out.push_back(syn.GetTokenPos());
            out.push_back(syn.GetTokenKind());
        }
        out.push_back(-1 - static_cast<int>(syn.GetRange()));
        EXPECT_EQ(syn.GetRange(), editor.Lines().LineRange(i)) << "line " << i;
    }
    return out;
}

// The same text loaded into a fresh editor, highlighted over the same lines.
std::vector<int> FreshHighlighting(const AnsiString& text, int from, int to)
{
    TSynEdit fresh;
    TSynSQLSyn syn;
    fresh.SetHighlighter(&syn);
    fresh.Lines().LoadFromBytes(AnsiString(text));
    std::vector<int> out = Highlighting(fresh, syn, from, to);
    fresh.SetHighlighter(nullptr);
    return out;
}

struct TEdit {
    int Line;  // 1-based; 0 for the last line
    int Char;
    int DeleteLines;  // lines of the selection replaced (0: an insertion at the point)
    const char* Text;
};

// Edits that open and close block comments, strings and quoted names, and that insert and
// delete whole lines.
const TEdit kEdits[] = {
    {3, 1, 0, "/*"},
    {3, 1, 0, "*/"},
    {5, 4, 0, "'"},
    {9, 1, 0, "/* open\r\nstill\r\n"},
    {12, 2, 1, ""},
    {2, 1, 0, "x */ y"},
    {20, 1, 2, "'\r\n'"},
    {1, 1, 0, "/*"},
    {6, 3, 0, "\""},
    {4, 1, 3, "select 1\r\n"},
    {15, 5, 0, "`"},
    {8, 1, 0, "*/\r\n*/\r\n/*\r\n"},
    {0, 1, 0, "/* at the end"},
    {2, 1, 0, "/*!"},
};

void Apply(TSynEdit& editor, const TEdit& edit)
{
    const int last = editor.Lines().Count();
    const int line = edit.Line == 0 ? last : std::min(edit.Line, last);
    const int lineLength = static_cast<int>(editor.Lines().Line(line - 1).size());
    const TBufferCoord from{std::min(edit.Char, lineLength + 1), line};
    TBufferCoord to = from;
    if (edit.DeleteLines > 0) {
        const int endLine = std::min(line + edit.DeleteLines, last);
        to = {1, endLine};
        if (endLine == line)
            to.Char = lineLength + 1;
    }
    editor.SetCaretXY(from);
    editor.SetBlockBegin(from);
    editor.SetBlockEnd(to);
    editor.SetSelText(edit.Text);
}

// What a window showing the end of the text and one showing its middle look at.
void LookAtTheEnd(TSynEdit& editor, TSynSQLSyn& syn)
{
    const int count = editor.Lines().Count();
    Highlighting(editor, syn, count - 30, count);
}

void ExpectFreshHighlighting(TSynEdit& editor, TSynSQLSyn& syn, const std::string& what)
{
    const AnsiString text = editor.Lines().Text();
    const int count = editor.Lines().Count();
    for (int from : {count - 30, count / 2, 0})
        EXPECT_EQ(Highlighting(editor, syn, from, from + 30), FreshHighlighting(text, from, from + 30))
            << what << ", lines " << from << "..";
    EXPECT_EQ(Highlighting(editor, syn, 0, count), FreshHighlighting(text, 0, count)) << what << ", every line";
}

}  // namespace

TEST(SynEditLazyRanges, LoadingScansNothingAndTheEndIsRightWhenLookedAt)
{
    TSynEdit editor;
    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    const AnsiString text = MakeScript(200);
    editor.Lines().LoadFromBytes(AnsiString(text));
    EXPECT_EQ(editor.Lines().RangesKnown(), 0) << "no line is scanned before it is shown";
    LookAtTheEnd(editor, syn);
    EXPECT_EQ(editor.Lines().RangesKnown(), editor.Lines().Count());
    ExpectFreshHighlighting(editor, syn, "loaded");
    editor.SetHighlighter(nullptr);
}

TEST(SynEditLazyRanges, EditsAboveTheShownLinesUndoneAndRedoneHighlightLikeAFreshLoad)
{
    for (bool lookFirst : {true, false}) {
        TSynEdit editor;
        TSynSQLSyn syn;
        editor.SetHighlighter(&syn);
        editor.Lines().LoadFromBytes(MakeScript(120));
        if (lookFirst)
            LookAtTheEnd(editor, syn);
        std::vector<AnsiString> texts{editor.Lines().Text()};
        for (const TEdit& edit : kEdits) {
            Apply(editor, edit);
            LookAtTheEnd(editor, syn);
            texts.push_back(editor.Lines().Text());
            ExpectFreshHighlighting(editor, syn, "after the edit at line " + std::to_string(edit.Line));
        }
        // Undo and redo may take several edits at a time (grouped changes): every state on the
        // way is checked, and the ends are the first and the last text.
        for (int round = 0; round < 3; ++round) {
            int steps = 0;
            while (editor.CanUndo()) {
                editor.Undo();
                ASSERT_LT(++steps, 100);
                LookAtTheEnd(editor, syn);
                ExpectFreshHighlighting(editor, syn, "undo " + std::to_string(steps));
            }
            ASSERT_TRUE(editor.Lines().Text() == texts.front()) << "round " << round;
            steps = 0;
            while (editor.CanRedo()) {
                editor.Redo();
                ASSERT_LT(++steps, 100);
                ExpectFreshHighlighting(editor, syn, "redo " + std::to_string(steps));
            }
            ASSERT_TRUE(editor.Lines().Text() == texts.back()) << "round " << round;
        }
        editor.SetHighlighter(nullptr);
    }
}

TEST(SynEditLazyRanges, RandomEditsAnywhereHighlightLikeAFreshLoad)
{
    std::mt19937 random(41);
    TSynEdit editor;
    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    editor.Lines().LoadFromBytes(MakeScript(150));
    for (int step = 0; step < 150; ++step) {
        TEdit edit = kEdits[random() % std::size(kEdits)];
        edit.Line = 1 + static_cast<int>(random() % static_cast<unsigned>(editor.Lines().Count()));
        Apply(editor, edit);
        switch (random() % 4) {
        case 0: LookAtTheEnd(editor, syn); break;
        case 1: Highlighting(editor, syn, edit.Line - 5, edit.Line + 5); break;
        case 2: editor.Undo(); break;
        default: break;  // nothing looked at: the next look scans from the last known line
        }
        if (step % 10 == 9)
            ExpectFreshHighlighting(editor, syn, "step " + std::to_string(step));
    }
    editor.SetHighlighter(nullptr);
}

TEST(SynEditLazyRanges, EmptyTextAndOneVeryLongLine)
{
    TSynEdit editor;
    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    editor.Lines().LoadFromBytes("");
    EXPECT_EQ(editor.Lines().Count(), 0);
    EXPECT_EQ(editor.Lines().LineRange(0), 0);
    editor.Lines().LoadFromBytes("/* " + std::string(200000, 'x') + Ansi("許功蓋"));
    EXPECT_EQ(editor.Lines().LineRange(0), rsComment);
    Apply(editor, {1, 100001, 0, "*/"});
    EXPECT_EQ(editor.Lines().LineRange(0), rsNone);
    editor.Undo();
    EXPECT_EQ(editor.Lines().LineRange(0), rsComment);
    editor.SetHighlighter(nullptr);
}

// A keystroke that changes the state at the end of every line below it (a quote typed above
// lines that each hold one) rescans a bounded number of lines at once: the rest are worked
// out when looked at, and then highlight like a fresh load, after the undo too.
TEST(SynEditLazyRanges, AnEditThatChangesEveryLineBelowRescansOnlyLinesNearIt)
{
    TSynEdit editor;
    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    AnsiString text;
    for (int i = 0; i < 60000; ++i)
        text += "'" + Ansi("許功蓋") + std::to_string(i) + "\r\n";
    editor.Lines().LoadFromBytes(AnsiString(text));
    const int count = editor.Lines().Count();
    LookAtTheEnd(editor, syn);
    ASSERT_EQ(editor.Lines().RangesKnown(), count);
    Apply(editor, {1, 1, 0, "'"});
    EXPECT_LT(editor.Lines().RangesKnown(), 5000) << "lines far below the edit wait until looked at";
    LookAtTheEnd(editor, syn);
    ExpectFreshHighlighting(editor, syn, "after the quote");
    editor.Undo();
    LookAtTheEnd(editor, syn);
    ExpectFreshHighlighting(editor, syn, "after its undo");
    editor.SetHighlighter(nullptr);
}

// A script large enough that its ranges are worked out beside the program once it is loaded:
// by the time anyone looks, every line's range is known and equals one token scan from the
// top (Highlighting checks each line), for each dialect, whose comments and strings differ.
TEST(SynEditLazyRanges, ALargeScriptLoadedHasEveryRangeWorkedOutBesideTheProgram)
{
    const AnsiString text = MakeScript(70000, false);
    for (TSQLDialect dialect : {sqlStandard, sqlMySQL, sqlMSSQL2K, sqlOracle}) {
        TSynEdit editor;
        TSynSQLSyn syn;
        syn.SetSQLDialect(dialect);
        editor.SetHighlighter(&syn);
        editor.Lines().LoadFromBytes(AnsiString(text));
        const int count = editor.Lines().Count();
        EXPECT_EQ(editor.Lines().RangesKnown(), count) << "dialect " << dialect;
        Highlighting(editor, syn, 0, count);
        editor.SetHighlighter(nullptr);
    }
}

// Whatever comes right after the load (an edit, its undo and redo, another highlighter, no
// highlighter, the editor's end) finds the scan stopped or done and the highlighting right.
TEST(SynEditLazyRanges, EditsRightAfterALargeLoadUndoneAndRedoneHighlightLikeOneScan)
{
    const AnsiString text = MakeScript(70000, false);
    for (const TEdit& edit : {kEdits[3], kEdits[6], kEdits[12]}) {
        TSynEdit editor;
        TSynSQLSyn syn;
        editor.SetHighlighter(&syn);
        editor.Lines().LoadFromBytes(AnsiString(text));
        Apply(editor, edit);
        const AnsiString edited = editor.Lines().Text();
        const int count = editor.Lines().Count();
        Highlighting(editor, syn, count - 30, count);
        Highlighting(editor, syn, 0, count);
        for (int round = 0; round < 3; ++round) {
            editor.Undo();
            ASSERT_TRUE(editor.Lines().Text() == text) << "round " << round;
            Highlighting(editor, syn, 0, editor.Lines().Count());
            editor.Redo();
            ASSERT_TRUE(editor.Lines().Text() == edited) << "round " << round;
            Highlighting(editor, syn, 0, count);
        }
        editor.SetHighlighter(nullptr);
    }
    TSynSQLSyn standard, mySql;
    mySql.SetSQLDialect(sqlMySQL);
    {
        TSynEdit editor;
        editor.SetHighlighter(&standard);
        editor.Lines().LoadFromBytes(AnsiString(text));
        editor.SetHighlighter(&mySql);
        Highlighting(editor, mySql, 0, editor.Lines().Count());
        editor.Lines().LoadFromBytes(AnsiString(text));
        editor.SetHighlighter(nullptr);
        editor.SetHighlighter(&standard);
        Highlighting(editor, standard, 0, editor.Lines().Count());
        editor.Lines().LoadFromBytes(AnsiString(text));
    }  // the editor goes while its scan may still run
    for (TSQLDialect dialect : {sqlStandard, sqlMySQL}) {
        auto syn = std::make_unique<TSynSQLSyn>();
        syn->SetSQLDialect(dialect);
        TSynEdit editor;
        editor.SetHighlighter(syn.get());
        editor.Lines().LoadFromBytes(AnsiString(text));
        syn.reset();  // the highlighter goes first: the editor lets go of it
        EXPECT_EQ(editor.Lines().Count(), 70001);
    }
}
