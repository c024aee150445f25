// Property setters of the controls and graphics objects react (repaint, realign, notify)
// only when the value really changes; a form file or a caller setting the same value
// again must cost nothing. One home for that test-and-assign.
#pragma once

#include <utility>

// Assigns value to field and answers true when they differed.
template <class Field, class Value>
bool ChangeValue(Field& field, Value&& value)
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    return true;
}

// Defines `void Class::SetName(Type value)` that assigns the field and, on a change only,
// runs the reaction statement.
#define VESK_CHANGE_SETTER(Class, Name, Type, field, reaction) \
    void Class::Set##Name(Type value)                          \
    {                                                          \
        if (ChangeValue(field, value))                         \
            reaction;                                          \
    }
