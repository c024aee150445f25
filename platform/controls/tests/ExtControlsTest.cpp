// The scroll box, check list box, shape and radio group as windows use them, offscreen.
#include "platform/controls/CheckLst.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/Shape.h"

#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QImage Shot(TWinControl* c) { return c->Handle()->grab().toImage(); }
unsigned Rgb(const QImage& shot, int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; }
// A colour as a shot's pixel holds it (red in the high byte).
unsigned Pix(TColor color)
{
    const auto c = static_cast<unsigned>(ColorToRGB(color));
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

void Click(TControl* c, int x, int y)
{
    c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    c->Perform(WM_LBUTTONUP, 0, MakeLParam(x, y));
}

struct ScrollBoxTest : ::testing::Test {
    TForm form{nullptr};
    TScrollBox* box = new TScrollBox(&form);
    TPanel* outside = new TPanel(&form);
    TPanel* inside = new TPanel(&form);

    ScrollBoxTest()
    {
        form.SetBounds(0, 0, 500, 400);
        box->SetParent(&form);
        box->SetBounds(0, 0, 200, 150);
        inside->SetBounds(10, 10, 50, 30);
        inside->SetParent(box);
        outside->SetBounds(400, 300, 60, 40);
        outside->SetParent(box);
    }
};

}  // namespace

TEST_F(ScrollBoxTest, ChildrenPastTheEdgesGiveRangesAndScrollingMovesThem)
{
    EXPECT_EQ(box->HorzScrollBar()->Range(), 460);
    EXPECT_EQ(box->VertScrollBar()->Range(), 340);
    ASSERT_TRUE(box->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(box->ClientRect(), Rect(0, 0, 200 - ScrollBarSize, 150 - ScrollBarSize));

    box->HorzScrollBar()->SetPosition(100);
    box->VertScrollBar()->SetPosition(1000);  // limited to range - client height
    EXPECT_EQ(box->VertScrollBar()->Position(), 340 - (150 - ScrollBarSize));
    EXPECT_EQ(inside->BoundsRect(), Bounds(-90, 10 - box->VertScrollBar()->Position(), 50, 30));
    EXPECT_EQ(outside->Left(), 300);
    // A scrolled child still counts where it stands in the content.
    EXPECT_EQ(box->HorzScrollBar()->Range(), 460);

    // The Qt bars show the same state: Qt's own bar drives the position as the user's drag does.
    QScrollBar* bar = box->Handle()->findChildren<QScrollBar*>()[0];
    ASSERT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->value(), 100);
    bar->setValue(20);
    EXPECT_EQ(box->HorzScrollBar()->Position(), 20);
    EXPECT_EQ(inside->Left(), -10);

    // Moving the outside child in reach takes the bars away and scrolls back to the origin.
    outside->SetBounds(outside->Left() - 300, outside->Top(), 60, 40);
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(box->HorzScrollBar()->Position(), 0);
    EXPECT_EQ(inside->Left(), 10);
    delete outside;
    EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(inside->BoundsRect(), Bounds(10, 10, 50, 30));
}

TEST_F(ScrollBoxTest, ScrollInViewTheWheelAndFixedRanges)
{
    box->ScrollInView(outside);
    const TRect client = box->ClientRect();
    EXPECT_EQ(outside->Left() + outside->Width(), client.Right);
    EXPECT_EQ(outside->Top() + outside->Height(), client.Bottom);
    box->ScrollInView(inside);
    EXPECT_EQ(inside->Left(), 0);
    EXPECT_EQ(inside->Top(), 0);
    EXPECT_EQ(box->VertScrollBar()->Position(), 10);

    box->Perform(WM_MOUSEWHEEL, static_cast<intptr_t>(-120) << 16, MakeLParam(5, 5));
    EXPECT_EQ(box->VertScrollBar()->Position(), 10 + 3 * box->VertScrollBar()->Increment);

    box->VertScrollBar()->SetVisible(false);
    EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(box->VertScrollBar()->Position(), 0);
    box->HorzScrollBar()->SetRange(1000);
    EXPECT_FALSE(box->AutoScroll());
    EXPECT_EQ(box->HorzScrollBar()->Range(), 1000);
}

TEST_F(ScrollBoxTest, TheBarsAndTheSunkenFramePaintOverTheChildren)
{
    box->SetColor(RGB(128, 128, 128));
    inside->SetBounds(0, 0, 50, 30);
    form.Show();
    QImage shot = Shot(box);
    // The frame is drawn as a panel's bevel, under the children; the bar stands above them.
    EXPECT_EQ(Rgb(shot, 100, 0), Pix(clBtnShadow));
    EXPECT_EQ(Rgb(shot, 100, 1), Pix(cl3DDkShadow));
    EXPECT_EQ(Rgb(shot, 100, 60), 0x808080u);
    EXPECT_EQ(Rgb(shot, 20, 0), Pix(clBtnHighlight)) << "the panel's own raised bevel";
    outside->SetBounds(100, 100, 200, 60);
    outside->SetColor(clRed);
    shot = Shot(box);
    EXPECT_EQ(Rgb(shot, 150, 120), 0xFF0000u);
    EXPECT_NE(Rgb(shot, 150, 150 - ScrollBarSize / 2), 0xFF0000u) << "the bar, not the panel under it";
    box->SetBorderStyle(bsNone);
    EXPECT_EQ(Rgb(Shot(box), 100, 0), 0x808080u);
}

namespace {

struct CheckListTest : ::testing::Test {
    TForm form{nullptr};
    TCheckListBox* list = new TCheckListBox(&form);
    std::vector<int> checks;

