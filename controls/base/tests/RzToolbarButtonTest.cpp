#include "controls/base/RzCommonColors.h"
#include "controls/base/RzToolButton.h"
#include "controls/base/RzToolbarButton.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/forms/FormReader.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A shown form with a toolbar; mouse events go to the toolbar's widget as Qt delivers them.
struct ShownBar {
    TForm form{nullptr};
    TRzToolbar* bar;
    ShownBar()
    {
        form.SetBounds(0, 0, 400, 200);
        bar = new TRzToolbar(&form);
        bar->SetParent(&form);
        form.Show();
    }
    void Send(QEvent::Type type, Qt::MouseButton button, TControl* c, int x, int y)
    {
        const QPointF local(c->Left() + x, c->Top() + y);
        const QPoint global = bar->Handle()->mapToGlobal(local.toPoint());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, local, QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(bar->Handle(), &e);
    }
    void Move(TControl* c, int x, int y) { Send(QEvent::MouseMove, Qt::NoButton, c, x, y); }
    void Click(TControl* c, int x, int y)
    {
        Move(c, x, y);
        Send(QEvent::MouseButtonPress, Qt::LeftButton, c, x, y);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, c, x, y);
    }
    QColor PixelOf(TControl* c, int x, int y)
    {
        return bar->Handle()->grab().toImage().pixelColor(c->Left() + x, c->Top() + y);
    }
};

TBitmap Strip(std::initializer_list<TColor> cells, int size = 16)
{
    TBitmap b(size * static_cast<int>(cells.size()), size);
    int x = 0;
    // Each cell framed in fuchsia, its background (the bottom-left pixel) left transparent.
    for (TColor color : cells) {
        b.Canvas()->Brush()->SetColor(clFuchsia);
        b.Canvas()->FillRect(Rect(x, 0, x + size, size));
        b.Canvas()->Brush()->SetColor(color);
        b.Canvas()->FillRect(Rect(x + 1, 1, x + size - 1, size - 1));
        x += size;
    }
    return b;
}

QColor Q(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace

TEST(RzToolButton, SplitDropDownOnAToolbarShowsTheMenuUnderTheButtonAndItsBodyClicks)
{
    ShownBar b;
    auto* menu = new TPopupMenu(&b.form);
    std::string log;
    for (const char* caption : {"Text", "CSV"}) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        item->OnClick = [&log, caption](TObject*) { log += std::string("menu:") + caption + " "; };
        menu->Items()->Add(item);
    }
    auto* button = new TRzToolButton(&b.form);
    button->SetParent(b.bar);
    button->SetToolStyle(tsDropDown);
    button->SetDropDownMenu(menu);
    button->OnClick = [&](TObject*) { log += "click "; };
    TObject* dropSender = nullptr;
    button->OnDropDown = [&](TObject* s) { dropSender = s; };
    ASSERT_EQ(button->Width(), 39);

    // The arrow strip (x >= 25) opens the menu at the button's bottom-left corner.
    QPoint menuAt;
    TRzToolButton::TState stateWhileOpen = TRzToolButton::stUp;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        menuAt = popup->geometry().topLeft();
        stateWhileOpen = button->State();
        static_cast<QMenu*>(popup)->actions().at(1)->trigger();
        popup->close();
    });
    b.Click(button, 25, 10);
    const TPoint corner = button->ClientToScreen({0, button->Height()});
    EXPECT_EQ(menuAt, QPoint(corner.X, corner.Y));
    EXPECT_EQ(stateWhileOpen, TRzToolButton::stDropped);
    EXPECT_EQ(dropSender, menu);
    EXPECT_EQ(button->State(), TRzToolButton::stUp);

    // The body (x 24) is a push button: no menu; the release inside clicks once the first
    // press after the menu has turned clicks on again.
    bool menuOpened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    b.Click(button, 24, 10);
    b.Click(button, 24, 10);
    QApplication::processEvents();
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(log, "menu:CSV click ");
}

TEST(RzToolbarButton, HotGlyphCellCountFollowsTheStripShape)
{
    struct Case {
        int width, height, cells;
    } cases[] = {{64, 16, 4}, {80, 16, 1}, {32, 16, 2}, {16, 16, 1}};
    for (const Case& c : cases) {
        TRzToolbarButton button(nullptr);
        TBitmap hot(c.width, c.height);
        button.SetHotGlyph(hot);
        EXPECT_EQ(button.HotNumGlyphs(), c.cells) << c.width << "x" << c.height;
        EXPECT_TRUE(button.UseHotGlyph());
    }
}

