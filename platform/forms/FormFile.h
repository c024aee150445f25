// The text of a form file as a tree: nested "object Name: TClass ... end" blocks with
// "Property = value" lines. Values: integers, floats, strings ('...' with '' and #nnn
// character codes, joined by +), identifiers, sets [a, b], lists ( ... ), collections
// < item ... end > and binary data { ... }. Form files are UTF-8; strings come out in
// code page 950.
#pragma once

#include "platform/text/Exceptions.h"

#include <memory>
#include <string_view>
#include <vector>

VESK_DECLARE_EXCEPTION(EParserError, Exception)

struct TFormProperty;

struct TFormValue {
    enum Kind { Integer, Float, String, Ident, Set, List, Collection, Binary } ValueKind = Integer;
    int64_t Int = 0;
    double Real = 0;
    AnsiString Text;                  // String (code page 950), Ident, Binary (hex digits)
    std::vector<AnsiString> Names;    // Set
    std::vector<TFormValue> Items;    // List
    std::vector<std::vector<TFormProperty>> CollectionItems;
};

struct TFormProperty {
    AnsiString Name;                  // may be dotted: "Font.Name"
    TFormValue Value;
    int Line = 0;
};

struct TFormObject {
    AnsiString Name;
    AnsiString ClassName;
    bool Inherited = false;           // "inherited": the component exists already
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    int Line = 0;
};

// Raises EParserError naming the line for text that is not a form file.
TFormObject ParseFormText(std::string_view utf8Text);