    CheckListTest()
    {
        list->SetParent(&form);
        list->SetBounds(0, 0, 120, 100);
        list->SetItemHeight(15);
        for (const char* item : {"*", "id", "name"})
            list->Items()->Add(item);
        list->OnClickCheck = [this](TObject*) { checks.push_back(list->ItemIndex()); };
    }
    static int RowY(int index) { return TCheckListBox::FrameWidth() + index * 15 + 7; }
};

}  // namespace

TEST_F(CheckListTest, AClickOnTheBoxTogglesAndTellsAClickOnTheTextOnlySelects)
{
    Click(list, 8, RowY(1));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_EQ(checks, std::vector<int>{1});
    Click(list, 60, RowY(2));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_FALSE(list->Checked(2));
    EXPECT_EQ(checks.size(), 1u);

    uint16_t space = VK_SPACE;
    list->Perform(WM_KEYDOWN, space);
    EXPECT_TRUE(list->Checked(2));
    Click(list, 8, RowY(1));
    EXPECT_FALSE(list->Checked(1));
    EXPECT_EQ(checks, (std::vector<int>{1, 2, 1}));

    // Below the last item, and on a disabled item, nothing changes.
    Click(list, 8, RowY(5));
    list->SetItemEnabled(0, false);
    Click(list, 8, RowY(0));
    EXPECT_FALSE(list->Checked(0));
    EXPECT_EQ(checks.size(), 3u);

    list->AllowGrayed = true;
    for (TCheckBoxState expected : {cbChecked, cbGrayed, cbUnchecked}) {
        Click(list, 8, RowY(1));
        EXPECT_EQ(list->State(1), expected);
    }
}

TEST_F(CheckListTest, EachItemKeepsItsCheckMarkWhenOthersComeAndGo)
{
    list->SetChecked(2, true);
    list->Items()->Insert(1, "code");
    EXPECT_EQ(list->Items()->Text(), "*\r\ncode\r\nid\r\nname\r\n");
    EXPECT_TRUE(list->Checked(3));
    EXPECT_FALSE(list->Checked(1));
    list->Items()->Delete(0);
    EXPECT_TRUE(list->Checked(2));
    list->Items()->Add("extra");
    EXPECT_TRUE(list->Checked(2));
    EXPECT_FALSE(list->Checked(3));
    list->Items()->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_THROW(list->Checked(0), EListError);
}

TEST_F(CheckListTest, PaintsTheTickAndHandsTheRestOfTheRowToTheItemDrawing)
{
    list->SetChecked(1, true);
    std::vector<std::pair<int, TRect>> drawn;
    list->SetStyle(lbOwnerDrawFixed);
    list->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState) { drawn.emplace_back(index, rect); };
    form.Show();
    const QImage shot = Shot(list);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].second, Rect(2 + TCheckListBox::CheckWidth(), 17, 118, 32));
    // Row 1's box (13 pixels, one-pixel flat frame) holds the black tick; row 0's is white.
    const int boxLeft = 2 + 1, boxTop1 = 17 + 1, boxTop0 = 2 + 1;
    EXPECT_EQ(Rgb(shot, boxLeft, boxTop1 + 6), Pix(clBtnShadow));
    EXPECT_EQ(Rgb(shot, boxLeft + 3, boxTop1 + 7), 0x000000u);
    EXPECT_EQ(Rgb(shot, boxLeft + 3, boxTop0 + 7), 0xFFFFFFu);
}

TEST(Shape, DrawsItsFigureInItsPenAndBrush)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 200);
    auto* shape = new TShape(&form);
    shape->SetParent(&form);
    shape->SetBounds(10, 10, 40, 20);
    shape->Pen()->SetColor(clBlue);
    shape->Brush()->SetColor(clRed);
    form.Show();
    QImage shot = Shot(&form);
    EXPECT_EQ(Rgb(shot, 10, 10), 0x0000FFu);
    EXPECT_EQ(Rgb(shot, 49, 29), 0x0000FFu);
    EXPECT_EQ(Rgb(shot, 30, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(shot, 50, 20), 0xFFFFFFu);

    // A circle in a wide control is centred and as high as the control.
    shape->SetShape(stCircle);
    shot = Shot(&form);
    EXPECT_EQ(Rgb(shot, 12, 20), 0xFFFFFFu);
    EXPECT_EQ(Rgb(shot, 30, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(shot, 30, 10), 0x0000FFu);
}

TEST(RadioGroup, TheUsersChoiceAndTheProgramsAgreeAndBothClick)
{
    TForm form(nullptr);
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetCaption("Join Type");
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    for (const char* item : {"Inner", "Left Outer", "Right Outer"})
        group->Items()->Add(item);
    form.Show();
    ASSERT_NE(group->Buttons(2), nullptr);
    EXPECT_EQ(group->Buttons(1)->text(), "Left Outer");
    EXPECT_EQ(group->ItemIndex(), -1);

    // On the round box: a radio button takes clicks on its box and its text only.
    QTest::mouseClick(group->Buttons(2), Qt::LeftButton, {}, QPoint(6, group->Buttons(2)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    group->SetItemIndex(0);
    EXPECT_TRUE(group->Buttons(0)->isChecked());
    EXPECT_FALSE(group->Buttons(2)->isChecked());
    EXPECT_EQ(clicks, 2);
    group->SetItemIndex(-1);
    EXPECT_FALSE(group->Buttons(0)->isChecked());

    // The buttons stand in the frame, one under the other.
    EXPECT_LT(group->Buttons(0)->y(), group->Buttons(1)->y());
    EXPECT_EQ(group->Buttons(0)->x(), group->Buttons(1)->x());
    group->SetColumns(3);
    EXPECT_EQ(group->Buttons(0)->y(), group->Buttons(2)->y());
}