TEST(RzToolbarButton, TheHotGlyphShowsWhileTheMouseIsOverTheButton)
{
    ShownBar b;
    auto* button = new TRzToolbarButton(&b.form);
    button->SetParent(b.bar);
    button->SetGlyph(Strip({clRed, clGreen}));
    button->SetHotGlyph(Strip({clBlue}));
    ASSERT_EQ(button->NumGlyphs(), 2);
    const int cx = button->Width() / 2, cy = button->Height() / 2;
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clRed));
    b.Move(button, 2, 2);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clBlue));
    // Leaving puts the normal glyph and its cell count back.
    b.Move(button, 2, 2 + b.bar->Height());
    EXPECT_FALSE(button->MouseInside());
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clRed));
    button->SetEnabled(false);
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clGreen));
}

TEST(SpeedButton, GlyphCellsFollowTheState)
{
    ShownBar b;
    auto* button = new TRzToolbarButton(&b.form);
    button->SetParent(b.bar);
    button->SetGroupIndex(1);
    button->SetAllowAllUp(true);
    button->SetGlyph(Strip({clRed, clGreen, clBlue, clYellow}));
    const int cx = button->Width() / 2, cy = button->Height() / 2;
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clRed));
    b.Move(button, cx, cy);
    b.Send(QEvent::MouseButtonPress, Qt::LeftButton, button, cx, cy);
    EXPECT_EQ(button->State(), TSpeedButton::bsDown);
    // Pressed cells move one pixel right and down.
    EXPECT_EQ(b.PixelOf(button, cx + 1, cy + 1), Q(clBlue));
    b.Send(QEvent::MouseButtonRelease, Qt::LeftButton, button, cx, cy);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(b.PixelOf(button, cx + 1, cy + 1), Q(clYellow));
    button->SetDown(false);
    button->SetEnabled(false);
    EXPECT_EQ(b.PixelOf(button, cx, cy), Q(clGreen));
}

TEST(SpeedButton, GroupsOfSpeedAndToolButtonsOnOneToolbarStayApart)
{
    ShownBar b;
    int clicks = 0;
    std::vector<TRzToolbarButton*> group;
    for (int i = 0; i < 3; ++i) {
        auto* button = new TRzToolbarButton(&b.form);
        button->SetParent(b.bar);
        button->SetGroupIndex(1);
        button->OnClick = [&](TObject*) { ++clicks; };
        group.push_back(button);
    }
    auto* tool = new TRzToolButton(&b.form);
    tool->SetParent(b.bar);
    tool->SetGroupIndex(1);
    tool->SetDown(true);
    b.Click(group[0], 5, 5);
    EXPECT_TRUE(group[0]->Down());
    EXPECT_TRUE(tool->Down());  // another kind of button, another group
    b.Click(group[0], 5, 5);    // no AllowAllUp: the down one stays down
    EXPECT_TRUE(group[0]->Down());
    b.Click(group[2], 5, 5);
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(group[2]->Down());
    EXPECT_EQ(clicks, 3);
    b.Click(tool, 5, 5);
    EXPECT_TRUE(group[2]->Down());
}

TEST(RzToolbarButton, HiddenCaptionIsKeptFromTheFormFileAndShowsAgain)
{
    RzCommonInitialize();
    TForm form(nullptr);
    TFormReader::ReadForm(&form,
                          "object F: TForm\n"
                          "  object Bar: TRzToolbar\n"
                          "    object tbBrowse: TRzToolbarButton\n"
                          "      Caption = '&Browse'\n"
                          "      ShowCaption = False\n"
                          "      SaveCaption = '&Browse'\n"
                          "      Flat = False\n"
                          "      UseHotGlyph = True\n"
                          "      HotNumGlyphs = 2\n"
                          "    end\n"
                          "  end\n"
                          "end\n");
    auto* button = dynamic_cast<TRzToolbarButton*>(form.FindComponent("tbBrowse"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), "");
    EXPECT_EQ(button->SavedCaption(), "&Browse");
    EXPECT_FALSE(button->Flat());
    EXPECT_EQ(button->HotNumGlyphs(), 2);
    // A caption set while hidden waits for ShowCaption.
    button->SetCaption("&View");
    EXPECT_EQ(button->Caption(), "");
    button->SetShowCaption(true);
    EXPECT_EQ(button->Caption(), "&View");
    button->SetShowCaption(false);
    EXPECT_EQ(button->SavedCaption(), "&View");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'x'), 0);
    button->SetShowCaption(true);
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'v'), 1);
    EXPECT_EQ(clicks, 1);
    RzCommonFinalize();
}
