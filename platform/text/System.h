// The root of the class tree and the method pointers that events are made of.
// Events keep the identity of (object, method), so that a handler added to a chain
// can be found and removed again by the same pair.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using AnsiString = std::string;     // code page 950 bytes
using WideString = std::u16string;  // UTF-16, only where the data-access layer needs it

class TObject {
public:
    virtual ~TObject() = default;
};

template <class Sig>
class TMethodPtr;

// A bound method: object plus member function, or a free callable (a lambda in tests).
// Two bound methods compare equal when object and member function are the same.
template <class R, class... A>
class TMethodPtr<R(A...)> {
public:
    TMethodPtr() = default;
    TMethodPtr(std::nullptr_t) {}

    template <class C>
    TMethodPtr(C* object, R (C::*method)(A...))
        : object_(object), call_([object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); })
    {
        static_assert(sizeof(method) <= sizeof(code_));
        std::memcpy(code_, &method, sizeof(method));
    }

    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, TMethodPtr>>>
    TMethodPtr(F fn) : call_(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    R operator()(A... args) const { return call_(std::forward<A>(args)...); }

    const void* Data() const { return object_; }

    bool operator==(const TMethodPtr& other) const
    {
        if (!object_ || !other.object_)
            return this == &other || (!call_ && !other.call_);
        return object_ == other.object_ && std::memcmp(code_, other.code_, sizeof(code_)) == 0;
    }

private:
    const void* object_ = nullptr;
    unsigned char code_[2 * sizeof(void*)] = {};
    std::function<R(A...)> call_;
};

using TNotifyEvent = TMethodPtr<void(TObject* Sender)>;
