// The scroll bars' side of the model: what each bar shows, the bars' requests by code, the
// thumb on the scaled bars of long texts, and the scroll hint.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Numbered lines, the hundredth the longest at 69 columns, or lines all of one Body, in a
// window of 40 columns by 10 rows, cells of 8 by 16 pixels.
struct ScrollFixture : public TObject {
    TRecordingHost host;
    TSynEdit editor;
    std::vector<TScrollBarKind> scrolls;
    explicit ScrollFixture(int lineCount = 100, const std::string& body = {})
    {
        AnsiString text;
        for (int i = 1; i <= lineCount; ++i)
            text += (body.empty() ? "line " + std::to_string(i) + " " + std::string(i == 100 ? 60 : 10, 'x') : body) +
                    "\r\n";
        editor.SetText(text);
        editor.SetHost(&host);
        editor.SetCharCell(8, 16);
        editor.SetClientSize(editor.GutterWidth() + 2 + 8 * 40, 16 * 10);
        editor.OnScroll = TScrollEvent(this, &ScrollFixture::Scrolled);
    }
    void Scrolled(TObject*, TScrollBarKind kind) { scrolls.push_back(kind); }
    void Option(TSynEditorOption option, bool on)
    {
        editor.SetOptions(on ? editor.Options() + option : editor.Options() - option);
    }
    // Drags the vertical thumb to Position and lets it go.
    void DragThumb(int position)
    {
        editor.VertScrollRequest(SB_THUMBTRACK, position);
        editor.VertScrollRequest(SB_THUMBPOSITION, position);
        editor.VertScrollRequest(SB_ENDSCROLL, 0);
    }
    int BottomRow() const { return editor.TopLine() + editor.LinesInWindow() - 1; }
};

}  // namespace

// 100 lines, the longest 69 columns: the top line may go to 91, the left column to 30
// without eoScrollPastEol and to 985 (1024 - 40 + 1) with it.
TEST(SynEditScroll, RequestsMoveTheViewByTheirCode)
{
    struct Case {
        TScrollBarKind bar;
        TScrollCode code;
        int position;
        bool oneLess;
        bool pastEol;
        int from;
        int expected;
    };
    const Case cases[] = {
        {sbVertical, SB_LINEUP, 0, false, false, 50, 49},
        {sbVertical, SB_LINEDOWN, 0, false, false, 50, 51},
        {sbVertical, SB_PAGEUP, 0, false, false, 50, 40},
        {sbVertical, SB_PAGEDOWN, 0, false, false, 50, 60},
        {sbVertical, SB_PAGEUP, 0, true, false, 50, 41},
        {sbVertical, SB_PAGEDOWN, 0, true, false, 50, 59},  // the old last row comes first
        {sbVertical, SB_PAGEDOWN, 0, false, false, 85, 91},
        {sbVertical, SB_THUMBTRACK, 30, false, false, 50, 30},
        {sbVertical, SB_THUMBPOSITION, 95, false, false, 50, 91},
        {sbVertical, SB_TOP, 0, false, false, 50, 1},
        {sbVertical, SB_BOTTOM, 0, false, false, 50, 91},
        {sbVertical, SB_ENDSCROLL, 7, false, false, 50, 50},
        {sbHorizontal, SB_LINELEFT, 0, false, true, 50, 49},
        {sbHorizontal, SB_LINERIGHT, 0, false, true, 50, 51},
        {sbHorizontal, SB_PAGELEFT, 0, false, true, 50, 10},
        {sbHorizontal, SB_PAGELEFT, 0, true, true, 50, 11},
        {sbHorizontal, SB_PAGERIGHT, 0, false, true, 50, 90},
        {sbHorizontal, SB_PAGERIGHT, 0, true, true, 50, 89},
        {sbHorizontal, SB_PAGERIGHT, 0, false, false, 5, 30},
        {sbHorizontal, SB_THUMBTRACK, 20, false, false, 5, 20},
        {sbHorizontal, SB_LEFT, 0, false, true, 50, 1},
        {sbHorizontal, SB_RIGHT, 0, false, true, 5, 985},
        {sbHorizontal, SB_RIGHT, 0, false, false, 5, 30},
        {sbHorizontal, SB_ENDSCROLL, 9, false, true, 50, 50},
    };
    for (const Case& c : cases) {
        ScrollFixture f;
        f.Option(eoScrollByOneLess, c.oneLess);
        f.Option(eoScrollPastEol, c.pastEol);
        const bool vertical = c.bar == sbVertical;
        if (vertical)
            f.editor.SetTopLine(c.from);
        else
            f.editor.SetLeftChar(c.from);
        f.host.Reset();
        if (vertical)
            f.editor.VertScrollRequest(c.code, c.position);
        else
            f.editor.HorzScrollRequest(c.code, c.position);
        const std::string what = (vertical ? "vertical code " : "horizontal code ") + std::to_string(c.code);
        EXPECT_EQ(vertical ? f.editor.TopLine() : f.editor.LeftChar(), c.expected) << what;
        EXPECT_EQ(f.scrolls, std::vector<TScrollBarKind>{c.bar}) << what;
        EXPECT_EQ(f.host.WindowUpdates, vertical ? 1 : 0) << what << ": the vertical bar repaints at once";
        const TSynScrollBarInfo& bar = vertical ? f.host.Vertical : f.host.Horizontal;
        if (c.expected != c.from) {
            EXPECT_EQ(bar.Position, c.expected) << what << ": the bar follows";
        }
    }
}

