// Actions: a command with a caption, hint, image, enabled, checked and visible state and an
// OnExecute, kept in an action list. A control that names an action (its Action) takes those
// values and follows each later change through its action link, and its click runs the
// action. THintAction carries the application's current hint to whatever shows it.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Keys.h"

#include <vector>

class TActionLink;
class TBasicAction;
class TControl;
class TCustomActionList;
class TCustomImageList;

using TActionEvent = TMethodPtr<void(TBasicAction* Action, bool& Handled)>;

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    // Runs the action; answers whether something handled it.
    virtual bool Execute();
    // Fires OnUpdate, which brings the action's state up to date; answers whether it did.
    virtual bool Update();
    // A target (a control) that the action can act on by itself, without an OnExecute.
    virtual bool HandlesTarget(TObject*) { return false; }
    virtual void ExecuteTarget(TObject*) {}
    // The component whose click runs the action, while it runs.
    TComponent* ActionComponent() const { return actionComponent_; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    friend class TActionLink;
    const std::vector<TActionLink*>& Clients() const { return clients_; }

private:
    std::vector<TActionLink*> clients_;
    TComponent* actionComponent_ = nullptr;
};

// An action that belongs to an action list.
class TContainedAction : public TBasicAction {
public:
    using TBasicAction::TBasicAction;
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    int Index() const;
    AnsiString Category;

    // The list's OnExecute, then the action's own OnExecute, then the application's windows:
    // the first that handles it ends the search.
    bool Execute() override;
    bool Update() override;

private:
    TCustomActionList* actionList_ = nullptr;
};

class TCustomAction : public TContainedAction {
public:
    using TContainedAction::TContainedAction;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& value);
    // Checking an action of a group (GroupIndex above 0) unchecks the others of its list.
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    TShortCut ShortCut = 0;
    // Executing toggles Checked.
    bool AutoCheck = false;
    // An action that nothing handles is disabled.
    bool DisableIfNoHandler = true;

    // Nothing while disabled (after OnUpdate had its say).
    bool Execute() override;

private:
    AnsiString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    AnsiString hint_;
    int imageIndex_ = -1;
    bool visible_ = true;
    int groupIndex_ = 0;
    bool checking_ = false;
};

class TAction : public TCustomAction {
public:
    using TCustomAction::TCustomAction;
};

// Sent to the windows when the application's hint changes (a status pane shows it).
class THintAction : public TCustomAction {
public:
    explicit THintAction(TComponent* owner);
};

class TCustomActionList : public TComponent {
public:
    using TComponent::TComponent;
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int index) const { return actions_.at(static_cast<size_t>(index)); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);

    // Fire OnExecute and OnUpdate; answer whether the handler took the action.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    TActionEvent OnExecute;
    TActionEvent OnUpdate;

    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
public:
    using TCustomActionList::TCustomActionList;
};

// What ties a client to an action. The action tells its links of every change of a value
// before it stores it, so a link compares its client with the action's value still in place:
// a client that took a value of its own no longer follows that value.
class TActionLink : public TObject {
public:
    TActionLink() = default;
    ~TActionLink() override;
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* action);
    // Runs the action with Component as the one that clicked.
    bool Execute(TComponent* component);

    virtual bool IsCaptionLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual void SetCaption(const AnsiString&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHint(const AnsiString&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetVisible(bool) {}

protected:
    // The action when it is a TCustomAction, else none.
    TCustomAction* CustomAction() const;

private:
    TBasicAction* action_ = nullptr;
};

// The link of a control: caption, enabled, hint and visible go to the control.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* client) : client_(client) {}

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    void SetCaption(const AnsiString& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const AnsiString& value) override;
    void SetVisible(bool value) override;

protected:
    TControl* client_;
};
