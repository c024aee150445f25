#include "controls/base/RzCommonColors.h"
#include "controls/base/RzStatusBar.h"
#include "controls/base/RzPopups.h"
#include "controls/base/RzToolButton.h"
#include "controls/base/RzToolbarChevron.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Bar {
    TForm form{nullptr};
    TRzToolbar* bar;
    explicit Bar(int width = 100)
    {
        form.SetClientSize(width, 300);
        bar = new TRzToolbar(&form);
        bar->SetParent(&form);
    }
    TRzToolButton* Button(int width = 25)
    {
        auto* b = new TRzToolButton(&form);
        b->SetWidth(width);
        b->SetParent(bar);
        return b;
    }
    // A press and release in the toolbar's client coordinates, through its window procedure.
    void Click(TControl* c, int x, int y)
    {
        const intptr_t at = MakeLParam(c->Left() + x, c->Top() + y);
        bar->Perform(WM_MOUSEMOVE, 0, at);
        bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar->Perform(WM_LBUTTONUP, 0, at);
    }
};

}  // namespace

TEST(RzToolbar, SizesItselfToItsRowsOrColumns)
{
    struct Case {
        TOrientation orientation;
        TAlign align;
        int topMargin, buttons;
        int expected;  // height, or width for a vertical bar
    } cases[] = {
        {orHorizontal, alTop, 2, 1, 29},
        {orHorizontal, alTop, 2, 9, 79},  // three rows of three
        {orVertical, alLeft, 5, 11, 57},   // two columns: 2 + one TopMargin, not two
    };
    for (const Case& c : cases) {
        Bar b(100);
        b.bar->SetTopMargin(c.topMargin);
        b.bar->SetOrientation(c.orientation);
        b.bar->SetAlign(c.align);
        if (c.orientation == orVertical)
            b.form.SetClientSize(300, 250);
        for (int i = 0; i < c.buttons; ++i)
            b.Button();
        EXPECT_EQ(c.orientation == orHorizontal ? b.bar->Height() : b.bar->Width(), c.expected) << c.buttons;
    }
}

TEST(RzToolbar, WrapsByListIndexAndSkipsHiddenControls)
{
    Bar b(100);
    std::vector<TRzToolButton*> buttons;
    for (int i = 0; i < 5; ++i)
        buttons.push_back(b.Button());
    const TRect expected[] = {Rect(4, 2, 29, 27), Rect(29, 2, 54, 27), Rect(54, 2, 79, 27), Rect(4, 27, 29, 52),
                              Rect(29, 27, 54, 52)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->BoundsRect(), expected[i]) << i;

    // A hidden control keeps its place and takes no room; one too wide leaves row 1 empty
    // behind a hidden first entry.
    buttons[0]->SetVisible(false);
    b.bar->PositionControls();
    EXPECT_EQ(buttons[1]->Left(), 4);
    EXPECT_EQ(buttons[0]->Left(), 4);
    Bar wide(100);
    auto* hidden = wide.Button();
    hidden->SetVisible(false);
    auto* big = wide.Button(120);
    wide.bar->PositionControls();
    EXPECT_EQ(big->Top(), 27);
}

TEST(RzToolbar, TheControlsBelowFollowItsRowsWhenTheWindowIsResized)
{
    // Nine buttons over an editor-like client panel: as many rows as the width asks for,
    // and the panel always begins under the last row.
    Bar b(400);
    auto* below = new TPanel(&b.form);
    below->SetParent(&b.form);
    below->SetAlign(alClient);
    for (int i = 0; i < 9; ++i)
        b.Button();
    b.form.Show();
    struct Case {
        int width, rows;
    } cases[] = {{400, 1}, {100, 3}, {150, 2}, {400, 1}, {100, 3}};
    for (const Case& c : cases) {
        b.form.SetClientSize(c.width, 300);
        Application->ProcessMessages();
        EXPECT_EQ(b.bar->Height(), c.rows * 25 + 2 * 2) << c.width;
        EXPECT_EQ(below->Top(), b.bar->Height()) << c.width;
        EXPECT_EQ(below->Height(), 300 - b.bar->Height()) << c.width;
    }
    b.form.Hide();
}

