// Line numbers in the gutter of the real control, compared in pixels with the digits drawn one
// by one on their cells: right-aligned at the gutter's right offset, centred in the row, in the
// gutter font or the editor font, padded with blanks or leading zeros.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TNumbersCase {
    const char* what;
    bool useFontStyle, leadingZeros, zeroStart;
    const char* firstRows[3];  // the texts of rows 1 to 3
};

// A shown editor of 30 lines, gutter without border, the gutter font a navy monospace face
// smaller than the editor's black one.
struct NumbersFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    explicit NumbersFixture(const TNumbersCase& k) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        edit->Font()->SetColor(clBlack);
        TSynGutter& g = e.Gutter();
        g.SetColor(clBtnFace);
        g.SetBorderStyle(gbsNone);
        g.Font().SetName("DejaVu Sans Mono");
        g.Font().SetHeight(-10);
        g.Font().SetColor(clNavy);
        g.SetUseFontStyle(k.useFontStyle);
        g.SetLeadingZeros(k.leadingZeros);
        g.SetZeroStart(k.zeroStart);
        g.SetRightOffset(3);
        g.SetShowLineNumbers(true);
        for (int i = 1; i <= 30; ++i)
            e.Lines().Add("x");
        form.Show();
        QApplication::processEvents();
    }
    ~NumbersFixture() { form.Hide(); }
    QImage Gutter(int row)
    {
        const int th = e.TextHeight();
        return edit->Handle()->grab().toImage().copy(0, (row - 1) * th, e.GutterWidth(), th).convertToFormat(
            QImage::Format_RGB32);
    }
    // Text drawn a character per cell of Font, ending RightOffset + 2 pixels left of the
    // gutter's right edge, centred in the row, on the gutter colour.
    QImage Expected(const std::string& text, const TFont& font, int cell)
    {
        TBitmap b(e.GutterWidth(), e.TextHeight());
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(clBtnFace);
        c.FillRect({0, 0, b.Width(), b.Height()});
        c.SetFont(font);
        c.Brush()->SetStyle(bsClear);
        const int n = static_cast<int>(text.size());
        const int x = e.GutterWidth() - e.Gutter().RightOffset() - 2 - n * cell;
        const int y = (e.TextHeight() - c.TextHeight(text)) / 2;
        for (int i = 0; i < n; ++i)
            c.TextOut(x + i * cell, y, text.substr(static_cast<size_t>(i), 1));
        return b.Image().copy().convertToFormat(QImage::Format_RGB32);
    }
};

}  // namespace

TEST(SynEditGutterNumbers, DigitsSitOnTheirCellsRightAligned)
{
    const TNumbersCase cases[] = {
        {"gutter font, blanks", true, false, false, {"   1", "   2", "   3"}},
        {"gutter font, zeros from 0", true, true, true, {"0000", "0001", "0002"}},
        {"editor font on the editor's grid", false, true, false, {"0001", "0002", "0003"}},
    };
    for (const TNumbersCase& k : cases) {
        SCOPED_TRACE(k.what);
        NumbersFixture f(k);
        const TFont& font = k.useFontStyle ? f.e.Gutter().Font() : *f.edit->Font();
        TBitmap probe(1, 1);
        probe.Canvas()->SetFont(font);
        const int cell = k.useFontStyle ? probe.Canvas()->TextWidth("M") : f.e.CharWidth();
        for (int row = 1; row <= 3; ++row) {
            const QImage shot = f.Gutter(row);
            EXPECT_TRUE(shot == f.Expected(k.firstRows[row - 1], font, cell)) << "row " << row;
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    ink += QColor(shot.pixel(x, y)) == ToQColor(ColorToRGB(font.Color()));
            EXPECT_GT(ink, 5) << "row " << row << " shows digits in the font's colour";
        }
    }
}

// The text an OnGutterGetText handler gives is what the gutter shows, right-aligned as well.
TEST(SynEditGutterNumbers, GutterTextEventReplacesTheNumber)
{
    NumbersFixture f({"", true, false, false, {}});
    f.e.OnGutterGetText = [](TObject*, int line, AnsiString& text) {
        if (line == 2)
            text = "ab";
    };
    f.edit->Invalidate();
    QApplication::processEvents();
    TBitmap probe(1, 1);
    probe.Canvas()->SetFont(f.e.Gutter().Font());
    EXPECT_TRUE(f.Gutter(2) == f.Expected("ab", f.e.Gutter().Font(), probe.Canvas()->TextWidth("M")));
}

// A gutter-text handler that throws stops the numbers, not the paint: the text is drawn, and
// once the handler is gone the gutter paints whole again.
TEST(SynEditGutterNumbers, ThrowingGutterTextHandlerLeavesTheTextAndLaterPaints)
{
    NumbersFixture f({"", true, false, false, {}});
    f.edit->SetColor(clWhite);
    f.e.Lines().SetText("MMMM");
    f.e.OnGutterGetText = [](TObject*, int, AnsiString&) { throw Exception("no number"); };
    f.edit->Invalidate();
    QApplication::processEvents();
    const QImage shot = f.edit->Handle()->grab().toImage();
    int ink = 0;
    for (int x = f.e.TextOffset(); x < f.e.TextOffset() + 4 * f.e.CharWidth(); ++x)
        for (int y = 0; y < f.e.TextHeight(); ++y)
            ink += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(ink, 10) << "the text of line 1";

    f.e.OnGutterGetText = nullptr;
    f.edit->Invalidate();
    QApplication::processEvents();
    TBitmap probe(1, 1);
    probe.Canvas()->SetFont(f.e.Gutter().Font());
    EXPECT_TRUE(f.Gutter(1) == f.Expected("   1", f.e.Gutter().Font(), probe.Canvas()->TextWidth("M")));
}
