// Work handed to a TObjectThread runs after the handler that made it has returned; by then
// the window it belongs to may have been closed and freed. A live reference tells whether
// it is still there, and a guarded method does nothing once it is gone.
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