TEST(RzToolbar, TextOptionsPresetAndHandSetSizes)
{
    Bar b(400);
    auto* button = b.Button();
    b.bar->SetTextOptions(ttoShowTextLabels);
    EXPECT_EQ(b.bar->TextOptions(), ttoShowTextLabels);
    EXPECT_EQ(b.bar->ButtonLayout(), blGlyphTop);
    EXPECT_EQ(b.bar->RowHeight(), 40);
    EXPECT_EQ(button->Height(), 40);
    EXPECT_TRUE(button->ShowCaption());
    b.bar->SetButtonWidth(30);
    EXPECT_EQ(b.bar->TextOptions(), ttoCustom);
}

TEST(RzToolbar, ChevronShowsWhenTheLastButtonCrossesTheLimit)
{
    Bar b(100);
    b.bar->SetWrapControls(false);
    std::vector<TRzToolButton*> buttons;
    for (int i = 0; i < 5; ++i)
        buttons.push_back(b.Button());
    b.bar->PositionControls();  // the previous layout placed the last button past the limit
    ASSERT_TRUE(b.bar->ChevronWanted());
    ASSERT_NE(b.bar->Chevron(), nullptr);
    EXPECT_EQ(b.bar->Chevron()->BoundsRect(), Rect(86, 0, 100, b.bar->Height()));
    EXPECT_EQ(b.bar->Chevron()->HiddenButtons(), (std::vector<TRzToolButton*>{buttons[3], buttons[4]}));
}

TEST(RzToolbar, ChevronDropsDownCopiesOfTheHiddenButtonsWithTheirGlyphsThreeToARow)
{
    // Eight buttons with an image each, in a toolbar that shows three and a bit.
    const TColor colors[] = {clRed, clLime, clBlue, clYellow, clAqua, clTeal, clNavy, clMaroon};
    const char names[] = "RLBYATNM";
    TImageList images(16, 16);
    for (TColor color : colors) {
        TBitmap b(16, 16);
        b.Canvas()->Brush()->SetColor(color);
        b.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images.Add(b, nullptr);
    }
    Bar b(100);
    b.form.SetLeft(100);
    b.form.SetTop(100);
    b.bar->SetImages(&images);
    b.bar->SetWrapControls(false);
    std::vector<int> clicked;
    std::vector<TRzToolButton*> buttons;
    for (int i = 0; i < 8; ++i) {
        TRzToolButton* button = b.Button();
        button->SetImageIndex(i);
        button->OnClick = [&clicked, i](TObject*) { clicked.push_back(i); };
        buttons.push_back(button);
    }
    b.bar->PositionControls();
    b.form.Show();
    QApplication::setActiveWindow(b.form.Handle());
    TRzToolbarPopupButton* chevron = b.bar->Chevron();
    ASSERT_NE(chevron, nullptr);
    ASSERT_EQ(chevron->HiddenButtons().size(), 5u);

    // What the drop-down shows: the centre of each button cell as the letter of its glyph's
    // colour, '.' for the toolbar where no copy stands.
    std::string seen;
    TRect barBounds;
    std::vector<TRect> copyBounds;
    auto look = [&](int choose) {
        TRzPopup* popup = chevron->PopupPanel()->Popup();
        auto* bar = dynamic_cast<TRzToolbar*>(popup->Controls(0));
        ASSERT_NE(bar, nullptr);
        barBounds = bar->BoundsRect();
        copyBounds.clear();
        for (int i = 0; i < bar->ControlCount(); ++i)
            copyBounds.push_back(bar->Controls(i)->BoundsRect());
        const QImage shot = popup->Handle()->grab().toImage();
        seen.clear();
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int x = barBounds.Left + 4 + col * 25 + 12, y = barBounds.Top + 2 + row * 25 + 12;
                const QRgb px = shot.pixel(x, y);
                char ch = '.';
                for (int k = 0; k < 8; ++k) {
                    const TColor rgb = ColorToRGB(colors[k]);
                    if (qRed(px) == int(rgb & 0xFF) && qGreen(px) == int((rgb >> 8) & 0xFF) && qBlue(px) == int(rgb >> 16))
                        ch = names[k];
                }
                seen += ch;
            }
            seen += '\n';
        }
        if (choose < 0) {
            chevron->PopupPanel()->Close();
            return;
        }
        const TRect at = bar->Controls(choose)->BoundsRect();
        bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(at.Left + 5, at.Top + 5));
        bar->Perform(WM_LBUTTONUP, 0, MakeLParam(at.Left + 5, at.Top + 5));
        EXPECT_TRUE(clicked.empty());  // not before the drop-down has closed
    };
    auto dropDown = [&](int choose) {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            TRzPopupPanel* panel = chevron->PopupPanel();
            if (panel && panel->Popup() && panel->Popup()->Visible()) {
                timer.stop();
                look(choose);
            }
        });
        timer.start(1);
        chevron->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
        chevron->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    };

    for (int pass = 0; pass < 2; ++pass) {
        clicked.clear();
        dropDown(1);
        EXPECT_EQ(seen, "YAT\n"
                        "NM.\n");
        EXPECT_EQ(clicked, (std::vector<int>{4}));
        EXPECT_EQ(chevron->ChosenButton(), buttons[4]);
        EXPECT_EQ(chevron->PopupPanel(), nullptr);
        // The copies: toolbar ButtonWidth x 3 + 8 wide, buttons 25 wide from the margin.
        EXPECT_EQ(barBounds.Width(), 83);
        EXPECT_EQ(barBounds.Height(), 2 * 25 + 2 * 2);
        ASSERT_EQ(copyBounds.size(), 5u);
        EXPECT_EQ(copyBounds[3], Rect(4, 27, 29, 52));
    }
    // Closed without a choice: nothing runs.
    clicked.clear();
    dropDown(-1);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(chevron->ChosenButton(), nullptr);
    // The toolbar's own buttons are untouched.
    for (TRzToolButton* button : buttons)
        EXPECT_EQ(button->Parent(), b.bar);
    b.form.Hide();
}

