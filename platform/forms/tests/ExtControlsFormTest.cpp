// Form files that place a scroll box, a check list box, a shape, a radio group and speed
// buttons: every property they set is read.
#include "platform/controls/Buttons.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/Shape.h"
#include "platform/forms/FormReader.h"

#include <gtest/gtest.h>

namespace {

class TExtForm : public TForm {
public:
    explicit TExtForm(TComponent* owner) : TForm(owner)
    {
        RegisterMethod("ListClickCheck", TNotifyEvent(this, &TExtForm::ListClickCheck));
    }
    void ListClickCheck(TObject*) { ++checks; }
    int checks = 0;
};

const char* const kForm = R"(object frmExt: TExtForm
  ClientHeight = 300
  ClientWidth = 400
  object Area: TScrollBox
    Left = 0
    Top = 0
    Width = 200
    Height = 150
    BorderStyle = bsNone
    AutoScroll = False
    HorzScrollBar.Range = 600
    HorzScrollBar.Increment = 20
    HorzScrollBar.Margin = 4
    VertScrollBar.Visible = False
    object Link: TShape
      Left = 10
      Top = 10
      Width = 30
      Height = 30
      Shape = stEllipse
      Pen.Color = clRed
      Pen.Width = 2
      Pen.Style = psDot
      Brush.Color = clYellow
      Brush.Style = bsClear
    end
  end
  object Columns: TCheckListBox
    Left = 210
    Top = 0
    Width = 120
    Height = 80
    AllowGrayed = True
    Flat = False
    ItemHeight = 15
    Items.Strings = (
      '*'
      'id')
    Style = lbOwnerDrawFixed
    OnClickCheck = ListClickCheck
  end
  object RadioType: TRadioGroup
    Left = 210
    Top = 100
    Width = 150
    Height = 100
    Caption = 'Join Type'
    Columns = 2
    ItemIndex = 1
    Items.Strings = (
      'Inner'
      'Left Outer')
  end
  object CloseButton: TSpeedButton
    Left = 0
    Top = 200
    Width = 12
    Height = 12
    Cursor = crHandPoint
    Hint = 'Close'
    AllowAllUp = True
    GroupIndex = 1
    Down = True
    Flat = True
    Layout = blGlyphTop
    Margin = -1
    NumGlyphs = 2
    Spacing = 0
    Transparent = False
  end
end
)";

}  // namespace

TEST(ExtControlsForm, EveryPropertyOfTheScrollingListShapeGroupAndSpeedButtonIsRead)
{
    TExtForm form(nullptr);
    TFormReader::ReadForm(&form, kForm);
    auto* area = dynamic_cast<TScrollBox*>(form.FindComponent("Area"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->BorderStyle(), bsNone);
    EXPECT_FALSE(area->AutoScroll());
    EXPECT_EQ(area->HorzScrollBar()->Range(), 600);
    EXPECT_EQ(area->HorzScrollBar()->Increment, 20);
    EXPECT_EQ(area->HorzScrollBar()->Margin, 4);
    EXPECT_FALSE(area->VertScrollBar()->Visible());

    auto* link = dynamic_cast<TShape*>(form.FindComponent("Link"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Parent(), area);
    EXPECT_EQ(link->Shape(), stEllipse);
    EXPECT_EQ(link->Pen()->Color(), clRed);
    EXPECT_EQ(link->Pen()->Width(), 2);
    EXPECT_EQ(link->Pen()->Style(), psDot);
    EXPECT_EQ(link->Brush()->Color(), clYellow);
    EXPECT_EQ(link->Brush()->Style(), bsClear);

    auto* columns = dynamic_cast<TCheckListBox*>(form.FindComponent("Columns"));
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->AllowGrayed);
    EXPECT_FALSE(columns->Flat());
    EXPECT_EQ(columns->ItemHeight(), 15);
    EXPECT_EQ(columns->Count(), 2);
    EXPECT_EQ(columns->Style(), lbOwnerDrawFixed);
    columns->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(8, 2 + 15 + 7));
    EXPECT_EQ(form.checks, 1);

    auto* group = dynamic_cast<TRadioGroup*>(form.FindComponent("RadioType"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Caption(), "Join Type");
    EXPECT_EQ(group->Columns(), 2);
    EXPECT_EQ(group->Items()->Count(), 2);
    EXPECT_EQ(group->ItemIndex(), 1);

    auto* button = dynamic_cast<TSpeedButton*>(form.FindComponent("CloseButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Cursor(), crHandPoint);
    EXPECT_EQ(button->Hint(), "Close");
    EXPECT_TRUE(button->AllowAllUp());
    EXPECT_EQ(button->GroupIndex(), 1);
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->Layout(), blGlyphTop);
    EXPECT_EQ(button->Margin(), -1);
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Spacing(), 0);
    EXPECT_FALSE(button->Transparent());
}
