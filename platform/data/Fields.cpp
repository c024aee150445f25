#include "platform/data/Fields.h"

#include "platform/data/DataSet.h"
#include "platform/data/PodBuffer.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <charconv>
#include <cmath>

TField::TField(TComponent* owner, TFieldType type, const AnsiString& fieldName, int size)
    : TComponent(owner), fieldName_(fieldName), dataType_(type), size_(size)
{
}

TField::~TField()
{
    Destroying();
    if (dataSet_)
        dataSet_->Fields().Remove(this);
}

int TField::Index() const { return dataSet_ ? dataSet_->Fields().IndexOf(this) : -1; }

int TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    if (IsStringType(dataType_))
        return size_ > 0 ? size_ : 20;
    if (IsDateTimeType(dataType_))
        return 18;
    return 10;
}

TAlignment TField::Alignment() const
{
    return IsIntegerType(dataType_) || IsFloatType(dataType_) || IsDecimalType(dataType_) ? taRightJustify
                                                                                            : taLeftJustify;
}

bool TField::CanModify() const { return !ReadOnly && dataSet_ && dataSet_->CanModify(); }

size_t TField::Row() const { return dataSet_ ? dataSet_->ActiveRow() : SIZE_MAX; }

bool TField::IsNull() const
{
    size_t r = Row();
    return r == SIZE_MAX || dataSet_->Store().IsNull(r, size_t(fieldNo_ - 1));
}

char TField::HeldMark() const
{
    size_t r = Row();
    return r == SIZE_MAX ? 0 : dataSet_->Store().HeldMark(r, size_t(fieldNo_ - 1));
}

std::string_view TField::HeldText() const
{
    return HeldMark() ? dataSet_->Store().HeldText(Row(), size_t(fieldNo_ - 1)) : std::string_view();
}

AnsiString TField::AsString() const
{
    AnsiString text;
    AssignString(text);
    return text;
}

void TField::AssignString(AnsiString& text) const
{
    const size_t r = Row();
    if (r == SIZE_MAX) {
        text.clear();
        return;
    }
    StoredValueText(dataSet_->Store(), r, size_t(fieldNo_ - 1), dataType_, text);
}

namespace {

// A date-time column's held text that reads as a date and time (SQLite's), as that moment.
bool HeldStampAt(const TRecordStore& s, size_t r, size_t c, TMicroStamp& stamp)
{
    return s.Kind(c) == TStoreKind::Stamp && s.HeldMark(r, c) == 't' && TryStrToMicroStamp(s.HeldText(r, c), stamp);
}

}  // namespace

void StoredValueText(const TRecordStore& s, size_t r, size_t c, TFieldType type, AnsiString& text)
{
    text.clear();
    if (s.IsNull(r, c))
        return;
    TMicroStamp heldStamp = 0;
    const bool heldDate = s.HeldMark(r, c) && HeldStampAt(s, r, c, heldStamp);
    if (s.HeldMark(r, c) && !heldDate) {
        const std::string_view held = s.HeldText(r, c);
        if (IsAscii(held))
            text.assign(held);
        else
            text = Utf8ToAnsi(held);
        return;
    }
    if (type == ftBoolean) {
        text = s.Int(r, c) ? "True" : "False";
        return;
    }
    switch (s.Kind(c)) {
    case TStoreKind::Int: {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, s.Int(r, c)).ptr);
        return;
    }
    case TStoreKind::Float: text = FloatToStr(s.Float(r, c)); return;
    case TStoreKind::Stamp: {
        const TDateTime v = DateTimeOf(heldDate ? heldStamp : s.Int(r, c));
        if (type == ftDate || type == ftTime) {
            text = type == ftDate ? DateToStr(v) : TimeToStr(v);
            return;
        }
        // Into the caller's buffer: a walk over a result keeps one string for every value.
        char stamp[DateTimeTextMax];
        text.assign(stamp, DateTimeText(stamp, v));
        return;
    }
    case TStoreKind::Bytes: {
        const std::string_view bytes = s.Bytes(r, c);
        // Plain ASCII is the same in both encodings.
        if (IsBinaryType(type) || IsDecimalType(type) || IsAscii(bytes)) {
            // A long value's copy faults its memory in 2 MB pages instead of 4 KB ones.
            if (bytes.size() >= HugeBlockThreshold) {
                text.reserve(bytes.size());
                AdviseHugePages(text.data(), text.capacity());
            }
            text.assign(bytes);
        } else {
            text = Utf8ToAnsi(bytes);
        }
        return;
    }
    }
}