TEST(RzToolbar, FormFileOrderAndADroppedName)
{
    RzCommonInitialize();
    TForm form(nullptr);
    TFormReader::ReadForm(&form,
                          "object F: TForm\n"
                          "  Width = 300\n"
                          "  object Bar: TRzToolbar\n"
                          "    ToolbarControls = (\n"
                          "      tbB\n"
                          "      Elsewhere\n"
                          "      tbA)\n"
                          "    object tbA: TRzToolButton\n"
                          "    end\n"
                          "    object Gap: TRzSpacer\n"
                          "    end\n"
                          "    object tbB: TRzToolButton\n"
                          "    end\n"
                          "  end\n"
                          "  object Elsewhere: TRzToolButton\n"
                          "  end\n"
                          "end\n");
    auto* bar = dynamic_cast<TRzToolbar*>(form.FindComponent("Bar"));
    ASSERT_NE(bar, nullptr);
    std::vector<AnsiString> order;
    for (int i = 0; i < bar->ToolbarControls().Count(); ++i)
        order.push_back(bar->ToolbarControls().Items(i).Control->Name());
    // The listed ones first; a name of another parent's control appends all children after them.
    EXPECT_EQ(order, (std::vector<AnsiString>{"tbB", "tbA", "Gap"}));
    EXPECT_EQ(form.FindComponent("tbB")->Tag, 0);
    EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("tbB"))->Left(), 4);
    EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("Gap"))->Left(), 54);
    RzCommonFinalize();
}

TEST(RzToolButton, DropDownStyleWidensAndRefusesAGroup)
{
    Bar b(400);
    auto* button = b.Button();
    button->SetGroupIndex(1);
    button->SetToolStyle(tsDropDown);
    EXPECT_EQ(button->Width(), 39);
    EXPECT_EQ(button->GroupIndex(), 0);
    button->SetGroupIndex(3);
    EXPECT_EQ(button->GroupIndex(), 0);
}

