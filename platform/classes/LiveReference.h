// Whether a component still exists. Code that pumps messages, and work queued to run after
// the handler that made it has returned, can outlive the window it works for: a close, a
// second run or the end of the program may free the window meanwhile. A live reference
// watches the component through free notification; its copies share one watch, so a
// reference kept by queued work stays valid for as long as the work needs it.
#pragma once

#include "platform/classes/Component.h"
#include "platform/text/System.h"

#include <memory>

class TLiveReference {
public:
    explicit TLiveReference(TComponent* component);
    bool Alive() const;

private:
    class TWatch;
    std::shared_ptr<TWatch> watch_;
};

// Object's Method (an event of Args), run only while Object exists.
template <class C, class... Args>
TMethodPtr<void(Args...)> Guarded(C* object, void (C::*method)(Args...))
{
    TLiveReference live(object);
    return TMethodPtr<void(Args...)>([live, object, method](Args... args) {
        if (live.Alive())
            (object->*method)(args...);
    });
}
