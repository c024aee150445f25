// The component model: every object that a window or a form file owns is a TComponent.
// An owner frees what it owns; free notification lets a component clear its reference to
// another one that is going away, whoever owns it.
#pragma once

#include "platform/text/Exceptions.h"

#include <vector>

VESK_DECLARE_EXCEPTION(EComponentError, Exception)

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
    csAncestor = 1u << 5,
    csUpdating = 1u << 6,
    csFixups = 1u << 7,
    csFreeNotification = 1u << 8,
    csInline = 1u << 9,
};
using TComponentState = unsigned;

class TPersistent : public TObject {
public:
    // Copies Source into this object; raises EConvertError "Cannot assign a X to a Y" when
    // neither side knows how.
    virtual void Assign(const TPersistent* source);
    // The class's own name ("TFont"), from the type itself.
    AnsiString ClassName() const;

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    // Case-insensitive search among the owned components; nullptr when absent.
    TComponent* FindComponent(std::string_view name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, last first.
    void DestroyComponents();

    const AnsiString& Name() const { return name_; }
    // Raises EComponentError for a name that is no identifier or that the owner already has.
    virtual void SetName(const AnsiString& name);
    int Tag = 0;

    TComponentState ComponentState() const { return state_; }
    bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }

    // Both sides are told (Notification with opRemove) when either is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Marks this and every owned component as being read from a form file; Loaded ends it.
    void BeginLoading();
    // Called once the whole form file is read.
    virtual void Loaded();

    // Called for owned and free-notified components coming and going; passes the notice
    // on to every owned component.
    virtual void Notification(TComponent* component, TOperation operation);

protected:
    // Marks the component (and what it owns) as being destroyed; destructors of derived
    // classes call it first so that notifications see the state.
    void Destroying();
    void SetState(TComponentStateFlag flag, bool on);
    virtual void ValidateRename(TComponent* component, const AnsiString& currentName, const AnsiString& newName);

private:
    void RemoveNotification(TComponent* component);
    TComponent* owner_ = nullptr;
    AnsiString name_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    TComponentState state_ = 0;
};

bool IsValidIdent(std::string_view name);