WideString TField::AsWideString() const
{
    if (IsNull())
        return {};
    // A held date still shows as a date, as AsString shows it.
    TMicroStamp stamp = 0;
    if (HeldMark() && !HeldStamp(stamp))
        return Utf8ToWide(dataSet_->Store().HeldText(Row(), size_t(fieldNo_ - 1)));
    if (!IsBinaryType(dataType_) && !IsDecimalType(dataType_) &&
        dataSet_->Store().Kind(size_t(fieldNo_ - 1)) == TStoreKind::Bytes)
        return Utf8ToWide(dataSet_->Store().Bytes(Row(), size_t(fieldNo_ - 1)));
    return AnsiToWide(AsString());
}

int64_t TField::AsLargeInt() const
{
    if (IsNull())
        return 0;
    const TRecordStore& s = dataSet_->Store();
    size_t r = Row(), c = size_t(fieldNo_ - 1);
    if (s.HeldMark(r, c))
        return StrToInt64(Trim(AsString()));
    switch (s.Kind(c)) {
    case TStoreKind::Int: return s.Int(r, c);
    case TStoreKind::Float: return int64_t(std::llround(s.Float(r, c)));
    case TStoreKind::Stamp: return int64_t(std::llround(DateTimeOf(s.Int(r, c))));
    case TStoreKind::Bytes:
        if (IsDecimalType(dataType_))
            return int64_t(std::llround(StrToFloat(AsString())));
        return StrToInt64(Trim(AsString()));
    }
    return 0;
}

int TField::AsInteger() const { return int(AsLargeInt()); }

double TField::AsFloat() const
{
    if (IsNull())
        return 0;
    const TRecordStore& s = dataSet_->Store();
    size_t r = Row(), c = size_t(fieldNo_ - 1);
    if (s.HeldMark(r, c))
        return IsDateTimeType(dataType_) ? AsDateTime() : StrToFloat(Trim(AsString()));
    switch (s.Kind(c)) {
    case TStoreKind::Int: return double(s.Int(r, c));
    case TStoreKind::Float: return s.Float(r, c);
    case TStoreKind::Stamp: return DateTimeOf(s.Int(r, c));
    case TStoreKind::Bytes: return StrToFloat(Trim(AsString()));
    }
    return 0;
}

bool TField::AsBoolean() const
{
    if (IsNull())
        return false;
    const TRecordStore& s = dataSet_->Store();
    size_t c = size_t(fieldNo_ - 1);
    if (s.Kind(c) != TStoreKind::Bytes && !HeldMark())
        return AsFloat() != 0;
    AnsiString text = Trim(AsString());
    char first = text.empty() ? ' ' : text[0];
    if (first == 'T' || first == 't' || first == 'Y' || first == 'y' || text == "1")
        return true;
    if (first == 'F' || first == 'f' || first == 'N' || first == 'n' || text == "0")
        return false;
    throw EConvertError(Format("'%s' is not a valid boolean value", text.c_str()));
}

TDateTime TField::AsDateTime() const
{
    if (IsNull())
        return 0;
    const TRecordStore& s = dataSet_->Store();
    size_t c = size_t(fieldNo_ - 1);
    TMicroStamp stamp;
    if (HeldMark() && HeldStamp(stamp))
        return DateTimeOf(stamp);
    if (s.Kind(c) == TStoreKind::Bytes || HeldMark())
        return StrToDateTime(Trim(AsString()));
    return AsFloat();
}

bool TField::HeldStamp(TMicroStamp& stamp) const
{
    return HeldStampAt(dataSet_->Store(), Row(), size_t(fieldNo_ - 1), stamp);
}

TMicroStamp TField::AsMicroStamp() const
{
    TMicroStamp stamp;
    if (HeldMark() && HeldStamp(stamp))
        return stamp;
    if (!IsNull() && !HeldMark() && dataSet_->Store().Kind(size_t(fieldNo_ - 1)) == TStoreKind::Stamp)
        return dataSet_->Store().Int(Row(), size_t(fieldNo_ - 1));
    return MicroStampOf(AsDateTime());
}

Variant TField::Value() const
{
    if (IsNull())
        return Variant::Null();
    if (HeldMark())
        return Variant(AsWideString());
    if (dataType_ == ftBoolean)
        return Variant(AsBoolean());
    if (IsDateTimeType(dataType_))
        return Variant::FromDateTime(AsDateTime());
    switch (dataSet_->Store().Kind(size_t(fieldNo_ - 1))) {
    case TStoreKind::Int: return Variant(AsLargeInt());
    case TStoreKind::Float:
    case TStoreKind::Stamp: return Variant(AsFloat());
    case TStoreKind::Bytes: break;
    }
    if (IsDecimalType(dataType_))
        return Variant(AsFloat());
    if (IsBinaryType(dataType_))
        return Variant(AsString());
    return Variant(AsWideString());
}

