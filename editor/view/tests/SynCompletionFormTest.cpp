// The completion popup as a real window offscreen: the scroll bar beside the rows, the sizing
// edge that keeps whole rows, and the popup's events.
#include "editor/view/SynCompletionProposal.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PopupFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    TSynCompletionProposal* proposal;
    TSynBaseCompletionProposalForm* popup;
    explicit PopupFixture(int items) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 400, 300);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 380, 200);
        e.SetText("x ");
        proposal = new TSynCompletionProposal(&form);
        popup = proposal->Form();
        popup->Title = "SQL";
        TStringList list;
        for (int i = 0; i < items; ++i)
            list.Add("item" + std::to_string(i));
        proposal->SetItemList(list);
        proposal->SetEditor(edit);
        form.Show();
        edit->SetFocus();
        e.SetCaretXY({3, 1});
        QApplication::processEvents();
    }
    ~PopupFixture() { form.Hide(); }
    void Open()
    {
        proposal->DoExecute(edit);
        QApplication::processEvents();
    }
    void Key(int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(edit->Handle(), &press);
    }
    // A press, moves and a release of the left button on a widget of the popup.
    void Drag(QWidget* w, QPoint from, QPoint to)
    {
        auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent m(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(w, &m);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QImage Shot() { return popup->Handle()->grab().toImage(); }
};

QColor Rgb(TColor c) { return ToQColor(ColorToRGB(c)); }

}  // namespace

TEST(SynCompletionForm, TheScrollBarStandsBesideTheRowsBelowTheTitleAndScrollsThem)
{
    PopupFixture f(20);
    f.Open();
    ASSERT_TRUE(f.popup->Visible());
    ASSERT_TRUE(f.popup->Handle()->isVisible()) << "a window of its own, on the screen";
    const int frame = TSynBaseCompletionProposalForm::kSizingFrame, bar = TSynBaseCompletionProposalForm::kScrollBarWidth;
    const int title = f.popup->TitleHeight(), row = f.popup->RowHeight();
    ASSERT_EQ(f.popup->Height(), 8 * row + title + 2 * frame);
    QScrollBar* sb = f.popup->ScrollBar();
    ASSERT_NE(sb, nullptr);
    EXPECT_TRUE(sb->isVisible());
    EXPECT_TRUE(sb->isEnabled());
    EXPECT_EQ(sb->geometry(), QRect(f.popup->Width() - frame - bar, frame + title, bar, 8 * row));
    EXPECT_EQ(sb->maximum(), 12);
    EXPECT_EQ(sb->pageStep(), 8);

    // The rows end where the bar begins; the sizing frame and its line lie outside both.
    QImage shot = f.Shot();
    const int y = frame + title + row / 2;
    EXPECT_EQ(QColor(shot.pixel(f.popup->Width() - frame - bar - 1, y)), Rgb(clHighlight)) << "the selected row 0";
    EXPECT_NE(QColor(shot.pixel(f.popup->Width() - frame - bar / 2, y)), Rgb(clHighlight)) << "the bar";
    EXPECT_EQ(QColor(shot.pixel(f.popup->Width() - 2, y)), Rgb(clBtnFace));
    EXPECT_EQ(QColor(shot.pixel(f.popup->Width() - 1, y)), Rgb(clBtnShadow));

    // Moving the selection below the window scrolls the bar; clicking under the bar's thumb
    // scrolls the rows a page.
    for (int i = 0; i < 9; ++i)
        f.Key(Qt::Key_Down);
    EXPECT_EQ(f.popup->TopRow(), 2);
    EXPECT_EQ(sb->value(), 2);
    f.Drag(sb, QPoint(bar / 2, sb->height() - 20), QPoint(bar / 2, sb->height() - 20));
    EXPECT_EQ(sb->value(), 10);
    EXPECT_EQ(f.popup->TopRow(), 10);
    shot = f.Shot();
    EXPECT_NE(QColor(shot.pixel(frame + 1, y)), Rgb(clHighlight)) << "row 9, the selected one, scrolled away";

    // All rows in view: a disabled bar with nowhere to go.
    PopupFixture few(3);
    few.Open();
    EXPECT_FALSE(few.popup->ScrollBar()->isEnabled());
    EXPECT_EQ(few.popup->ScrollBar()->maximum(), 0);
}

