#include "platform/data/RecordStore.h"

void TRecordStore::Reset(std::vector<TStoreKind> kinds)
{
    columns_.clear();
    columns_.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        columns_[i].kind = kinds[i];
    rows_ = 0;
}

void TRecordStore::Clear()
{
    std::vector<TStoreKind> kinds;
    for (const Column& c : columns_)
        kinds.push_back(c.kind);
    Reset(std::move(kinds));
}

void TRecordStore::Reserve(size_t rows)
{
    for (Column& c : columns_) {
        c.nulls.reserve(rows);
        if (c.kind == TStoreKind::Bytes) {
            c.offsets.reserve(rows);
            c.lengths.reserve(rows);
        } else {
            c.fixed.reserve(rows);
        }
    }
}

size_t TRecordStore::AddRow()
{
    for (Column& c : columns_) {
        c.nulls.push_back(1);
        if (c.kind == TStoreKind::Bytes) {
            c.offsets.push_back(c.arena.size());
            c.lengths.push_back(0);
        } else {
            c.fixed.push_back(0);
        }
    }
    return rows_++;
}

size_t TRecordStore::CopyRow(size_t row)
{
    size_t copy = AddRow();
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        c.nulls[copy] = c.nulls[row];
        if (c.kind == TStoreKind::Bytes) {
            c.offsets[copy] = c.offsets[row];  // values are never overwritten in place
            c.lengths[copy] = c.lengths[row];
        } else {
            c.fixed[copy] = c.fixed[row];
        }
    }
    return copy;
}

void TRecordStore::SetNull(size_t row, size_t column)
{
    Column& c = columns_[column];
    c.nulls[row] = 1;
    if (c.kind == TStoreKind::Bytes)
        c.lengths[row] = 0;
    else
        c.fixed[row] = 0;
}

void TRecordStore::SetInt(size_t row, size_t column, int64_t value)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.fixed[row] = uint64_t(value);
}

void TRecordStore::SetFloat(size_t row, size_t column, double value)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    std::memcpy(&c.fixed[row], &value, sizeof value);
}

void TRecordStore::SetBytes(size_t row, size_t column, std::string_view value)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.offsets[row] = c.arena.size();
    c.lengths[row] = uint32_t(value.size());
    c.arena.append(value);
}

void TRecordStore::SetWideText(size_t row, size_t column, std::u16string_view value)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.offsets[row] = c.arena.size();
    std::string& a = c.arena;
    size_t n = value.size();
    for (size_t i = 0; i < n; ++i) {
        char32_t ch = value[i];
        if (ch < 0x80) {
            a.push_back(char(ch));
            continue;
        }
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (value[++i] - 0xDC00);
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            ch = 0xFFFD;
        }
        if (ch < 0x800) {
            a.push_back(char(0xC0 | (ch >> 6)));
        } else if (ch < 0x10000) {
            a.push_back(char(0xE0 | (ch >> 12)));
            a.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
        } else {
            a.push_back(char(0xF0 | (ch >> 18)));
            a.push_back(char(0x80 | ((ch >> 12) & 0x3F)));
            a.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
        }
        a.push_back(char(0x80 | (ch & 0x3F)));
    }
    c.lengths[row] = uint32_t(a.size() - c.offsets[row]);
}

size_t TRecordStore::MemoryBytes() const
{
    size_t total = 0;
    for (const Column& c : columns_)
        total += c.fixed.capacity() * 8 + c.arena.capacity() + c.offsets.capacity() * 8 + c.lengths.capacity() * 4 +
                 c.nulls.capacity();
    return total;
}
