// The methods of a form or frame by name, so that a form file's "OnClick = tbConnectClick"
// finds the handler. Each form registers its handler methods when it is made.
#pragma once

#include "platform/text/AnsiStrings.h"

#include <any>
#include <map>
#include <optional>

class TMethodTable {
public:
    virtual ~TMethodTable() = default;

    template <class Event>
    void RegisterMethod(const AnsiString& name, Event method)
    {
        methods_[UpperCase(name)] = std::any(std::move(method));
    }
    bool HasMethod(const AnsiString& name) const { return methods_.count(UpperCase(name)) != 0; }
    // The method under Name when it has the event's type; nothing otherwise.
    template <class Event>
    std::optional<Event> MethodAddress(const AnsiString& name) const
    {
        auto it = methods_.find(UpperCase(name));
        if (it == methods_.end())
            return std::nullopt;
        if (const Event* e = std::any_cast<Event>(&it->second))
            return *e;
        return std::nullopt;
    }

private:
    std::map<AnsiString, std::any> methods_;
};
