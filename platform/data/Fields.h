// TField: one column of a data set, reading and writing the value of the data set's active
// record in the form the caller asks for. Kinds (TFieldType) decide the conversions: text
// kinds hold UTF-16 text (kept whole; AsString gives code page 950 with "?" for what it
// cannot hold), integer kinds 64-bit integers, float kinds doubles, BCD kinds exact decimal
// text, date and time kinds TDateTime, byte kinds raw bytes.
#pragma once

#include "platform/classes/Alignment.h"
#include "platform/classes/Component.h"
#include "platform/classes/Variants.h"
#include "platform/data/FieldTypes.h"
#include "platform/text/DateTime.h"
#include "platform/text/Strings.h"

#include <memory>
#include <vector>

class TDataSet;
class TField;
class TRecordStore;

using TFieldNotifyEvent = TMethodPtr<void(TField* Sender)>;
using TFieldGetTextEvent = TMethodPtr<void(TField* Sender, AnsiString& Text, bool DisplayText)>;
using TFieldSetTextEvent = TMethodPtr<void(TField* Sender, const AnsiString& Text)>;

class TField : public TComponent {
public:
    TField(TComponent* owner, TFieldType type, const AnsiString& fieldName, int size);
    ~TField() override;

    TDataSet* DataSet() const { return dataSet_; }
    const AnsiString& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    int DataSize() const { return FieldDataSize(dataType_, size_); }
    int FieldNo() const { return fieldNo_; }  // 1-based position in the record
    int Index() const;
    AnsiString DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const AnsiString& label) { displayLabel_ = label; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    TAlignment Alignment() const;
    bool IsBlob() const { return IsBlobType(dataType_); }
    bool CanModify() const;

    bool ReadOnly = false;
    bool Required = false;
    bool Visible = true;

    bool IsNull() const;
    // A value the field's kind cannot carry, kept as the database's text of it (AsString and
    // AsWideString give that text, or the date it reads as in a date column; the numeric and
    // date forms read it as text): the mark
    // the reader gave it, 0 for a value of the field's kind.
    char HeldMark() const;
    // The database's own text of a held value (UTF-8), as it came: what an export writes back.
    std::string_view HeldText() const;
    AnsiString AsString() const;
    // AsString into Text, keeping Text's buffer: a loop over many values allocates little.
    void AssignString(AnsiString& text) const;
    WideString AsWideString() const;
    int AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    // A date-time to the microsecond, as the data set keeps it.
    TMicroStamp AsMicroStamp() const;
    Variant Value() const;
    // The text shown to the user: OnGetText when assigned, else the kind's own text
    // ("(MEMO)" and the like for large objects).
    AnsiString Text() const;
    AnsiString DisplayText() const;

    // Setters need the data set in edit or insert state.
    // Text: refused (unless unchanged) where the cell holds what the code page cannot show.
    void SetAsString(const AnsiString& value);
    bool ShowsWhole() const;
    void SetAsWideString(const WideString& value);
    void SetAsInteger(int value) { SetAsLargeInt(value); }
    void SetAsLargeInt(int64_t value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(TDateTime value);
    void SetValue(const Variant& value);
    void SetText(const AnsiString& text);
    void Clear();

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

private:
    friend class TDataSet;
    size_t Row() const;
    size_t EditRow() const;
    void Changed();
    void SetFromWide(std::u16string_view wide);
    void SetFromText(const AnsiString& text);  // parses text into the kind
    AnsiString KindText() const;
    // A date-time field's held text that reads as a date and time (SQLite's), as that moment.
    bool HeldStamp(TMicroStamp& stamp) const;

    TDataSet* dataSet_ = nullptr;
    AnsiString fieldName_;
    AnsiString displayLabel_;
    TFieldType dataType_;
    int size_;
    int fieldNo_ = 0;
    int displayWidth_ = 0;
};

// The text AsString gives for the value at Row, Column of a store, for a field of kind Type,
// into Text: rows read without their data set (kept past it) show as its fields show them.
void StoredValueText(const TRecordStore& store, size_t row, size_t column, TFieldType type, AnsiString& text);

// The fields of a data set in record order.
class TFields {
public:
    int Count() const { return int(list_.size()); }
    TField* operator[](int index) const { return list_.at(size_t(index)); }
    TField* FindField(std::string_view name) const;
    TField* FieldByName(std::string_view name) const;  // raises EDatabaseError
    void Add(TField* field) { list_.push_back(field); }
    void Remove(TField* field);
    void Clear() { list_.clear(); }
    int IndexOf(const TField* field) const;

private:
    std::vector<TField*> list_;
};

// A field's definition, as a table is created from it or a result describes it.
struct TFieldDef {
    AnsiString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

class TFieldDefs {
public:
    int Count() const { return int(items_.size()); }
    const TFieldDef& operator[](int index) const { return items_.at(size_t(index)); }
    void Add(const AnsiString& name, TFieldType type, int size = 0, bool required = false);
    void Clear() { items_.clear(); }
    int IndexOf(std::string_view name) const;
    void Assign(const TFieldDefs& other) { items_ = other.items_; }

private:
    std::vector<TFieldDef> items_;
};

// Decimal text as the user reads it: no trailing zeros after the point ("12.50" -> "12.5").
AnsiString NormalDecimal(AnsiString text);
