#include "platform/data/RecordStore.h"

#include "platform/text/Cp950.h"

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
        c.fixed.reserve(rows);
    }
}

void TRecordStore::ReleaseRoom()
{
    for (Column& c : columns_) {
        c.fixed.release_room();
        c.texts.release_room();
        c.nulls.release_room();
    }
}

size_t TRecordStore::AddRow()
{
    for (Column& c : columns_) {
        c.nulls.push_back(NullMark);
        c.fixed.push_back(0);
    }
    return rows_++;
}

size_t TRecordStore::CopyRow(size_t row)
{
    size_t copy = AddRow();
    for (Column& c : columns_) {
        c.nulls[copy] = c.nulls[row];
        c.fixed[copy] = c.fixed[row];  // texts are never overwritten in place: the copy shares its text
    }
    return copy;
}

void TRecordStore::SetNull(size_t row, size_t column)
{
    Column& c = columns_[column];
    c.nulls[row] = NullMark;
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

uint64_t TRecordStore::AppendText(TPodBuffer<char>& texts, std::string_view text)
{
    const uint64_t at = texts.size();
    uint64_t length = text.size();
    if (length >= LongText) {
        texts.append(reinterpret_cast<const char*>(&length), sizeof length);
        length = LongText;
    }
    texts.append(text.data(), text.size());
    return at << SlotLengthBits | length;
}

void TRecordStore::SetBytes(size_t row, size_t column, std::string_view value)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.fixed[row] = AppendText(c.texts, value);
}

void TRecordStore::BeginBytes(size_t row, size_t column)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.fixed[row] = uint64_t(c.texts.size()) << SlotLengthBits;
}

char* TRecordStore::PieceRoom(size_t column, size_t most)
{
    return columns_[column].texts.extend(most);
}

void TRecordStore::KeepPiece(size_t row, size_t column, size_t used)
{
    Column& c = columns_[column];
    uint64_t& slot = c.fixed[row];
    const size_t at = size_t(slot >> SlotLengthBits);
    uint64_t length = slot & LongText;
    if (length == LongText) {
        std::memcpy(&length, c.texts.data() + at, sizeof length);
        length += used;
        std::memcpy(c.texts.data() + at, &length, sizeof length);
        c.texts.resize(at + sizeof length + length);  // drops the room left unwritten
        return;
    }
    length += used;
    c.texts.resize(at + length);
    if (length < LongText) {
        slot = uint64_t(at) << SlotLengthBits | length;
        return;
    }
    // Grown past what a slot measures: the length goes before the value.
    c.texts.extend(sizeof length);
    std::memmove(c.texts.data() + at + sizeof length, c.texts.data() + at, length);
    std::memcpy(c.texts.data() + at, &length, sizeof length);
    slot = uint64_t(at) << SlotLengthBits | LongText;
}

std::string_view TRecordStore::HeldText(size_t row, size_t column) const
{
    const Column& c = columns_[column];
    return TextAt(c.texts, c.fixed[row]);
}

void TRecordStore::SetHeld(size_t row, size_t column, char mark, std::string_view text)
{
    Column& c = columns_[column];
    // Appended, never overwritten: a copied row shares the text.
    c.fixed[row] = AppendText(c.texts, text);
    c.nulls[row] = uint8_t(mark);
}

void TRecordStore::SetWideText(size_t row, size_t column, std::u16string_view value)
{
    SetBytes(row, column, WideToUtf8(value));
}

size_t TRecordStore::MemoryBytes() const
{
    size_t total = 0;
    for (const Column& c : columns_)
        total += c.fixed.capacity() * 8 + c.texts.capacity() + c.nulls.capacity();
    return total;
}