TEST(RzToolButton, GroupWithoutAllowAllUpKeepsOneDownThroughMouseClicks)
{
    Bar b(400);
    int clicks = 0;
    std::vector<TRzToolButton*> group;
    for (int i = 0; i < 3; ++i) {
        auto* button = b.Button();
        button->SetGroupIndex(1);
        button->OnClick = [&](TObject*) { ++clicks; };
        group.push_back(button);
    }
    b.Click(group[0], 5, 5);
    EXPECT_TRUE(group[0]->Down());
    EXPECT_EQ(clicks, 1);
    b.Click(group[0], 5, 5);  // the down one stays down and does not click
    EXPECT_TRUE(group[0]->Down());
    EXPECT_EQ(clicks, 1);
    b.Click(group[2], 5, 5);
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(group[2]->Down());
    EXPECT_EQ(clicks, 2);
}

TEST(RzToolButton, ReleaseOutsideDoesNotClickAndHotTrackingFollowsTheMouse)
{
    Bar b(400);
    auto* button = b.Button();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    b.bar->Perform(WM_MOUSEMOVE, 0, MakeLParam(10, 10));
    EXPECT_TRUE(button->MouseInside());
    b.bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 10));
    EXPECT_EQ(button->State(), TRzToolButton::stDown);
    b.bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(60, 10));
    EXPECT_EQ(button->State(), TRzToolButton::stUp);
    b.bar->Perform(WM_LBUTTONUP, 0, MakeLParam(60, 10));
    EXPECT_EQ(clicks, 0);
    b.Click(button, 5, 5);
    EXPECT_EQ(clicks, 1);
}

namespace {

// A file dialog that the user cancels after moving the mouse to Where (screen coordinates):
// like a real modal window it takes the mouse from Window, which is told the mouse left and
// sees none of the moves.
class MouseTakingDialog : public TScriptedDialogs {
public:
    MouseTakingDialog(TWinControl* window, QPoint where) : window_(window), where_(where) {}
    TFileDialogAnswer FileDialog(const TFileDialogRequest& request) override
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window_->Handle(), &leave);
        QCursor::setPos(where_);
        return TScriptedDialogs::FileDialog(request);
    }

private:
    TWinControl* window_;
    QPoint where_;
};

}  // namespace

TEST(RzToolButton, NotHotAfterADialogUnlessTheMouseIsOverIt)
{
    // Where the mouse is when the dialog closes, then where the user moves it.
    enum Then { EmptyBarSpot, OtherButton, OutOfTheBar };
    struct Case {
        bool closesOverTheButton;
        Then then;
    } cases[] = {
        {true, EmptyBarSpot}, {true, OtherButton}, {true, OutOfTheBar}, {false, EmptyBarSpot}, {false, OutOfTheBar},
    };
    for (const Case& c : cases) {
        Bar b(400);
        b.form.Show();
        auto* open = b.Button();
        auto* other = b.Button();
        const auto global = [&](int x, int y) { return b.bar->Handle()->mapToGlobal(QPoint(x, y)); };
        const QPoint overOpen = global(open->Left() + 10, open->Top() + 10);
        MouseTakingDialog dialog(b.bar, c.closesOverTheButton ? overOpen : global(300, 200));
        open->OnClick = [](TObject*) { Dialogs().FileDialog({}); };
        const std::string where = std::to_string(c.closesOverTheButton) + "/" + std::to_string(c.then);

        // Twice: a second click must behave as the first.
        for (int pass = 0; pass < 2; ++pass) {
            QCursor::setPos(overOpen);
            b.Click(open, 10, 10);
            EXPECT_EQ(open->MouseInside(), c.closesOverTheButton) << where;
            switch (c.then) {
            case EmptyBarSpot: b.bar->Perform(WM_MOUSEMOVE, 0, MakeLParam(300, 10)); break;
            case OtherButton: b.bar->Perform(WM_MOUSEMOVE, 0, MakeLParam(other->Left() + 10, 10)); break;
            case OutOfTheBar: {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(b.bar->Handle(), &leave);
                break;
            }
            }
            EXPECT_FALSE(open->MouseInside()) << where << " pass " << pass;
            EXPECT_EQ(other->MouseInside(), c.then == OtherButton) << where;
            b.bar->Perform(WM_MOUSEMOVE, 0, MakeLParam(350, 10));
        }
        b.form.Hide();
    }
}

