#include "app/utExchange/ExportSources.h"

#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/data/DataSet.h"
#include "platform/odbc/DateTimeText.h"
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcDataSet.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

namespace {

constexpr size_t BlockRows = 1024;

void SetDateParts(TExportValue& v, TFieldType type, TMicroStamp stamp)
{
    v.kind = type == ftDate ? TExportValue::Date : type == ftTime ? TExportValue::Time : TExportValue::DateTime;
    int64_t days, micros;
    SplitMicroStamp(stamp, days, micros);
    DecodeDate(double(days), v.year, v.month, v.day);
    const int64_t seconds = micros / 1000000;
    v.hour = int(seconds / 3600), v.minute = int(seconds / 60 % 60), v.second = int(seconds % 60);
    v.nanosecond = int(micros % 1000000 * 1000);
    v.hasSpelling = false;
    v.partsWhole = true;
}

void SetStampParts(TExportValue& v, TFieldType type, const SQL_TIMESTAMP_STRUCT& s)
{
    v.kind = type == ftTime ? TExportValue::Time : type == ftDate ? TExportValue::Date : TExportValue::DateTime;
    v.year = s.year, v.month = s.month, v.day = s.day;
    v.hour = s.hour, v.minute = s.minute, v.second = s.second;
    v.nanosecond = int(s.fraction);
    v.hasSpelling = false;
    v.partsWhole = true;
}

// Bytes of hexadecimal digits (SQLite's hex()).
std::string HexBytes(std::string_view digits)
{
    std::string bytes(digits.size() / 2, '\0');
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(nibble(digits[2 * i]) << 4 | nibble(digits[2 * i + 1]));
    return bytes;
}

// A value its column's kind cannot carry, kept as the database's text of it (Mark: a THeld);
// false for Mark 0.
bool SetHeldValue(TExportValue& v, TFieldType type, char mark, std::string_view held)
{
    switch (THeld(mark)) {
    case THeld::No: return false;
    case THeld::Integer:
    case THeld::Real:
        v.kind = TExportValue::Decimal;
        v.text.assign(held);
        return true;
    case THeld::Text:
        if (!IsDateTimeType(type)) {
            v.kind = TExportValue::Text;
            v.text.assign(held);
            return true;
        }
        break;
    case THeld::Blob:
        v.kind = TExportValue::Bytes;
        v.text = HexBytes(held);
        return true;
    case THeld::Spelled: break;
    }
    // A date or time as its text; its parts serve a dialect that writes dates by parts,
    // where the text reads as a plain date and time (SQLite's).
    SQL_TIMESTAMP_STRUCT parts{};
    const bool plain = THeld(mark) == THeld::Text && ParsePlainDateTime(held, type == ftTime, parts);
    SetStampParts(v, type, parts);
    v.partsWhole = plain && type != ftTime;
    v.spelled.assign(held);
    v.hasSpelling = true;
    return true;
}

class TDataSetSource : public TExportSource {
public:
    explicit TDataSetSource(TDataSet& ds) : ds_(ds) { ds_.First(); }
    int FieldCount() const override { return ds_.FieldCount(); }
    AnsiString FieldName(int i) const override { return ds_.Fields()[i]->FieldName(); }
    bool AtEnd() const override { return ds_.Eof(); }
    void Next() override { ds_.Next(); }
    int64_t TotalRows() const override { return ds_.RecordCount(); }
    const TDatabaseTraits& Database() const override
    {
        auto* odbc = dynamic_cast<TOdbcDataSet*>(&ds_);
        return odbc ? odbc->DatabaseTraits() : DatabaseTraitsOf("");
    }

