#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// An editor of 300x200 pixels on a shown form, white text area, 20 numbered lines.
struct EditorFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    EditorFixture() : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        edit->SetColor(clWhite);
        edit->Font()->SetColor(clBlack);
        e.Gutter().SetColor(clBtnFace);
        e.Gutter().SetShowLineNumbers(true);
        for (int i = 1; i <= 20; ++i)
            e.Lines().Add(i == 1 ? "select x" : "line " + std::to_string(i));
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~EditorFixture() { form.Hide(); }
    QWidget* W() { return edit->Handle(); }
    QImage Shot() { return W()->grab().toImage(); }
    // The top-left pixel of a 1-based cell.
    TPoint Cell(int column, int row) { return e.RowColumnToPixels({column, row}); }
    void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(W(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(W(), &release);
    }
    void Mouse(QEvent::Type type, TPoint p, Qt::MouseButtons buttons)
    {
        QMouseEvent m(type, QPointF(p.X, p.Y), W()->mapToGlobal(QPointF(p.X, p.Y)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(W(), &m);
    }
};

QColor Px(const QImage& image, TPoint p) { return QColor(image.pixel(p.X, p.Y)); }
QColor Rgb(TColor c) { return ToQColor(ColorToRGB(c)); }

bool AnyPixel(const QImage& image, const TRect& r, const QColor& color)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (QColor(image.pixel(x, y)) == color)
                return true;
    return false;
}

}  // namespace

// Gutter, text cells, selection, right edge and caret fall on the cell grid:
//   x: 0 .. GutterWidth-1 gutter | 2 px strip | column 1 at TextOffset, CharWidth each
//   y: row r at (r - TopLine) * TextHeight
TEST(SynEditControl, PaintsGutterTextSelectionEdgeAndCaretOnTheCellGrid)
{
    EditorFixture f;
    TSynEdit& e = f.e;
    ASSERT_GT(e.GutterWidth(), 0);
    e.SetRightEdge(10);
    e.SetRightEdgeColor(clRed);
    e.SetCaretAndSelection({3, 2}, {1, 2}, {3, 2});  // "li" of line 2 selected, caret after it
    QApplication::processEvents();
    const QImage shot = f.Shot();
    const int cw = e.CharWidth(), th = e.TextHeight();
    EXPECT_EQ(e.TextOffset(), e.GutterWidth() + 2);
    EXPECT_EQ(f.Cell(1, 1).X, e.TextOffset());
    EXPECT_EQ(f.Cell(1, 3).Y, 2 * th);

    EXPECT_EQ(Px(shot, {1, 1}), Rgb(clBtnFace)) << "gutter";
    EXPECT_TRUE(AnyPixel(shot, {0, 0, e.GutterWidth() - 2, th}, Rgb(clBlack))) << "line number 1";
    const TPoint s = f.Cell(1, 1);
    EXPECT_TRUE(AnyPixel(shot, {s.X, s.Y, s.X + cw, s.Y + th}, Rgb(clBlack))) << "the 's' of select";
    const TPoint blank = f.Cell(7, 1);  // the blank between "select" and "x"
    EXPECT_FALSE(AnyPixel(shot, {blank.X + 1, blank.Y, blank.X + cw - 1, blank.Y + th}, Rgb(clBlack)));
    // The selection: its background over exactly columns 1 and 2 of row 2.
    const QColor selBg = Rgb(e.SelectedColor().Background());
    const TPoint sel = f.Cell(1, 2);
    EXPECT_EQ(Px(shot, {sel.X, sel.Y + th - 1}), selBg);
    EXPECT_EQ(Px(shot, {sel.X + 2 * cw - 1, sel.Y + th - 1}), selBg);
    EXPECT_EQ(Px(shot, {sel.X + 2 * cw + 2, sel.Y + th - 1}), Rgb(clWhite));
    // The right edge: one red pixel column after column 10, from top to bottom.
    const int edge = e.TextOffset() + 10 * cw;
    for (int y : {0, th * 5 + 1, 150})
        EXPECT_EQ(Px(shot, {edge, y}), Rgb(clRed)) << y;
    EXPECT_EQ(Px(shot, {edge + 1, 150}), Rgb(clWhite));
    // The insert caret: a vertical bar 2 pixels wide from one pixel left of the cell, one
    // pixel below the row's top and as much above its bottom.
    const TPoint caret = f.Cell(3, 2);
    EXPECT_EQ(f.edit->CaretRect(), (TRect{caret.X - 1, caret.Y + 1, caret.X + 1, caret.Y + th - 1}));
    EXPECT_EQ(Px(shot, {caret.X, caret.Y + 1}), Rgb(clBlack));
    EXPECT_NE(Px(shot, {caret.X - 1, caret.Y + 1}), selBg) << "the caret inverts the selection's last pixel";
    EXPECT_EQ(Px(shot, {caret.X + 1, caret.Y + 1}), Rgb(clWhite));
    e.SetInsertMode(false);
    e.SetOverwriteCaret(ctBlock);
    EXPECT_EQ(f.edit->CaretRect(), (TRect{caret.X, caret.Y + 1, caret.X + cw, caret.Y + th - 1}));
}

