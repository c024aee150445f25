// Variant: one value of the kinds that data fields and comparisons pass around (null,
// integer, float, date-time, Boolean, 8-bit and wide text). Comparisons of numbers are
// numeric, of texts textual; a number against a text converts the text.
#pragma once

#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"

#include <cstdint>
#include <variant>

VESK_DECLARE_EXCEPTION(EVariantError, Exception)

enum TVarType { varEmpty, varNull, varInteger, varDouble, varDate, varBoolean, varString, varOleStr };

class Variant {
public:
    Variant() = default;
    Variant(int v) : type_(varInteger), value_(int64_t(v)) {}
    Variant(int64_t v) : type_(varInteger), value_(v) {}
    Variant(double v) : type_(varDouble), value_(v) {}
    Variant(bool v) : type_(varBoolean), value_(int64_t(v)) {}
    Variant(const char* v) : type_(varString), value_(AnsiString(v)) {}
    Variant(AnsiString v) : type_(varString), value_(std::move(v)) {}
    Variant(WideString v) : type_(varOleStr), value_(std::move(v)) {}
    static Variant Null();
    static Variant FromDateTime(TDateTime v);

    TVarType VarType() const { return type_; }
    bool IsNull() const { return type_ == varNull; }
    bool IsEmpty() const { return type_ == varEmpty; }

    // Conversions raise EVariantError "Could not convert variant of type (X) into type (Y)".
    int64_t AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    AnsiString AsString() const;
    WideString AsWideString() const;

    // -1, 0 or 1; null and empty sort before everything else.
    int Compare(const Variant& other) const;
    bool operator==(const Variant& other) const { return Compare(other) == 0; }

private:
    TVarType type_ = varEmpty;
    std::variant<int64_t, double, AnsiString, WideString> value_;
};

inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
