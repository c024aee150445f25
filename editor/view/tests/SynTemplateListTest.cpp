// The template list as the user sees it offscreen: each template's name in the first column
// and its description in the second, never run together, whatever the name's length.
#include "editor/view/SynAutoComplete.h"
#include "editor/view/SynCompletionProposal.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The ink columns (x of any pixel unlike the row's background) of the selected row, from
// the row's own left edge.
std::vector<bool> SelectedRowInk(const QImage& shot, QColor background)
{
    int top = -1, bottom = -1, left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == background) {
                top = top < 0 ? y : top;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::vector<bool> ink;
    for (int x = left; x <= right; ++x) {
        bool any = false;
        for (int y = top; y <= bottom && !any; ++y)
            any = shot.pixelColor(x, y) != background;
        ink.push_back(any);
    }
    return ink;
}

// The widest run of blank columns between the first and the last ink; where it starts.
struct TGap {
    int start = -1, width = 0;
};
TGap WidestInnerGap(const std::vector<bool>& ink)
{
    int first = -1, last = -1;
    for (int x = 0; x < static_cast<int>(ink.size()); ++x)
        if (ink[x]) {
            first = first < 0 ? x : first;
            last = x;
        }
    TGap widest;
    for (int x = first; x >= 0 && x <= last;) {
        int run = 0;
        while (x + run <= last && !ink[x + run])
            ++run;
        if (run > widest.width)
            widest = {x, run};
        x += run ? run : 1;
    }
    return widest;
}

}  // namespace

TEST(SynTemplateList, NameAndDescriptionStandInTheirOwnColumns)
{
    struct Case {
        const char* name;
        const char* description;  // UTF-8
    } cases[] = {
        {"sel", "select all columns"},
        {"ins", "插入一列"},
        // Wider than the name column: the description still keeps a blank's distance.
        {"selectdistinctrows", "distinct"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        form.SetBounds(0, 0, 500, 300);
        auto* edit = new TSynEditControl(&form);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 480, 200);
        const AnsiString typed(1, c.name[0]);
        edit->Editor().SetText(typed);
        auto* complete = new TSynAutoComplete(&form);
        TStringList list;
        for (const AnsiString& line : {AnsiString(c.name), "|" + Ansi(c.description), AnsiString("=SELECT 1")})
            list.Add(line);
        complete->SetAutoCompleteList(list);
        complete->SetEditor(edit);
        form.Show();
        edit->SetFocus();
        edit->Editor().SetCaretXY({2, 1});
        QApplication::processEvents();

        // A token that is no template offers the list.
        complete->Execute(typed, edit);
        TSynCompletionProposal* lookup = complete->Lookup();
        ASSERT_TRUE(lookup->Form()->Visible());
        TSynBaseCompletionProposalForm* popup = lookup->Form();
        popup->SetWidth(420);
        QApplication::processEvents();
        const QImage shot = popup->Handle()->grab().toImage();
        const std::vector<bool> ink = SelectedRowInk(shot, ToQColor(ColorToRGB(clHighlight)));
        ASSERT_FALSE(ink.empty());

        // Measured in the list's font: the name in bold, the column stop after "XXXXXXXX ".
        TBitmap bmp;
        TCanvas& canvas = *bmp.Canvas();
        canvas.Font()->Assign(*popup->Font());
        const int blank = canvas.TextWidth(" ");
        const int stop = canvas.TextWidth("XXXXXXXX ");
        canvas.Font()->SetStyle(TFontStyles{fsBold});
        const int name = canvas.TextWidth(c.name);
        const TGap gap = WidestInnerGap(ink);
        if (name + blank <= stop)
            EXPECT_GE(gap.width, stop - name - 2) << "gap at " << gap.start;
        else
            EXPECT_GE(gap.width, blank - 1) << "gap at " << gap.start;
        form.Hide();
        QApplication::processEvents();
    }
}