// A store of n rows shows 0 .. 32767 on the bar once n passes 32767, and the thumb's places
// spread back over the whole store: the last place shows the last row whatever n is, and a
// thumb dropped where the bar puts it keeps the view.
TEST(SynEditScroll, ScaledThumbReachesTheEndOfLongTexts)
{
    for (int n : {32767, 32768, 40000, 65536, 100000}) {
        ScrollFixture f(n);
        for (bool pastEof : {false, true}) {
            f.Option(eoScrollPastEof, pastEof);
            const TSynScrollBarInfo bar = f.editor.ScrollBarInfo(sbVertical);
            const int count = n + (pastEof ? 9 : 0);
            const std::string what = std::to_string(n) + (pastEof ? " rows past the end" : " rows");
            if (count > 32767) {
                EXPECT_EQ(bar.Min, 0) << what;
                EXPECT_EQ(bar.Max, 32767) << what;
                EXPECT_EQ(bar.Page, static_cast<int>(std::lround(32767.0 * 10 / count))) << what;
            } else {
                EXPECT_EQ(bar.Max, count) << what;
            }
            f.DragThumb(bar.MaxThumb());
            EXPECT_GE(f.BottomRow(), n) << what;
            EXPECT_FALSE(f.editor.IsScrolling());

            const int middle = bar.MaxThumb() / 2;
            f.DragThumb(middle);
            EXPECT_NEAR(f.editor.TopLine(), count / 2, count / 32767 + 10) << what;
            EXPECT_EQ(f.host.Vertical.Position, middle) << what << ": the thumb stays where it was dropped";
        }
    }
}

// With word wrap the bar counts rows, and the hint names the line at the top.
TEST(SynEditScroll, WrappedRowsScrollAndTheHintNamesLines)
{
    ScrollFixture f(40000, "abcdefghijkl");  // every line wraps to two rows of 8 columns at most
    f.Option(eoShowScrollHint, true);
    f.editor.SetClientSize(f.editor.GutterWidth() + 2 + 8 * 8, 16 * 10);
    f.editor.SetWordWrap(true);
    ASSERT_EQ(f.editor.DisplayLineCount(), 80000);
    EXPECT_FALSE(f.host.Horizontal.Visible);
    f.editor.HorzScrollRequest(SB_PAGERIGHT, 0);
    EXPECT_EQ(f.editor.LeftChar(), 1) << "wrapped rows start at the first column";

    f.editor.VertScrollRequest(SB_THUMBTRACK, 16384);
    EXPECT_EQ(f.editor.TopLine(), 40001);
    EXPECT_EQ(f.host.ScrollHint, "Top Line: 20001");
    f.editor.VertScrollRequest(SB_THUMBTRACK, f.editor.ScrollBarInfo(sbVertical).MaxThumb());
    EXPECT_EQ(f.BottomRow(), 80000);
    EXPECT_EQ(f.host.ScrollHint, "Top Line: 39996");
    f.editor.VertScrollRequest(SB_ENDSCROLL, 0);
    EXPECT_EQ(f.host.ScrollHint, "");
}