    void Value(int i, TExportValue& v) override
    {
        const TField& f = *ds_.Fields()[i];
        TFieldType type = f.DataType();
        if (f.IsNull()) {
            v.kind = TExportValue::Null;
        } else if (const char mark = f.HeldMark()) {
            SetHeldValue(v, type, mark, f.HeldText());
        } else if (type == ftBoolean) {
            // A boolean column may hold another number (SQLite keeps 2): it stays that number.
            v.integer = f.AsLargeInt();
            v.kind = v.integer == 0 || v.integer == 1 ? TExportValue::Boolean : TExportValue::Integer;
        } else if (IsIntegerType(type)) {
            v.kind = TExportValue::Integer;
            v.integer = f.AsLargeInt();
        } else if (IsFloatType(type)) {
            v.kind = TExportValue::Float;
            v.real = f.AsFloat();
        } else if (IsDecimalType(type)) {
            v.kind = TExportValue::Decimal;
            v.text = f.AsString();
        } else if (IsDateTimeType(type)) {
            SetDateParts(v, type, f.AsMicroStamp());
        } else if (IsBinaryType(type) && !IsMemoType(type)) {
            v.kind = TExportValue::Bytes;
            v.text = f.AsString();
        } else {
            v.kind = TExportValue::Text;
            v.text = WideToUtf8(f.AsWideString());
        }
    }

private:
    TDataSet& ds_;
};

class TOdbcSource : public TExportSource {
public:
    TOdbcSource(TOdbcConnection& connection, const AnsiString& sql) : stmt_(connection)
    {
        BeginReadingAsHeld(stmt_, sql);
        columns_ = DescribeResult(stmt_, sql);
        const bool classes = ReadValuesAsHeld(stmt_, sql, columns_);
        reader_ = std::make_unique<TOdbcBlockReader>(stmt_, columns_, BlockRows, classes);
        rows_ = reader_->Fetch();
    }
    int FieldCount() const override { return int(columns_.size()); }
    AnsiString FieldName(int i) const override { return columns_[size_t(i)].name; }
    bool AtEnd() const override { return row_ >= rows_; }
    int64_t TotalRows() const override { return 0; }
    const TDatabaseTraits& Database() const override { return stmt_.Connection().Traits(); }
    void Next() override
    {
        if (++row_ < rows_)
            return;
        row_ = 0;
        rows_ = reader_->Fetch();
    }

    void Value(int i, TExportValue& v) override
    {
        size_t c = size_t(i);
        TFieldType type = columns_[c].fieldType;
        if (reader_->IsNull(row_, c)) {
            v.kind = TExportValue::Null;
            return;
        }
        std::string_view held;
        if (SetHeldValue(v, type, char(reader_->Held(row_, c, held)), held))
            return;
        switch (reader_->Kind(c)) {
        case TFetchKind::Int:
            v.integer = reader_->Int(row_, c);
            v.kind = type == ftBoolean && (v.integer == 0 || v.integer == 1) ? TExportValue::Boolean
                                                                             : TExportValue::Integer;
            return;
        case TFetchKind::Float:
            v.kind = TExportValue::Float;
            v.real = reader_->Float(row_, c);
            return;
        case TFetchKind::Stamp:
        case TFetchKind::Time: SetStampParts(v, type, reader_->Stamp(row_, c)); return;
        case TFetchKind::Text:
            v.kind = IsDecimalType(type) ? TExportValue::Decimal : TExportValue::Text;
            v.text.assign(reader_->Text(row_, c));
            return;
        case TFetchKind::Binary:
            v.kind = TExportValue::Bytes;
            v.text.assign(reader_->Bytes(row_, c));
            return;
        }
    }

private:
    TOdbcStatement stmt_;
    std::vector<TOdbcColumn> columns_;
    std::unique_ptr<TOdbcBlockReader> reader_;
    size_t rows_ = 0, row_ = 0;
};

}  // namespace

std::unique_ptr<TExportSource> DataSetSource(TDataSet& dataSet) { return std::make_unique<TDataSetSource>(dataSet); }

std::unique_ptr<TExportSource> OdbcSource(TOdbcConnection& connection, const AnsiString& sql)
{
    return std::make_unique<TOdbcSource>(connection, sql);
}

std::unique_ptr<TExportSource> TableSource(TVeskADO& engine, const AnsiString& table)
{
    if (!engine.IsConnected())
        throw Exception(Ansi("尚未建立 Connection！"));
    return OdbcSource(engine.Connection->Odbc(), "select * from " + table);
}

std::unique_ptr<TExportSource> TableSource(TVeskBDE& engine, const AnsiString& table)
{
    if (!engine.IsConnected())
        throw Exception(Ansi("尚未建立 Connection！"));
    return OdbcSource(engine.Database->Odbc(), "select * from " + table);
}
