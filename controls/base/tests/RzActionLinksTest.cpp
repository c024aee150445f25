// The control set's buttons on actions, as a form file ties them: check box, push button, tool
// button and toolbar button take caption, hint, enabled, checked and the image of their action,
// follow its changes, and run its OnExecute when clicked.
#include "controls/base/RzButton.h"
#include "controls/base/RzFormClasses.h"
#include "controls/base/RzRadChk.h"
#include "controls/base/RzToolButton.h"
#include "controls/base/RzToolbarButton.h"

#include "platform/controls/ActnList.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/ImageList.h"

#include <gtest/gtest.h>

namespace {

class TActionsForm : public TForm {
public:
    explicit TActionsForm(TComponent* owner) : TForm(owner)
    {
        RegisterMethod("RunExecute", TNotifyEvent(this, &TActionsForm::RunExecute));
        RegisterMethod("WrapExecute", TNotifyEvent(this, &TActionsForm::WrapExecute));
    }
    void RunExecute(TObject* sender)
    {
        ran.push_back(static_cast<TBasicAction*>(sender)->ActionComponent()->Name());
    }
    void WrapExecute(TObject*) { ran.push_back("wrap"); }
    std::vector<AnsiString> ran;
    template <class T>
    T* Find(const char* name) const
    {
        return dynamic_cast<T*>(FindComponent(name));
    }
};

const char* const kForm = R"(object F: TActionsForm
  Width = 400
  Height = 300
  object Actions: TActionList
    object actRun: TAction
      Category = 'Script'
      Caption = 'Run'
      Hint = 'Run|Runs the script'
      ImageIndex = 1
      ShortCut = 116
      OnExecute = RunExecute
    end
    object actWrap: TAction
      Caption = 'Wrap'
      Checked = True
      OnExecute = WrapExecute
    end
  end
  object Check: TRzCheckBox
    Left = 8
    Top = 8
    Action = actWrap
  end
  object Push: TRzButton
    Left = 8
    Top = 40
    Action = actRun
  end
  object Bar: TRzToolbar
    Top = 100
    object tbRun: TRzToolButton
      Action = actRun
    end
    object tbWrap: TRzToolButton
      AllowAllUp = True
      GroupIndex = 1
      Action = actWrap
    end
  end
  object tbOld: TRzToolbarButton
    Left = 8
    Top = 200
    AllowAllUp = True
    GroupIndex = 2
    Action = actWrap
  end
  object tbOwn: TRzToolbarButton
    Left = 40
    Top = 200
    Caption = 'own'
    IgnoreActionCaption = True
    Action = actRun
  end
end
)";

}  // namespace

TEST(RzActionLinks, AFormFileTiesTheButtonsToTheirActions)
{
    RzRegisterFormClasses();
    RegisterFormClass<TActionsForm>("TActionsForm");
    TActionsForm form(nullptr);
    TFormReader::ReadForm(&form, kForm);
    auto* run = form.Find<TAction>("actRun");
    auto* wrap = form.Find<TAction>("actWrap");
    auto* list = form.Find<TActionList>("Actions");
    ASSERT_TRUE(run && wrap && list);
    EXPECT_EQ(list->ActionCount(), 2);
    EXPECT_EQ(run->ActionList(), list);
    EXPECT_EQ(run->ShortCut, 116);
    EXPECT_EQ(run->Category, "Script");

    auto* check = form.Find<TRzCheckBox>("Check");
    auto* push = form.Find<TRzButton>("Push");
    auto* tbRun = form.Find<TRzToolButton>("tbRun");
    auto* tbWrap = form.Find<TRzToolButton>("tbWrap");
    auto* tbOld = form.Find<TRzToolbarButton>("tbOld");
    auto* tbOwn = form.Find<TRzToolbarButton>("tbOwn");
    ASSERT_TRUE(check && push && tbRun && tbWrap && tbOld && tbOwn);
    EXPECT_EQ(check->Caption(), "Wrap");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(push->Caption(), "Run");
    EXPECT_EQ(push->Hint(), "Run|Runs the script");
    EXPECT_EQ(tbRun->Hint(), "Run|Runs the script");
    EXPECT_EQ(tbRun->ImageIndex(), 1);
    EXPECT_TRUE(tbWrap->Down());
    EXPECT_TRUE(tbOld->Down());
    EXPECT_EQ(tbOld->Caption(), "Wrap");
    EXPECT_EQ(tbOwn->Caption(), "own");
    EXPECT_TRUE(form.ran.empty());  // tying runs nothing

    // Changes of the action reach every button, again and again.
    for (int i = 0; i < 2; ++i) {
        run->SetEnabled(false);
        EXPECT_FALSE(push->Enabled());
        EXPECT_FALSE(tbRun->Enabled());
        run->SetEnabled(true);
        EXPECT_TRUE(push->Enabled() && tbRun->Enabled() && tbOwn->Enabled());
        wrap->SetChecked(false);
        EXPECT_FALSE(check->Checked());
        EXPECT_FALSE(tbWrap->Down());
        EXPECT_FALSE(tbOld->Down());
        wrap->SetChecked(true);
        EXPECT_TRUE(check->Checked());
        EXPECT_TRUE(tbWrap->Down());
        EXPECT_TRUE(tbOld->Down());
    }
    EXPECT_TRUE(form.ran.empty());  // a checked change from the action clicks nothing
    run->SetCaption("Go");
    run->SetImageIndex(0);
    EXPECT_EQ(push->Caption(), "Go");
    EXPECT_EQ(tbRun->Caption(), "Go");
    EXPECT_EQ(tbRun->ImageIndex(), 0);
    EXPECT_EQ(tbOwn->Caption(), "own");

    // Clicks run OnExecute with the clicked button as the action's component.
    push->Click();
    tbRun->Click();
    tbOwn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    tbOwn->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(form.ran, (std::vector<AnsiString>{"Push", "tbRun", "tbOwn"}));
    form.ran.clear();
    check->Toggle();
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(form.ran, (std::vector<AnsiString>{"wrap"}));
    // Without AutoCheck the click leaves the action's own state alone.
    EXPECT_TRUE(wrap->Checked());
    EXPECT_TRUE(tbWrap->Down());
}

TEST(RzActionLinks, AToolbarButtonTakesTheActionsImageFromItsListAsItsGlyph)
{
    TImageList images(16, 16);
    for (TColor color : {clRed, clBlue}) {
        TBitmap b(16, 16);
        b.Canvas()->Brush()->SetColor(color);
        b.Canvas()->FillRect(Rect(0, 0, 16, 16));
        b.Canvas()->Brush()->SetColor(clFuchsia);
        b.Canvas()->FillRect(Rect(0, 0, 4, 4));  // a transparent corner
        images.AddMasked(b, clFuchsia);
    }
    TActionList list(nullptr);
    list.SetImages(&images);
    TAction action(nullptr);
    action.SetActionList(&list);
    action.SetImageIndex(1);
    TRzToolbarButton button(nullptr);
    button.SetAction(&action);
    ASSERT_EQ(button.Glyph()->Width(), 16);
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_EQ(ColorToRGB(button.Glyph()->Canvas()->Pixel(8, 8)), ColorToRGB(clBlue));
    EXPECT_EQ(ColorToRGB(button.Glyph()->Canvas()->Pixel(1, 1)), ColorToRGB(clFuchsia));
    // An index beyond the list leaves the glyph.
    action.SetImageIndex(5);
    button.SetAction(nullptr);
    button.SetAction(&action);
    EXPECT_EQ(ColorToRGB(button.Glyph()->Canvas()->Pixel(8, 8)), ColorToRGB(clBlue));
}
