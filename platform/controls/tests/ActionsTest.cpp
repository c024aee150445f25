// Actions and the controls that follow them: values taken and followed until the control takes
// its own, the click that runs the action, checked groups, actions freed before their
// controls, and the application's hint reaching the windows as a THintAction.
#include "platform/controls/ActnList.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ActionForm {
    TForm form{nullptr};
    TActionList* list = new TActionList(&form);
    TAction* action = new TAction(&form);
    TButton* button = new TButton(&form);
    int runs = 0;
    TComponent* clickedBy = nullptr;
    ActionForm()
    {
        action->SetActionList(list);
        action->SetCaption("Run");
        action->SetHint("Run|Runs the script");
        action->OnExecute = [this](TObject* sender) {
            ++runs;
            clickedBy = static_cast<TBasicAction*>(sender)->ActionComponent();
        };
        button->SetParent(&form);
    }
};

// A control that takes a THintAction by showing its hint, as a status pane does.
class THintShower : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    AnsiString Shown;
    int Taken = 0;
    bool ExecuteAction(TBasicAction* action) override
    {
        auto* hint = dynamic_cast<THintAction*>(action);
        if (!hint)
            return TCustomControl::ExecuteAction(action);
        Shown = hint->Hint();
        ++Taken;
        return true;
    }
};