TEST(RzStatusBar, ScalesPanesSimpleStatusAndAutoStyle)
{
    TForm form(nullptr);
    auto* bar = new TRzStatusBar(&form);
    bar->SetParent(&form);
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 400, 19);
    bar->SetAutoScalePanes(true);
    auto* a = new TRzPanel(&form);
    a->SetParent(bar);
    a->SetBounds(0, 0, 100, 19);
    auto* c = new TRzPanel(&form);
    c->SetParent(bar);
    c->SetBounds(100, 0, 300, 19);
    c->SetVisible(false);
    bar->SetWidth(500);
    EXPECT_EQ(bar->Width(), 500);
    EXPECT_EQ(a->Width(), 125);
    EXPECT_EQ(c->Width(), 375);

    bar->SetSimpleStatus(true);
    EXPECT_FALSE(a->Visible());
    bar->SetSimpleStatus(false);
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(c->Visible());

    EXPECT_TRUE(bar->AutoStyle());
    bar->SetBorderOuter(fsLowered);
    EXPECT_FALSE(bar->AutoStyle());
    bar->Loaded();
    EXPECT_EQ(bar->BorderOuter(), fsLowered);
}

TEST(RzStatusBar, GripOnlyOnASizeableNormalForm)
{
    TForm form(nullptr);
    auto* bar = new TRzStatusBar(&form);
    bar->SetParent(&form);
    form.SetBorderStyle(bsSizeable);
    EXPECT_TRUE(bar->GripUsable());
    EXPECT_EQ(bar->SizeGripRect().Left, bar->Width() - 13);
    form.SetBorderStyle(bsDialog);
    EXPECT_FALSE(bar->GripUsable());
    form.SetBorderStyle(bsSizeable);
    form.SetWindowState(wsMaximized);
    EXPECT_FALSE(bar->GripUsable());
}

// The window manager maximizes and restores a shown form by itself: the grip follows the
// state it leaves, shows once the form is restored and sizes it by the corner.
TEST(RzStatusBar, TheGripFollowsTheWindowManagersStateAndSizesTheForm)
{
    TForm form(nullptr);
    form.SetBounds(10, 10, 400, 300);
    auto* bar = new TRzStatusBar(&form);
    bar->SetParent(&form);
    bar->SetAlign(alBottom);
    form.SetWindowState(wsMaximized);
    form.Show();
    QApplication::processEvents();
    ASSERT_EQ(form.WindowState(), wsMaximized);
    const auto corner = [bar] {
        return bar->Handle()->grab().toImage().copy(bar->Width() - TRzStatusBar::SizeGripWidth, 0,
                                                    TRzStatusBar::SizeGripWidth, bar->Height());
    };
    const QImage bare = corner();
    EXPECT_FALSE(bar->GripUsable());

    form.Handle()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_TRUE(bar->GripUsable());
    EXPECT_NE(corner(), bare);

    const int width = form.Width(), height = form.Height();
    const int x = bar->Width() - 6, y = bar->Height() - 4;
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x + 30, y + 20));
    // The same point of the screen, now that the bar is 30 wider and 20 lower.
    bar->Perform(WM_LBUTTONUP, 0, MakeLParam(x + 30, y));
    EXPECT_EQ(form.Width(), width + 30);
    EXPECT_EQ(form.Height(), height + 20);
    bar->Perform(WM_MOUSEMOVE, 0, MakeLParam(x + 60, y + 60));
    EXPECT_EQ(form.Width(), width + 30);

    form.Handle()->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_FALSE(bar->GripUsable());
    const int maximized = form.Width();
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(bar->Width() - 6, y));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(bar->Width() + 30, y));
    EXPECT_EQ(form.Width(), maximized);
}
