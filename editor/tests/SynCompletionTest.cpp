// The completion lists' item format, the token before the caret, filtering as the user
// types, and code templates expanded in a real editor model.
#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynCompletionItemFormat.h"
#include "editor/SynCompletionList.h"
#include "editor/SynCompletionTokens.h"
#include "editor/tests/SynEditTestSupport.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Big5 characters whose trail byte is a backslash or a bar.
const std::string Xu = Ansi("許");    // B3 5C
const std::string Gong = Ansi("功");  // A5 5C

// The chunks as one line: text as it stands, commands as <kind:data>.
std::string Render(const TFormatChunkList& chunks)
{
    std::string out;
    for (const TFormatChunk& c : chunks) {
        switch (c.Kind) {
        case fkText: out += c.Str; break;
        case fkColor: out += "<color:" + std::to_string(c.Color) + ">"; break;
        case fkStyle: out += std::string("<style:") + "-~+"[c.Style.Action + 1] + c.Style.Style + ">"; break;
        case fkColumn: out += "<column>"; break;
        case fkHSpace: out += "<hspace:" + std::to_string(c.Number) + ">"; break;
        case fkImage: out += "<image:" + std::to_string(c.Number) + ">"; break;
        }
    }
    return out;
}

TStringList List(const TLines& lines)
{
    TStringList list;
    for (const auto& l : lines) list.Add(l);
    return list;
}

}  // namespace