AnsiString TField::KindText() const
{
    const char* marker = nullptr;
    switch (dataType_) {
    case ftMemo: marker = "(MEMO)"; break;
    case ftFmtMemo: marker = "(FMTMEMO)"; break;
    case ftWideMemo: marker = "(WIDEMEMO)"; break;
    case ftBlob: marker = "(BLOB)"; break;
    case ftGraphic: marker = "(GRAPHIC)"; break;
    case ftBytes: marker = "(BYTES)"; break;
    case ftVarBytes: marker = "(VARBYTES)"; break;
    case ftOraBlob:
    case ftOraClob:
    case ftTypedBinary: marker = "(BLOB)"; break;
    default: return AsString();
    }
    // Upper case marks a value, lower case an empty one.
    return IsNull() ? LowerCase(marker) : AnsiString(marker);
}

AnsiString TField::Text() const
{
    if (OnGetText) {
        AnsiString text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    return KindText();
}

AnsiString TField::DisplayText() const
{
    if (OnGetText) {
        AnsiString text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    return KindText();
}

size_t TField::EditRow() const
{
    if (!dataSet_ || (dataSet_->State() != dsEdit && dataSet_->State() != dsInsert))
        throw EDatabaseError(SNotEditing);
    if (ReadOnly)
        throw EDatabaseError(Format(SFieldReadOnly, fieldName_.c_str()));
    return dataSet_->editRow_;
}

void TField::Changed()
{
    if (OnValidate)
        OnValidate(this);
    if (OnChange)
        OnChange(this);
    dataSet_->FieldChanged(this);
}

// Decimal text as the user reads it: no trailing zeros after the point.
AnsiString NormalDecimal(AnsiString text)
{
    if (text.find('.') == AnsiString::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

void TField::SetFromText(const AnsiString& raw)
{
    AnsiString text = Trim(raw);
    size_t r = EditRow(), c = size_t(fieldNo_ - 1);
    TRecordStore& s = *dataSet_->store_;
    if (text.empty()) {
        s.SetNull(r, c);
    } else if (dataType_ == ftBoolean) {
        if (SameText(text, "True") || text == "1")
            s.SetInt(r, c, 1);
        else if (SameText(text, "False") || text == "0")
            s.SetInt(r, c, 0);
        else
            throw EConvertError(Format("'%s' is not a valid boolean value", text.c_str()));
    } else if (IsIntegerType(dataType_)) {
        s.SetInt(r, c, StrToInt64(text));
    } else if (IsFloatType(dataType_)) {
        s.SetFloat(r, c, StrToFloat(text));
    } else if (IsDecimalType(dataType_)) {
        StrToFloat(text);  // raises for a malformed number
        s.SetBytes(r, c, NormalDecimal(text));
    } else if (IsDateTimeType(dataType_)) {
        // Kept as typed, to the microsecond: the row is found again by this value.
        TMicroStamp stamp = 0;
        int64_t timeOfDay = 0;
        if (dataType_ == ftTime && TryStrToTimeOfDay(text, timeOfDay))
            stamp = timeOfDay;
        else if (!TryStrToMicroStamp(text, stamp))
            StrToDateTime(text);  // raises the conversion error
        else if (dataType_ == ftTime)
            SplitMicroStamp(stamp, timeOfDay, stamp);  // the time of day alone
        // Where the database keeps the moment as its text, it gets text again, laid out as
        // the cell's was: it compares and finds dates as text.
        const bool held = s.HeldMark(r, c) == 't';
        if (held || (s.IsNull(r, c) && dataSet_->StampsHeldAsText()))
            s.SetHeld(r, c, 't', StampTextLike(stamp, dataType_ == ftTime, held ? s.HeldText(r, c) : text));
        else
            s.SetInt(r, c, stamp);
    }
    Changed();
}

void TField::SetFromWide(std::u16string_view wide)
{
    size_t r = EditRow(), c = size_t(fieldNo_ - 1);
    dataSet_->store_->SetWideText(r, c, wide);
    Changed();
}

static bool HoldsText(TFieldType t) { return !IsBinaryType(t) && !IsDecimalType(t) && !IsIntegerType(t) && !IsFloatType(t) && !IsDateTimeType(t) && t != ftBoolean; }

// Whether the cell's text survives the way to the system's code page and back.
bool TField::ShowsWhole() const
{
    if (IsNull())
        return true;
    const TRecordStore& s = dataSet_->Store();
    const size_t r = Row(), c = size_t(fieldNo_ - 1);
    const std::string_view utf8 = s.HeldMark(r, c) ? s.HeldText(r, c)
                                  : s.Kind(c) == TStoreKind::Bytes ? s.Bytes(r, c)
                                                                   : std::string_view();
    return IsAscii(utf8) || AnsiToUtf8(Utf8ToAnsi(utf8)) == utf8;
}

void TField::SetAsString(const AnsiString& value)
{
    if (HoldsText(dataType_)) {
        // A value shown with "?" for what the code page lacks: the text typed over it would
        // write the "?" back in place of those characters.
        if (!ShowsWhole()) {
            if (value == AsString())
                return;
            throw EDatabaseError(Format(SNotShownWhole, fieldName_.c_str()));
        }
        SetFromWide(AnsiToWide(value));
    } else if (IsBinaryType(dataType_)) {
        size_t r = EditRow();
        dataSet_->store_->SetBytes(r, size_t(fieldNo_ - 1), value);
        Changed();
    } else {
        SetFromText(value);
    }
}

void TField::SetAsWideString(const WideString& value)
{
    if (HoldsText(dataType_))
        SetFromWide(value);
    else
        SetAsString(WideToAnsi(value));
}

void TField::SetAsLargeInt(int64_t value)
{
    size_t r = EditRow(), c = size_t(fieldNo_ - 1);
    TRecordStore& s = *dataSet_->store_;
    switch (s.Kind(c)) {
    case TStoreKind::Int: s.SetInt(r, c, dataType_ == ftBoolean ? value != 0 : value); break;
    case TStoreKind::Float: s.SetFloat(r, c, double(value)); break;
    case TStoreKind::Stamp: s.SetInt(r, c, MicroStampOf(double(value))); break;
    case TStoreKind::Bytes: SetAsString(IntToStr(value)); return;
    }
    Changed();
}

void TField::SetAsFloat(double value)
{
    size_t r = EditRow(), c = size_t(fieldNo_ - 1);
    TRecordStore& s = *dataSet_->store_;
    switch (s.Kind(c)) {
    case TStoreKind::Int: s.SetInt(r, c, dataType_ == ftBoolean ? value != 0 : std::llround(value)); break;
    case TStoreKind::Float: s.SetFloat(r, c, value); break;
    case TStoreKind::Stamp: s.SetInt(r, c, MicroStampOf(value)); break;
    case TStoreKind::Bytes: SetAsString(FloatToStr(value)); return;
    }
    Changed();
}

void TField::SetAsBoolean(bool value)
{
    if (dataSet_->Store().Kind(size_t(fieldNo_ - 1)) == TStoreKind::Bytes)
        SetAsString(value ? "True" : "False");
    else
        SetAsLargeInt(value);
}

void TField::SetAsDateTime(TDateTime value)
{
    if (dataType_ == ftDate)
        value = std::floor(value);
    else if (dataType_ == ftTime)
        value -= std::floor(value);
    if (dataSet_->Store().Kind(size_t(fieldNo_ - 1)) == TStoreKind::Bytes)
        SetAsString(DateTimeToStr(value));
    else
        SetAsFloat(value);
}

void TField::SetValue(const Variant& value)
{
    switch (value.VarType()) {
    case varEmpty:
    case varNull: Clear(); break;
    case varInteger: SetAsLargeInt(value.AsInt64()); break;
    case varDouble: SetAsFloat(value.AsDouble()); break;
    case varDate: SetAsDateTime(value.AsDouble()); break;
    case varBoolean: SetAsBoolean(value.AsBoolean()); break;
    case varString: SetAsString(value.AsString()); break;
    case varOleStr: SetAsWideString(value.AsWideString()); break;
    }
}

void TField::SetText(const AnsiString& text)
{
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

void TField::Clear()
{
    size_t r = EditRow();
    dataSet_->store_->SetNull(r, size_t(fieldNo_ - 1));
    Changed();
}

TField* TFields::FindField(std::string_view name) const
{
    for (TField* f : list_)
        if (SameText(f->FieldName(), name))
            return f;
    return nullptr;
}

TField* TFields::FieldByName(std::string_view name) const
{
    if (TField* f = FindField(name))
        return f;
    throw EDatabaseError(Format(SFieldNotFound, AnsiString(name).c_str()));
}

void TFields::Remove(TField* field)
{
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == field) {
            list_.erase(list_.begin() + long(i));
            return;
        }
}

int TFields::IndexOf(const TField* field) const
{
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == field)
            return int(i);
    return -1;
}

void TFieldDefs::Add(const AnsiString& name, TFieldType type, int size, bool required)
{
    items_.push_back({name, type, size, required});
}

int TFieldDefs::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i].Name, name))
            return int(i);
    return -1;
}