// The hint shows from the first thumb request to the end of the scroll, and only with
// eoShowScrollHint; IsScrolling follows the thumb on both bars.
TEST(SynEditScroll, ThumbRequestsScrollWithAHintUntilTheScrollEnds)
{
    ScrollFixture f;
    f.Option(eoShowScrollHint, true);
    f.editor.VertScrollRequest(SB_LINEDOWN, 0);
    EXPECT_FALSE(f.editor.IsScrolling());
    EXPECT_EQ(f.host.ScrollHint, "");
    f.editor.VertScrollRequest(SB_THUMBTRACK, 11);
    EXPECT_TRUE(f.editor.IsScrolling());
    EXPECT_EQ(f.host.ScrollHint, "Top Line: 11");
    f.editor.VertScrollRequest(SB_THUMBPOSITION, 12);
    EXPECT_EQ(f.host.ScrollHint, "Top Line: 12");
    f.editor.VertScrollRequest(SB_ENDSCROLL, 0);
    EXPECT_FALSE(f.editor.IsScrolling());
    EXPECT_EQ(f.host.ScrollHint, "");

    f.Option(eoShowScrollHint, false);
    f.editor.VertScrollRequest(SB_THUMBTRACK, 20);
    EXPECT_EQ(f.host.ScrollHint, "");
    EXPECT_TRUE(f.editor.IsScrolling());
    f.editor.VertScrollRequest(SB_ENDSCROLL, 0);
    f.editor.HorzScrollRequest(SB_THUMBTRACK, 3);
    EXPECT_TRUE(f.editor.IsScrolling());
    EXPECT_EQ(f.editor.LeftChar(), 3);
    f.editor.HorzScrollRequest(SB_ENDSCROLL, 0);
    EXPECT_FALSE(f.editor.IsScrolling());
}

TEST(SynEditScroll, HintTextFollowsTheFormat)
{
    // 25 lines in a window of 20 rows, scrolled past the end to line 11.
    ScrollFixture f(25);
    f.Option(eoScrollPastEof, true);
    f.editor.SetClientSize(f.editor.ClientWidth(), 16 * 20);
    f.editor.SetTopLine(11);
    EXPECT_EQ(f.editor.ScrollHintText(), "Top Line: 11");
    f.editor.SetScrollHintFormat(shfTopToBottom);
    EXPECT_EQ(f.editor.ScrollHintText(), "11 - 25");
}

// What each bar shows: hidden only where eoHideShowScrollbars lets a bar that fits go, the
// arrows enabled while there is somewhere to go.
TEST(SynEditScroll, BarsShowTheirRangeAndTheirArrows)
{
    struct Case {
        int lines;
        bool hideShow;
        bool disableArrows;
        TScrollStyle bars;
        int topLine;
        bool visible;
        bool up;
        bool down;
    };
    const Case cases[] = {
        {5, false, false, ssBoth, 1, true, false, false},       // fits: shown with both arrows off
        {5, true, false, ssBoth, 1, false, false, false},       // fits: hidden
        {40000, true, false, ssBoth, 1, true, true, true},      // scaled: never hidden
        {50, true, false, ssBoth, 1, true, true, true},
        {50, false, true, ssBoth, 1, true, false, true},        // at the top
        {50, false, true, ssBoth, 20, true, true, true},
        {50, false, true, ssBoth, 41, true, true, false},       // at the end
        {50, false, false, ssHorizontal, 1, false, true, true},
        {50, false, false, ssNone, 1, false, true, true},
    };
    for (const Case& c : cases) {
        ScrollFixture f(c.lines);
        f.Option(eoHideShowScrollbars, c.hideShow);
        f.Option(eoDisableScrollArrows, c.disableArrows);
        f.editor.SetScrollBars(c.bars);
        f.editor.SetTopLine(c.topLine);
        const std::string what = std::to_string(c.lines) + " lines from " + std::to_string(c.topLine);
        EXPECT_EQ(f.host.Vertical.Visible, c.visible) << what;
        EXPECT_EQ(f.host.Vertical.EnableFirstArrow, c.up) << what;
        EXPECT_EQ(f.host.Vertical.EnableSecondArrow, c.down) << what;
        EXPECT_EQ(f.host.Vertical, f.editor.ScrollBarInfo(sbVertical)) << what;
    }
}

// Word wrap and eoScrollPastEol change where the caret may stand: it is placed again, and the
// selection keeps both its ends.
TEST(SynEditScroll, SwitchingWrapOrScrollPastEolPlacesTheCaretAndKeepsTheSelection)
{
    ScrollFixture f(3);
    f.editor.SetBlockBegin({3, 1});
    f.editor.SetBlockEnd({4, 2});
    const AnsiString selected = f.editor.SelText();
    ASSERT_EQ(selected.size(), 20u);
    f.editor.SetWordWrap(true);
    EXPECT_EQ(f.editor.SelText(), selected);
    f.editor.SetWordWrap(false);
    EXPECT_EQ(f.editor.SelText(), selected);

    f.editor.SetCaretXY({30, 3});
    ASSERT_EQ(f.editor.CaretX(), 30);
    f.Option(eoScrollPastEol, false);
    EXPECT_EQ(f.editor.CaretXY(), (TBufferCoord{18, 3})) << "the end of \"line 3 xxxxxxxxxx\"";
}