TEST(SynCompletionForm, TheSizingEdgeKeepsWholeRowsAndTheProposalKeepsTheSize)
{
    PopupFixture f(20);
    f.Open();
    QWidget* w = f.popup->Handle();
    const int frame = TSynBaseCompletionProposalForm::kSizingFrame, row = f.popup->RowHeight();
    const int title = f.popup->TitleHeight(), width = f.popup->Width(), height = f.popup->Height();
    f.Drag(w, QPoint(width / 2, height - 2), QPoint(width / 2, height - 2 + row * 3 / 2));
    EXPECT_EQ(f.popup->Height(), 9 * row + title + 2 * frame) << "one and a half rows more give one row more";
    EXPECT_EQ(f.popup->Width(), width);
    EXPECT_EQ(f.popup->ScrollBar()->height(), 9 * row);
    EXPECT_EQ(f.popup->ScrollBar()->maximum(), 11);
    f.Drag(w, QPoint(width - 1, 20), QPoint(width + 39, 20));
    EXPECT_EQ(f.popup->Width(), width + 40);
    EXPECT_EQ(f.popup->ScrollBar()->x(), width + 40 - frame - TSynBaseCompletionProposalForm::kScrollBarWidth);
    f.Drag(w, QPoint(width + 39, f.popup->Height() - 1), QPoint(width + 39, 0));
    EXPECT_EQ(f.popup->Height(), row + title + 2 * frame) << "never less than one row";
    const QImage shot = f.Shot();
    EXPECT_EQ(QColor(shot.pixel(width / 2, f.popup->Height() - 1)), Rgb(clBtnShadow));
    EXPECT_EQ(QColor(shot.pixel(frame + 1, f.popup->Height() - frame - 1)), Rgb(clHighlight)) << "the one row, whole";

    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.popup->Handle()->isVisible());
    EXPECT_EQ(f.proposal->NbLinesInWindow, 1);
    EXPECT_EQ(f.proposal->Width, width + 40);

    // Not resizeable: a thin frame, and a press on the bottom row only selects.
    PopupFixture fixed(20);
    fixed.proposal->SetResizeable(false);
    fixed.Open();
    EXPECT_EQ(fixed.popup->Height(), 8 * row + title + 2);
    const int fixedHeight = fixed.popup->Height();
    fixed.Drag(fixed.popup->Handle(), QPoint(20, fixedHeight - 2), QPoint(20, fixedHeight + 40));
    EXPECT_EQ(fixed.popup->Height(), fixedHeight);
    EXPECT_EQ(fixed.popup->List.Position(), 7);
}

TEST(SynCompletionForm, ChangePaintAndMeasureEventsReachTheApplication)
{
    PopupFixture f(5);
    std::vector<int> changes;
    f.proposal->OnChange = [&](int index) { changes.push_back(index); };
    f.proposal->OnPaintItem = [](int index, TCanvas& canvas, const TRect& rect, bool& customDraw) {
        if (index == 1) {
            canvas.Brush()->SetColor(clRed);
            canvas.FillRect(rect);
            customDraw = true;
        }
    };
    f.Open();
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    const int frame = TSynBaseCompletionProposalForm::kSizingFrame;
    const QImage shot = f.Shot();
    EXPECT_EQ(QColor(shot.pixel(frame + 30, frame + f.popup->TitleHeight() + f.popup->RowHeight() * 3 / 2)), Rgb(clRed));

    // A parameter tip: the application picks the bold parameter and widens the tip.
    PopupFixture tip(0);
    TStringList params;
    params.Add("a, b");
    tip.proposal->SetItemList(params);
    tip.proposal->DefaultType = ctParams;
    tip.proposal->OnParameterToken = [](const AnsiString&, int& current) { current = 1; };
    tip.proposal->OnMeasureItem = [](int, TCanvas&, int& width) { width = 300; };
    // Opened without handling the window system's events: the offscreen platform activates
    // every window it shows, which would take the focus from the editor and close the tip.
    tip.proposal->DoExecute(tip.edit);
    ASSERT_TRUE(tip.popup->Handle()->isVisible());
    EXPECT_EQ(tip.popup->CurrentParamIndex, 1);
    EXPECT_EQ(tip.popup->Width(), 300 + 2 * tip.popup->Margin + 2 + 2);
    EXPECT_FALSE(tip.popup->ScrollBar()->isVisible());
}
