#include "platform/controls/ActnList.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>

// ---- TBasicAction ----

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction()
{
    // The links outlive the action: their clients let go on the free notice that follows.
    while (!clients_.empty())
        clients_.back()->SetAction(nullptr);
}

bool TBasicAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

// ---- TContainedAction ----

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* list)
{
    if (actionList_ == list)
        return;
    if (actionList_) {
        auto& actions = actionList_->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    actionList_ = list;
    if (list)
        list->actions_.push_back(this);
}

int TContainedAction::Index() const
{
    if (!actionList_)
        return -1;
    const auto& actions = actionList_->actions_;
    return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

bool TContainedAction::Execute()
{
    if (actionList_ && actionList_->ExecuteAction(this))
        return true;
    if (TBasicAction::Execute())
        return true;
    return Application && Application->DispatchAction(CM_ACTIONEXECUTE, this);
}

bool TContainedAction::Update()
{
    if (actionList_ && actionList_->UpdateAction(this))
        return true;
    return TBasicAction::Update();
}

// ---- TCustomAction ----

void TCustomAction::SetCaption(const AnsiString& value)
{
    if (caption_ == value)
        return;
    for (TActionLink* link : Clients())
        link->SetCaption(value);
    caption_ = value;
}

void TCustomAction::SetChecked(bool value)
{
    if (checking_ || checked_ == value)
        return;
    checking_ = true;
    for (TActionLink* link : Clients())
        link->SetChecked(value);
    checked_ = value;
    // One checked action per group of the list.
    if (value && groupIndex_ > 0 && ActionList())
        for (int i = 0; i < ActionList()->ActionCount(); ++i)
            if (auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
                other && other != this && other->groupIndex_ == groupIndex_)
                other->SetChecked(false);
    checking_ = false;
}

void TCustomAction::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    for (TActionLink* link : Clients())
        link->SetEnabled(value);
    enabled_ = value;
}

void TCustomAction::SetHint(const AnsiString& value)
{
    if (hint_ == value)
        return;
    for (TActionLink* link : Clients())
        link->SetHint(value);
    hint_ = value;
}

void TCustomAction::SetImageIndex(int value)
{
    if (imageIndex_ == value)
        return;
    for (TActionLink* link : Clients())
        link->SetImageIndex(value);
    imageIndex_ = value;
}

void TCustomAction::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    for (TActionLink* link : Clients())
        link->SetVisible(value);
    visible_ = value;
}

void TCustomAction::SetGroupIndex(int value)
{
    if (groupIndex_ == value)
        return;
    groupIndex_ = value;
    if (checked_)
        SetChecked(true);
}

bool TCustomAction::Execute()
{
    Update();
    if (!enabled_)
        return false;
    // In a group, clicking the checked action leaves it checked.
    if (AutoCheck && (!checked_ || groupIndex_ == 0))
        SetChecked(!checked_);
    return TContainedAction::Execute();
}

THintAction::THintAction(TComponent* owner) : TCustomAction(owner) { DisableIfNoHandler = false; }

// ---- TCustomActionList ----

TCustomActionList::~TCustomActionList()
{
    Destroying();
    // The actions belong to the form, not to the list.
    while (!actions_.empty())
        actions_.back()->SetActionList(nullptr);
}

void TCustomActionList::SetImages(TCustomImageList* value)
{
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = value;
    if (value)
        value->FreeNotification(this);
}

bool TCustomActionList::ExecuteAction(TBasicAction* action)
{
    bool handled = false;
    if (OnExecute)
        OnExecute(action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action)
{
    bool handled = false;
    if (OnUpdate)
        OnUpdate(action, handled);
    return handled;
}

void TCustomActionList::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

// ---- TActionLink ----

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction* action)
{
    if (action_ == action)
        return;
    if (action_) {
        auto& clients = action_->clients_;
        clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    }
    action_ = action;
    if (action)
        action->clients_.push_back(this);
}

bool TActionLink::Execute(TComponent* component)
{
    if (!action_)
        return false;
    TBasicAction* action = action_;
    action->actionComponent_ = component;
    struct Reset {
        TBasicAction* action;
        ~Reset() { action->actionComponent_ = nullptr; }
    } reset{action};
    return action->Execute();
}

TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(action_); }

bool TActionLink::IsCaptionLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() const { return CustomAction() != nullptr; }

// ---- TControlActionLink ----

bool TControlActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && client_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}

void TControlActionLink::SetCaption(const AnsiString& value)
{
    if (IsCaptionLinked())
        client_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked())
        client_->SetEnabled(value);
}

void TControlActionLink::SetHint(const AnsiString& value)
{
    if (IsHintLinked())
        client_->SetHint(value);
}

void TControlActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked())
        client_->SetVisible(value);
}
