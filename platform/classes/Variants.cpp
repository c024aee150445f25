#include "platform/classes/Variants.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cmath>

static const char* TypeName(TVarType t)
{
    static const char* names[] = {"Empty", "Null", "Int64", "Double", "Date", "Boolean", "String", "OleStr"};
    return names[t];
}

[[noreturn]] static void CannotConvert(TVarType from, const char* to)
{
    throw EVariantError(Format("Could not convert variant of type (%s) into type (%s)", TypeName(from), to));
}

Variant Variant::Null()
{
    Variant v;
    v.type_ = varNull;
    return v;
}

Variant Variant::FromDateTime(TDateTime d)
{
    Variant v(d);
    v.type_ = varDate;
    return v;
}

int64_t Variant::AsInt64() const
{
    switch (type_) {
    case varInteger:
    case varBoolean: return std::get<int64_t>(value_);
    case varDouble:
    case varDate: return int64_t(std::llround(std::get<double>(value_)));
    case varString:
    case varOleStr: {
        int64_t v;
        try {
            v = StrToInt64(AsString());
        } catch (const EConvertError&) {
            CannotConvert(type_, "Int64");  // raises the variant's own conversion error
        }
        return v;
    }
    default: CannotConvert(type_, "Int64");
    }
}

double Variant::AsDouble() const
{
    switch (type_) {
    case varInteger:
    case varBoolean: return double(std::get<int64_t>(value_));
    case varDouble:
    case varDate: return std::get<double>(value_);
    case varString:
    case varOleStr: {
        double v;
        if (!TryStrToFloat(AsString(), v))
            CannotConvert(type_, "Double");
        return v;
    }
    default: CannotConvert(type_, "Double");
    }
}

bool Variant::AsBoolean() const
{
    if (type_ == varString || type_ == varOleStr) {
        AnsiString s = AsString();
        if (SameText(s, "True"))
            return true;
        if (SameText(s, "False"))
            return false;
    }
    return AsDouble() != 0;
}

AnsiString Variant::AsString() const
{
    switch (type_) {
    case varEmpty:
    case varNull: return {};
    case varInteger: return IntToStr(std::get<int64_t>(value_));
    case varBoolean: return std::get<int64_t>(value_) ? "True" : "False";
    case varDouble: return FloatToStr(std::get<double>(value_));
    case varDate: return DateTimeToStr(std::get<double>(value_));
    case varString: return std::get<AnsiString>(value_);
    case varOleStr: return WideToAnsi(std::get<WideString>(value_));
    }
    return {};
}

WideString Variant::AsWideString() const
{
    return type_ == varOleStr ? std::get<WideString>(value_) : AnsiToWide(AsString());
}

static bool IsNumber(TVarType t) { return t == varInteger || t == varDouble || t == varDate || t == varBoolean; }

int Variant::Compare(const Variant& other) const
{
    bool noneA = type_ == varNull || type_ == varEmpty, noneB = other.type_ == varNull || other.type_ == varEmpty;
    if (noneA || noneB)
        return noneA == noneB ? 0 : noneA ? -1 : 1;
    if (IsNumber(type_) || IsNumber(other.type_)) {
        if (type_ == varInteger && other.type_ == varInteger) {
            int64_t a = AsInt64(), b = other.AsInt64();
            return a < b ? -1 : a > b;
        }
        double a = AsDouble(), b = other.AsDouble();
        return a < b ? -1 : a > b;
    }
    WideString a = AsWideString(), b = other.AsWideString();
    return a < b ? -1 : a > b;
}
