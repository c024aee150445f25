#include "platform/controls/ActnList.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/forms/FormReader.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

// A panel of the kind the control set makes: it counts Loaded and maps an old property.
class TCountingPanel : public TPanel {
public:
    using TPanel::TPanel;
    int loaded = 0;
    bool gradients = false;
    void Loaded() override
    {
        TPanel::Loaded();
        ++loaded;
    }
};

class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        RegisterMethod("ButtonClick", TNotifyEvent(this, &TTestForm::ButtonClick));
        RegisterMethod("FormClose", TCloseEvent(this, &TTestForm::FormClose));
    }
    void ButtonClick(TObject* sender) { clickedBy = sender; }
    void FormClose(TObject*, TCloseAction& action) { action = caHide; }
    TObject* clickedBy = nullptr;
};

struct Registration {
    Registration()
    {
        RegisterFormClass<TCountingPanel>("TCountingPanel");
        TFormRegistry::Instance().RegisterOldProperty<TCountingPanel>(
            "UseGradients", [](TCountingPanel* p, const TFormValue& v, TReadContext&) { p->gradients = AsBoolean(v); });
        TFormRegistry::Instance().RegisterOldProperty<TCountingPanel>("ThemeAware", [](TCountingPanel*, const TFormValue&, TReadContext&) {});
    }
};
const Registration registration;

const char* const kForm = R"(object frmTest: TTestForm
  Left = -4
  Top = 10
  Caption = '連接資料來源...'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold, fsItalic]
  Position = poScreenCenter
  OnClose = FormClose
  PixelsPerInch = 96
  object Panel1: TCountingPanel
    Align = alTop
    Height = 41
    Color = $0000FF00
    PopupMenu = pmTree
    UseGradients = True
    ThemeAware = False
    object btOk: TButton
      Left = 8
      Top = 8
      Caption = 'It''s' + #13#10 +
        ' ok'#33
      Hint = #36889#26159
      OnClick = ButtonClick
    end
  end
  object edName: TEdit
    AutoSelect = False
  end
  object cbTypes: TComboBox
    AutoDropDown = True
    MaxLength = 20
    Items.Strings = (
      'Oracle'
      'MSSQL'
      'MySQL')
  end
  object sbBar: TStatusBar
    Panels = <
      item
        Width = 20
        ImageIndex = 10
      end
      item
        Text = 'ready'
      end>
  end
  object ilMain: TImageList
    Bitmap = {
      494C0101}
  end
  object pmTree: TPopupMenu
    object meBrowse: TMenuItem
      Caption = '&Browse'
      OnClick = ButtonClick
    end
  end
end
)";

template <class T>
T* Field(TComponent* form, const char* name)
{
    return dynamic_cast<T*>(form->FindComponent(name));
}

}  // namespace

TEST(FormReader, ReadsNestedObjectsEveryValueKindAndBindsEvents)
{
    TTestForm form(nullptr);
    TFormReader::ReadForm(&form, kForm);
    EXPECT_EQ(form.Name(), "frmTest");
    EXPECT_EQ(form.Caption(), Ansi("連接資料來源..."));
    EXPECT_EQ(form.Left(), -4);
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(form.Position(), poScreenCenter);

    auto* panel = Field<TCountingPanel>(&form, "Panel1");
    auto* ok = Field<TButton>(&form, "btOk");
    ASSERT_TRUE(panel && ok);
    EXPECT_EQ(panel->Parent(), &form);
    EXPECT_EQ(ok->Parent(), panel);
    EXPECT_EQ(ok->Owner(), &form);
    EXPECT_EQ(panel->Align(), alTop);
    EXPECT_EQ(panel->Width(), form.ClientWidth());
    EXPECT_EQ(panel->Color(), clLime);
    EXPECT_TRUE(panel->gradients);
    EXPECT_EQ(panel->PopupMenu(), Field<TPopupMenu>(&form, "pmTree"));  // named before it was read
    EXPECT_TRUE(panel->Font()->Style().Contains(fsBold));                // parent font taken
    EXPECT_EQ(ok->Caption(), "It's\r\n ok!");
    EXPECT_EQ(ok->Hint(), Ansi("這是"));

    auto* combo = Field<TComboBox>(&form, "cbTypes");
    ASSERT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->Items()->Get(2), "MySQL");
    EXPECT_TRUE(combo->AutoDropDown);
    EXPECT_EQ(combo->MaxLength(), 20);
    EXPECT_FALSE(Field<TEdit>(&form, "edName")->AutoSelect);
    auto* bar = Field<TStatusBar>(&form, "sbBar");
    ASSERT_EQ(bar->PanelCount(), 2);
    EXPECT_EQ(bar->Panels(0)->ImageIndex, 10);
    EXPECT_EQ(bar->Panels(1)->Text, "ready");

    ok->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(1, 1));
    static_cast<TControl*>(ok)->OnClick(ok);
    EXPECT_EQ(form.clickedBy, ok);
    auto* browse = Field<TMenuItem>(&form, "meBrowse");
    EXPECT_EQ(browse->Parent(), Field<TPopupMenu>(&form, "pmTree")->Items());
    browse->Click();
    EXPECT_EQ(form.clickedBy, browse);
    TCloseAction action = caFree;
    form.OnClose(&form, action);
    EXPECT_EQ(action, caHide);
}

