// Actions sent to the windows: the application's hint as a THintAction, and the search for a
// window control that takes an action no handler took.
#include "platform/controls/ActnList.h"
#include "platform/controls/Forms.h"

namespace {

bool TakesAction(TControl* control, TBasicAction* action) { return control && control->ExecuteAction(action); }

// The visible controls of Container, each before its own children, in z-order.
bool OfferToChildren(TWinControl* container, TBasicAction* action)
{
    if (!container->Showing())
        return false;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* c = container->Controls(i);
        if (c->Visible() && TakesAction(c, action))
            return true;
        if (auto* win = dynamic_cast<TWinControl*>(c); win && OfferToChildren(win, action))
            return true;
    }
    return false;
}

}  // namespace

bool TCustomForm::HandleActionExecute(TBasicAction* action)
{
    if (!action || HasState(csDesigning) || !Showing())
        return false;
    return TakesAction(ActiveControl(), action) || TakesAction(this, action) || OfferToChildren(this, action);
}

bool TApplication::DispatchAction(unsigned msg, TBasicAction* action)
{
    TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
    bool handled = form && form->Perform(msg, 0, reinterpret_cast<intptr_t>(action)) == 1;
    if (!handled && mainForm_ && mainForm_ != form)
        handled = mainForm_->Perform(msg, 0, reinterpret_cast<intptr_t>(action)) == 1;
    if (auto* custom = dynamic_cast<TCustomAction*>(action); !handled && custom && custom->DisableIfNoHandler)
        custom->SetEnabled(false);
    return handled;
}

void TApplication::SetHint(const AnsiString& value)
{
    if (hint_ == value)
        return;
    hint_ = value;
    if (OnHint) {
        OnHint(this);
        return;
    }
    THintAction action(nullptr);
    action.SetHint(value);
    action.Execute();
}