// Real Qt key events: typed characters (Big5 included) go in, bound keys run commands.
TEST(SynEditControl, KeyEventsTypeAndRunBoundCommands)
{
    EditorFixture f;
    TSynEdit& e = f.e;
    e.SetCaretXY({1, 2});
    f.Key(Qt::Key_A, Qt::NoModifier, "a");
    f.Key(0, Qt::NoModifier, QString::fromUtf8("王"));
    f.Key(Qt::Key_End);
    f.Key(Qt::Key_Backspace);
    EXPECT_EQ(e.Lines().Get(1), "a" + Ansi("王") + "line ");
    f.Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e.SelText(), " ");
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.Lines().Get(1), "line 2");
    f.Key(Qt::Key_Down);
    EXPECT_EQ(e.CaretY(), 3);
}

// A click places the caret in the cell's nearest column, a drag selects, the wheel scrolls
// three lines a notch with the scroll bar in step, and moving the bar scrolls the text.
TEST(SynEditControl, MouseWheelAndScrollBarMoveCaretSelectionAndView)
{
    EditorFixture f;
    TSynEdit& e = f.e;
    const TPoint start = f.Cell(2, 3), end = f.Cell(5, 3);
    f.Mouse(QEvent::MouseButtonPress, {start.X + 1, start.Y + 2}, Qt::LeftButton);
    EXPECT_EQ(e.CaretXY(), (TBufferCoord{2, 3}));
    f.Mouse(QEvent::MouseMove, {end.X + 1, end.Y + 2}, Qt::LeftButton);
    f.Mouse(QEvent::MouseButtonRelease, {end.X + 1, end.Y + 2}, Qt::NoButton);
    EXPECT_EQ(e.SelText(), "ine");

    ASSERT_LT(e.LinesInWindow(), 20);
    QWheelEvent wheel(QPointF(100, 50), f.W()->mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.W(), &wheel);
    EXPECT_EQ(e.TopLine(), 4);
    auto* bar = f.W()->findChildren<QScrollBar*>().value(0);
    ASSERT_NE(bar, nullptr);
    QScrollBar* vertical = bar->orientation() == Qt::Vertical ? bar : f.W()->findChildren<QScrollBar*>().value(1);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->value(), 4);
    vertical->setValue(2);
    EXPECT_EQ(e.TopLine(), 2);
}

// The paint's events: special line colours in the row painter, then OnPaint and the closing
// transient paint drawing over the finished text on the paint's canvas, in the editor's
// font with the editor's colour as brush.
TEST(SynEditControl, PaintEventsColourLinesAndDrawOverTheText)
{
    EditorFixture f;
    f.e.OnSpecialLineColors = TSpecialLineColorsEvent([](TObject*, int line, bool& special, TColor& fg, TColor& bg) {
        special = line == 2;
        if (special) {
            fg = clWhite;
            bg = clNavy;
        }
    });
    std::vector<TColor> brushes;
    f.e.OnPaint = TPaintEvent([&](TObject*, TObject* canvas) {
        auto* c = static_cast<TCanvas*>(canvas);
        brushes.push_back(c->Brush()->Color());
        c->Brush()->SetColor(clRed);
        c->FillRect({250, 150, 260, 160});
    });
    std::vector<bool> transientCanvas;
    f.e.OnPaintTransient = TPaintTransient([&](TObject*, TObject* canvas, TTransientType type) {
        if (type == ttAfter && canvas) {
            transientCanvas.push_back(static_cast<TCanvas*>(canvas)->Font()->Color() == clBlack);
            static_cast<TCanvas*>(canvas)->SetPixel(240, 150, clLime);
        }
    });
    f.edit->Invalidate();
    const QImage shot = f.Shot();
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.back(), clWhite);
    EXPECT_EQ(Px(shot, {255, 155}), Rgb(clRed));
    ASSERT_FALSE(transientCanvas.empty());
    EXPECT_TRUE(transientCanvas.back());
    EXPECT_EQ(Px(shot, {240, 150}), Rgb(clLime));
    const TPoint line2 = f.Cell(8, 2);
    EXPECT_EQ(Px(shot, {line2.X + 1, line2.Y + 1}), Rgb(clNavy)) << "past the text the special background";
    EXPECT_EQ(Px(shot, {f.Cell(8, 3).X + 1, f.Cell(8, 3).Y + 1}), Rgb(clWhite));
}