void MoveMouse(TWinControl* control, TPoint p)
{
    QWidget* w = control->Handle();
    const QPointF local(p.X, p.Y);
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(Actions, AControlFollowsEachValueUntilItTakesOneOfItsOwn)
{
    ActionForm f;
    f.action->SetEnabled(false);
    f.button->SetAction(f.action);
    EXPECT_EQ(f.button->Action(), f.action);
    EXPECT_EQ(f.button->Caption(), "Run");
    EXPECT_EQ(f.button->Hint(), "Run|Runs the script");
    EXPECT_FALSE(f.button->Enabled());
    // Followed, several times over.
    for (int i = 0; i < 3; ++i) {
        const AnsiString caption = "Go " + std::to_string(i);
        f.action->SetCaption(caption);
        f.action->SetEnabled(i % 2 == 0);
        f.action->SetVisible(i % 2 != 0);
        EXPECT_EQ(f.button->Caption(), caption);
        EXPECT_EQ(f.button->Enabled(), i % 2 == 0);
        EXPECT_EQ(f.button->Visible(), i % 2 != 0);
    }
    // A caption of its own is kept; the other values still follow.
    f.button->SetCaption(Ansi("執行"));
    f.action->SetCaption("Again");
    f.action->SetHint("Other");
    EXPECT_EQ(f.button->Caption(), Ansi("執行"));
    EXPECT_EQ(f.button->Hint(), "Other");
    // Let go: the action's changes no longer reach the control.
    f.button->SetAction(nullptr);
    f.action->SetHint("Gone");
    EXPECT_EQ(f.button->Hint(), "Other");
    EXPECT_EQ(f.button->Action(), nullptr);
}

TEST(Actions, TheClickRunsTheActionUnlessTheControlHasAnOnClickOfItsOwn)
{
    ActionForm f;
    f.button->SetAction(f.action);
    f.button->Click();
    EXPECT_EQ(f.runs, 1);
    EXPECT_EQ(f.clickedBy, f.button);
    EXPECT_EQ(f.action->ActionComponent(), nullptr);  // only while it runs
    // A disabled action does not run.
    f.action->SetEnabled(false);
    f.button->SetEnabled(true);
    f.button->Click();
    EXPECT_EQ(f.runs, 1);
    // OnUpdate has its say first.
    f.action->OnUpdate = [](TObject* a) { static_cast<TAction*>(a)->SetEnabled(true); };
    f.button->Click();
    EXPECT_EQ(f.runs, 2);
    // The list's OnExecute may take the action before it.
    f.list->OnExecute = [](TBasicAction*, bool& handled) { handled = true; };
    f.button->Click();
    EXPECT_EQ(f.runs, 2);
    f.list->OnExecute = nullptr;
    // An OnClick of the control's own replaces the action.
    int own = 0;
    f.button->OnClick = [&](TObject*) { ++own; };
    f.button->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(f.runs, 2);
}

TEST(Actions, AutoCheckTogglesAndAGroupKeepsOneChecked)
{
    TActionList list(nullptr);
    std::vector<std::unique_ptr<TAction>> actions;
    for (int i = 0; i < 3; ++i) {
        actions.push_back(std::make_unique<TAction>(nullptr));
        actions.back()->SetActionList(&list);
        actions.back()->SetGroupIndex(1);
        actions.back()->AutoCheck = true;
        actions.back()->OnExecute = [](TObject*) {};
    }
    actions[0]->Execute();
    EXPECT_TRUE(actions[0]->Checked());
    actions[2]->Execute();
    EXPECT_FALSE(actions[0]->Checked());
    EXPECT_TRUE(actions[2]->Checked());
    actions[2]->Execute();  // the checked one of a group stays checked
    EXPECT_TRUE(actions[2]->Checked());
    TAction alone(nullptr);
    alone.AutoCheck = true;
    alone.OnExecute = [](TObject*) {};
    alone.Execute();
    alone.Execute();
    EXPECT_FALSE(alone.Checked());
    EXPECT_EQ(list.ActionCount(), 3);
    EXPECT_EQ(actions[1]->Index(), 1);
    actions.erase(actions.begin());
    EXPECT_EQ(list.ActionCount(), 2);
}

TEST(Actions, FreeingEitherSideLeavesTheOtherWhole)
{
    auto action = std::make_unique<TAction>(nullptr);
    auto button = std::make_unique<TButton>(nullptr);
    button->SetAction(action.get());
    action.reset();
    EXPECT_EQ(button->Action(), nullptr);
    button->Click();  // nothing to run, nothing to crash

    action = std::make_unique<TAction>(nullptr);
    button->SetAction(action.get());
    button.reset();
    action->SetCaption("after");  // no link left to tell
    EXPECT_EQ(action->Caption(), "after");
}

TEST(Actions, AnActionNoHandlerTakesGoesToTheWindowsAndIsDisabledWhenNoneTakesIt)
{
    TForm form{nullptr};
    form.SetBounds(50, 50, 200, 100);
    auto* shower = new THintShower(&form);
    shower->SetParent(&form);
    shower->SetBounds(0, 0, 100, 20);
    form.Show();
    QApplication::setActiveWindow(form.Handle());
    Application->ProcessMessages();
    // A hint action: the shown form's control takes it.
    THintAction hint(nullptr);
    hint.SetHint("long hint");
    EXPECT_TRUE(hint.Execute());
    EXPECT_EQ(shower->Shown, "long hint");
    // An action nobody takes is disabled; a hint action never is.
    TAction orphan(nullptr);
    EXPECT_FALSE(orphan.Execute());
    EXPECT_FALSE(orphan.Enabled());
    shower->SetVisible(false);
    EXPECT_FALSE(hint.Execute());
    EXPECT_TRUE(hint.Enabled());
    form.Hide();
}

TEST(Actions, TheApplicationsHintIsTheLongHintOfTheControlUnderTheMouse)
{
    TForm form{nullptr};
    form.SetBounds(50, 50, 300, 100);
    auto* shower = new THintShower(&form);
    shower->SetParent(&form);
    shower->SetBounds(0, 70, 300, 20);
    auto* hinted = new TCustomControl(&form);
    hinted->SetParent(&form);
    hinted->SetBounds(0, 0, 100, 50);
    hinted->SetHint(Ansi("短|長提示"));
    auto* inner = new TCustomControl(&form);
    inner->SetParent(&form);
    inner->SetBounds(150, 0, 100, 50);
    form.SetHint("form");
    form.Show();
    QApplication::setActiveWindow(form.Handle());
    Application->ProcessMessages();
    for (int pass = 0; pass < 2; ++pass) {
        MoveMouse(hinted, {5, 5});
        EXPECT_EQ(Application->Hint(), Ansi("長提示"));
        EXPECT_EQ(shower->Shown, Ansi("長提示"));
        // No hint of its own: the parent's.
        MoveMouse(inner, {5, 5});
        EXPECT_EQ(shower->Shown, "form");
    }
    // The same hint again is no change.
    const int taken = shower->Taken;
    MoveMouse(inner, {6, 6});
    EXPECT_EQ(shower->Taken, taken);
    // OnHint takes the change instead of the windows.
    int heard = 0;
    Application->OnHint = [&](TObject*) { ++heard; };
    MoveMouse(hinted, {5, 5});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(shower->Shown, "form");
    Application->OnHint = nullptr;
    Application->SetHint("");
    form.Hide();
}