TEST(FormReader, LoadedRunsOnceAfterTheWholeFormIsRead)
{
    TTestForm form(nullptr);
    TFormReader::ReadForm(&form, kForm);
    auto* panel = Field<TCountingPanel>(&form, "Panel1");
    EXPECT_EQ(panel->loaded, 1);
    EXPECT_FALSE(panel->HasState(csLoading));
    EXPECT_FALSE(form.HasState(csLoading));
}

namespace {

// A frame that reads a form of its own when it is made, as the application's frames do.
class TPanelFrame : public TFrame {
public:
    explicit TPanelFrame(TComponent* owner) : TFrame(owner)
    {
        TFormReader::ReadForm(this, "object fraPanel: TPanelFrame\n  object Inner: TCountingPanel\n  end\nend\n");
    }
};

}  // namespace

TEST(FormReader, AFramesOwnPartsFinishLoadingWithTheFormThatHoldsIt)
{
    RegisterFormClass<TPanelFrame>("TPanelFrame");
    TTestForm form(nullptr);
    TFormReader::ReadForm(&form, "object frmTest: TTestForm\n  object Frame1: TPanelFrame\n  end\nend\n");
    auto* frame = Field<TPanelFrame>(&form, "Frame1");
    ASSERT_NE(frame, nullptr);
    auto* inner = Field<TCountingPanel>(frame, "Inner");
    ASSERT_NE(inner, nullptr);
    // Loading the holding form marks the frame's parts again; they must not stay marked.
    EXPECT_FALSE(inner->HasState(csLoading));
    EXPECT_FALSE(frame->HasState(csLoading));
    EXPECT_EQ(inner->loaded, 2);
}

TEST(FormReader, ErrorsNameTheComponentAndProperty)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"object f: TTestForm\n object b: TButton\n Bogus = 1\n end\nend\n", "Error reading b.Bogus: Property Bogus does not exist"},
        {"object f: TTestForm\n Visible = 3\nend\n", "Error reading f.Visible: Invalid property value"},
        {"object f: TTestForm\n OnClose = NoSuchMethod\nend\n", "NoSuchMethod"},
        {"object f: TTestForm\n object x: TNoSuchClass\n end\nend\n", "Class TNoSuchClass not found"},
        {"object f: TTestForm\n Caption = 'open\nend\n", "Unterminated string on line 2"},
    };
    for (const Case& c : cases) {
        TTestForm form(nullptr);
        try {
            TFormReader::ReadForm(&form, c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.expected), AnsiString::npos) << e.Message();
        }
    }
}

// A component name the form cannot take is the file's error like any other: EReadError on
// the object's line, with every component read so far loaded and owned by the form.
TEST(FormReader, ABadOrRepeatedComponentNameIsAReadError)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"object f: TTestForm\n  object a.b: TCountingPanel\n  end\nend\n",
         "Error reading a.b on line 2: 'a.b' is not a valid component name"},
        {"object f: TTestForm\n  object P: TCountingPanel\n  end\n  object P: TCountingPanel\n  end\nend\n",
         "Error reading P on line 4: A component named P already exists"},
        {"object f: TTestForm\n  object P: TCountingPanel\n    object P: TCountingPanel\n    end\n  end\nend\n",
         "Error reading P on line 3: A component named P already exists"},
        {"object f.x: TTestForm\nend\n", "Error reading f.x on line 1: 'f.x' is not a valid component name"},
    };
    for (const Case& c : cases) {
        TTestForm form(nullptr);
        try {
            TFormReader::ReadForm(&form, c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a read error: " << e.what();
        }
        for (int i = 0; i < form.ComponentCount(); ++i) {
            auto* panel = dynamic_cast<TCountingPanel*>(form.Components(i));
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->HasState(csLoading)) << c.text;
            EXPECT_EQ(panel->loaded, 1) << c.text;
        }
    }
}