TEST(SynCompletionItemFormat, ParsesCommandsAndDropsMalformedOnes)
{
    const struct {
        std::string text, chunks;
    } cases[] = {
        {"\\style{+B}Create\\style{-B}(AOwner)", "<style:+B>Create<style:-B>(AOwner)"},
        {"a\\\\b", "a\\b"},
        {"\\Color{clRed}x\\COLUMN{}y", "<color:255>x<column>y"},
        {"\\hspace{12}\\image{3}", "<hspace:12><image:3>"},
        {"\\style{~i}s", "<style:~I>s"},
        // dropped: unknown name, bad style letter, a column with a parameter, a colour
        // that is none, numbers that are not decimal
        {"a\\bogus{1}b", "ab"},
        {"\\style{+X}c\\column{1}d", "cd"},
        {"\\color{notacolour}e\\image{x}f\\hspace{-2}g", "efg"},
        // a command cut short drops what follows it
        {"h\\style{+B", "h"},
        {"h\\style", "h"},
        // a trail byte that equals a backslash is text
        {Xu + "\\style{+B}" + Gong, Xu + "<style:+B>" + Gong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(FormattedTextParse(c.text)), c.chunks) << c.text;
    EXPECT_EQ(Render(FormattedTextParse("\\color{clRed}\\style{+B}a", 1u << fkColor)), "<style:+B>a");
}

TEST(SynCompletionItemFormat, PlainTextEscapingAndTheBoldParameter)
{
    EXPECT_EQ(ItemTextToPlain("\\style{+B}sel\\style{-B}\\column{}a\\\\b"), "sela\\b");
    // A template text shown in a list keeps its backslashes and Big5 characters.
    for (const std::string& text : {std::string("c:\\temp\\image{1}"), Xu + "\\" + Gong, std::string("\\\\")})
        EXPECT_EQ(ItemTextToPlain(EscapeItemText(text)), text);
    EXPECT_EQ(EscapeItemText(Xu), Xu);

    EXPECT_EQ(BoldCurrentParam("a,b,c", 1), "a \\style{~B}b\\style{~B} c");
    EXPECT_EQ(BoldCurrentParam("a,b", -1), "a b");
    EXPECT_EQ(ParamCount(""), 0);
    EXPECT_EQ(ParamCount("a,,b"), 3);
}

TEST(SynCompletionTokens, TheTokenBeforeTheCaretStopsAtBlanksAndEndCharactersOnly)
{
    const TSynCharSet end = CharSet("()[]. ");
    const struct {
        std::string line;
        int caretX;
        std::string text;
        int start;
    } cases[] = {
        {"SELECT a.col", 13, "col", 10},
        {"SELECT a.col", 11, "c", 10},
        {"sel", 4, "sel", 1},
        {"x\tsel", 6, "sel", 3},
        {"ab", 9, "", 9},  // past the line's end
        {"", 1, "", 1},
        // a double-byte character is part of the token, even with a trail byte "\"
        {"a " + Xu + Gong, 7, Xu + Gong, 3},
        {"(" + Xu, 4, Xu, 2},
        // a line past 64K: the token after the last break, found in one pass
        {std::string(70000, 'x') + "." + Xu + "ab", 70006, Xu + "ab", 70002},
    };
    for (const auto& c : cases) {
        const TCompletionInput in = CurrentInput(c.line, c.caretX, end);
        EXPECT_EQ(in.Text, c.text) << c.line << " @" << c.caretX;
        EXPECT_EQ(in.Start, c.start) << c.line << " @" << c.caretX;
    }
    // The trail byte "\" of a character is no word break of the default set.
    EXPECT_EQ(CurrentInput("x " + Xu, 5, DefaultWordBreakChars()).Text, Xu);
}

TEST(SynCompletionList, FiltersAsTheUserTypesAndMovesWithinTheRows)
{
    TSynCompletionList list;
    list.Options.LimitToMatchedText = true;
    list.SetItemList(List({"abc", "abd", "b"}));
    std::vector<int> changes;
    list.OnChange = [&](int index) { changes.push_back(index); };

    list.SetCurrentString("a");
    EXPECT_EQ(list.ShownCount(), 2);
    list.SetCurrentString("abc");
    EXPECT_EQ(list.ShownCount(), 1);
    list.SetCurrentString("ab");
    EXPECT_EQ(list.ShownCount(), 2);
    list.MoveLine(5);
    EXPECT_EQ(list.Position(), 1);
    EXPECT_EQ(list.ItemIndexOfRow(list.Position()), 1);
    list.MoveLine(-5);
    EXPECT_EQ(list.Position(), 0);
    list.SetCurrentString("x");
    EXPECT_EQ(list.ShownCount(), 0);
    EXPECT_EQ(changes.back(), 0);

    // Without the limit every row stays and the first match is selected.
    TSynCompletionList all;
    all.SetItemList(List({"Abc", "bcd", "BCE"}));
    all.SetCurrentString("bce");
    EXPECT_EQ(all.ShownCount(), 3);
    EXPECT_EQ(all.Position(), 2);
    all.Options.CaseSensitive = true;
    all.SetCurrentString("BC");
    EXPECT_EQ(all.Position(), 2);
    all.SetCurrentString("zz");
    EXPECT_EQ(all.Position(), 0);
}

TEST(SynCompletionList, ComparesPlainOrInsertTexts)
{
    TSynCompletionList list;
    list.Options.LimitToMatchedText = true;
    list.Options.UsePrettyText = true;
    list.SetItemList(List({"\\style{+B}sel\\style{-B}\\column{}select", "\\style{+B}upd\\style{-B}"}));
    list.SetCurrentString("se");
    EXPECT_EQ(list.ShownCount(), 1);

    list.Options.UseInsertList = true;
    list.SetInsertList(List({"zzz", "upd"}));
    list.SetCurrentString("up");
    ASSERT_EQ(list.ShownCount(), 1);
    EXPECT_EQ(list.ItemIndexOfRow(0), 1);
}

// An editor model with one line of text, the caret at its end.
struct TemplateFixture {
    TSynEdit e{nullptr};
    TRecordingHost host;
    TemplateFixture(const std::string& line)
    {
        e.SetHost(&host);
        SetLines(e, {line});
        e.SetCaretXY({static_cast<int>(line.size()) + 1, 1});
    }
    bool Expand(const TStringList& list, const AnsiString& token)
    {
        const int at = FindTemplate(list, token);
        if (at < 0)
            return false;
        ExpandTemplate(e, list, at, token);
        return true;
    }
};

TEST(SynAutoComplete, ExpandsAtTheTokensColumnWithTheCaretAtTheLastBar)
{
    const TStringList templates = List({"sel", "|select statement", "=SELECT *", "=FROM |", "", "two",
                                        "=a|b|c", "empty", "nobar", "=x = 1"});
    TemplateFixture f("    SEL");  // token in other case at column 5
    f.e.SetOptions(f.e.Options() + eoTabsToSpaces + eoAutoIndent);
    ASSERT_TRUE(f.Expand(templates, "SEL"));
    EXPECT_EQ(LinesOf(f.e), (TLines{"    SELECT *", "    FROM "}));
    EXPECT_EQ(Describe(f.e.CaretXY()), Describe({10, 2}));
    EXPECT_TRUE(f.e.HasOption(eoAutoIndent));  // restored

    TemplateFixture two("two");
    two.Expand(templates, "two");
    EXPECT_EQ(LinesOf(two.e), (TLines{"a|bc"}));
    EXPECT_EQ(Describe(two.e.CaretXY()), Describe({4, 1}));

    TemplateFixture empty("x empty");
    empty.Expand(templates, "empty");
    EXPECT_EQ(LinesOf(empty.e), (TLines{"x "}));

    TemplateFixture noBar("nobar");
    noBar.Expand(templates, "nobar");
    EXPECT_EQ(LinesOf(noBar.e), (TLines{"x = 1"}));
    EXPECT_EQ(noBar.e.CaretX(), 6);

    TemplateFixture none("zz");
    EXPECT_FALSE(none.Expand(templates, "zz"));
    EXPECT_FALSE(none.Expand(templates, "=SELECT *"));  // a body line names no template
}

TEST(SynAutoComplete, IndentsWithTabsWhenTheEditorKeepsThem)
{
    EXPECT_EQ(TemplateIndent(10, 4, false), "\t\t ");
    EXPECT_EQ(TemplateIndent(3, 4, false), "  ");
    EXPECT_EQ(TemplateIndent(10, 4, true), std::string(9, ' '));

    TemplateFixture f("         t");  // token at column 10
    f.e.SetTabWidth(4);
    f.e.SetWantTabs(true);
    f.e.SetOptions(f.e.Options() - TSynEditorOptions{eoTabsToSpaces, eoSmartTabs, eoAutoIndent});
    f.Expand(List({"t", "=a", "=b"}), "t");
    EXPECT_EQ(LinesOf(f.e), (TLines{"         a", "\t\t b"}));
}

TEST(SynAutoComplete, DeletesADoubleByteTokenWholeAndUndoesInOneStep)
{
    // Both characters of the token end in a trail byte "\".
    const std::string token = Xu + Gong;
    const TStringList templates = List({token, "=" + Gong + "|" + Xu});
    TemplateFixture f("ab " + token);
    ASSERT_TRUE(f.Expand(templates, token));
    EXPECT_EQ(LinesOf(f.e), (TLines{"ab " + Gong + Xu}));
    EXPECT_EQ(f.e.CaretX(), 6);  // after Gong: the caret mark, not a trail byte

    f.e.Undo();
    EXPECT_EQ(LinesOf(f.e), (TLines{"ab " + token}));
    f.e.Redo();
    EXPECT_EQ(LinesOf(f.e), (TLines{"ab " + Gong + Xu}));
}

TEST(SynAutoComplete, TemplateFilesLoadWhateverTheirLineEndsAndBadLines)
{
    const auto path = std::filesystem::temp_directory_path() / "vesk-templates-test.ctpl";
    {
        std::ofstream out(path, std::ios::binary);
        out << "garbage without template\r=orphan body?\r|orphan description\r\r" << Xu << "\r|" << Gong
            << " desc\r=SELECT " << Xu << "\rsel\r=SELECT |\r";
    }
    TStringList list;
    LoadTemplateFile(path.string(), list);
    const auto entries = TemplateEntries(list);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Token, Xu);
    EXPECT_EQ(entries[1].Description, Gong + " desc");
    EXPECT_EQ(entries[2].Description, "sel");
    EXPECT_EQ(FindTemplate(list, "SEL"), 7);
    std::filesystem::remove(path);

    LoadTemplateFile((std::filesystem::temp_directory_path() / "vesk-no-such.ctpl").string(), list);
    EXPECT_EQ(list.Count(), 0);
}
