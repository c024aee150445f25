#include "platform/classes/LiveReference.h"

class TLiveReference::TWatch : public TComponent {
public:
    explicit TWatch(TComponent* watched) : TComponent(nullptr), watched_(watched) { watched->FreeNotification(this); }
    ~TWatch() override
    {
        if (watched_)
            watched_->RemoveFreeNotification(this);
    }
    bool Alive() const { return watched_ != nullptr; }
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == watched_)
            watched_ = nullptr;
    }

private:
    TComponent* watched_;
};

TLiveReference::TLiveReference(TComponent* component) : watch_(std::make_shared<TWatch>(component)) {}

bool TLiveReference::Alive() const { return watch_->Alive(); }