TEST(FormReader, PropertiesBySetterNameAndTheHasPropertyQuery)
{
    TForm form(nullptr);
    auto* panel = new TCountingPanel(&form);
    EXPECT_TRUE(TFormRegistry::Instance().HasProperty(panel, "BevelOuter"));
    EXPECT_TRUE(TFormRegistry::Instance().HasProperty(panel, "color"));
    EXPECT_FALSE(TFormRegistry::Instance().HasProperty(panel, "GroupStyle"));
    EXPECT_FALSE(TFormRegistry::Instance().HasProperty(&form, "UseGradients"));
    EXPECT_TRUE(SetPropertyByName(panel, "Color", "clRed"));
    EXPECT_EQ(panel->Color(), clRed);
    EXPECT_FALSE(SetPropertyByName(panel, "GroupStyle", "gsFlat"));
}

// Controls lie as the form file places them: a control made with a default alignment is not
// stretched by it before its own size and alignment are read, and no resize handler runs
// while the form is read.
TEST(FormReader, ChildrenAreAlignedOnceTheyAreAllRead)
{
    struct TResizeForm : TTestForm {
        explicit TResizeForm(TComponent* owner) : TTestForm(owner)
        {
            RegisterMethod("BarResize", TNotifyEvent(this, &TResizeForm::BarResize));
        }
        void BarResize(TObject*) { ++resized; }
        int resized = 0;
    } form(nullptr);
    TFormReader::ReadForm(&form, R"(object frmTest: TResizeForm
  ClientHeight = 300
  ClientWidth = 400
  object Splitter: TSplitter
    Width = 400
    Height = 7
    Align = alTop
  end
  object Bar: TToolBar
    Width = 120
    Height = 28
    Align = alRight
    OnResize = BarResize
  end
end
)");
    auto* splitter = Field<TControl>(&form, "Splitter");
    auto* bar = Field<TControl>(&form, "Bar");
    EXPECT_EQ(splitter->BoundsRect(), TRect(0, 0, 400, 7));
    EXPECT_EQ(bar->BoundsRect(), TRect(280, 7, 400, 300));
    EXPECT_EQ(form.resized, 0);
    form.SetClientHeight(320);
    EXPECT_EQ(form.resized, 1);
}

TEST(FormReader, ActionsJoinTheirListAndControlsFindTheirActionByNameWhereverItStands)
{
    // The button names its action before the list that holds it is read.
    const char* const text = R"(object frmTest: TTestForm
  object Button1: TButton
    Action = actRun
  end
  object Actions: TActionList
    object actRun: TAction
      Caption = '執行'
      Enabled = False
      Hint = 'Run|Runs it'
      OnExecute = ButtonClick
    end
  end
end
)";
    TTestForm form(nullptr);
    TFormReader::ReadForm(&form, text);
    auto* button = dynamic_cast<TButton*>(form.FindComponent("Button1"));
    auto* action = dynamic_cast<TAction*>(form.FindComponent("actRun"));
    auto* list = dynamic_cast<TActionList*>(form.FindComponent("Actions"));
    ASSERT_TRUE(button && action && list);
    EXPECT_EQ(action->ActionList(), list);
    EXPECT_EQ(button->Action(), action);
    EXPECT_EQ(button->Caption(), Ansi("執行"));
    EXPECT_EQ(button->Hint(), "Run|Runs it");
    EXPECT_FALSE(button->Enabled());
    // The form's method runs through the action, with the action as its sender.
    action->SetEnabled(true);
    button->Click();
    EXPECT_EQ(form.clickedBy, action);

    struct Bad {
        const char* name;
        const char* reference;
    } bad[] = {{"missing", "actNone"}, {"no action", "Other"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        TTestForm other(nullptr);
        const std::string wrong = std::string("object frmTest: TTestForm\n  object Other: TButton\n    Action = ") +
                                  b.reference + "\n  end\nend\n";
        EXPECT_THROW(TFormReader::ReadForm(&other, wrong), EReadError);
    }
}
