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
        if (c.kind == TStoreKind::Bytes) {
            c.offsets.reserve(rows);
            c.lengths.reserve(rows);
        } else {
            c.fixed.reserve(rows);
        }
    }
}

void TRecordStore::ReleaseRoom()
{
    for (Column& c : columns_) {
        c.fixed.release_room();
        c.arena.release_room();
        c.offsets.release_room();
        c.lengths.release_room();
        c.nulls.release_room();
        c.held.release_room();
    }
}

size_t TRecordStore::AddRow()
{
    for (Column& c : columns_) {
        c.nulls.push_back(NullMark);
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
    c.nulls[row] = NullMark;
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
    c.arena.append(value.data(), value.size());
}

void TRecordStore::BeginBytes(size_t row, size_t column)
{
    Column& c = columns_[column];
    c.nulls[row] = 0;
    c.offsets[row] = c.arena.size();
    c.lengths[row] = 0;
}

char* TRecordStore::PieceRoom(size_t column, size_t most)
{
    return columns_[column].arena.extend(most);
}

void TRecordStore::KeepPiece(size_t row, size_t column, size_t used)
{
    Column& c = columns_[column];
    c.lengths[row] += uint32_t(used);
    c.arena.resize(c.offsets[row] + c.lengths[row]);  // drops the room left unwritten
}

std::string_view TRecordStore::HeldText(size_t row, size_t column) const
{
    const Column& c = columns_[column];
    if (c.kind == TStoreKind::Bytes)
        return Bytes(row, column);
    const uint64_t slot = c.fixed[row];
    size_t at = size_t(slot >> HeldLengthBits);
    uint64_t length = slot & LongHeld;
    if (length == LongHeld) {
        std::memcpy(&length, c.held.data() + at, sizeof length);
        at += sizeof length;
    }
    return {c.held.data() + at, size_t(length)};
}

void TRecordStore::SetHeld(size_t row, size_t column, char mark, std::string_view text)
{
    Column& c = columns_[column];
    if (c.kind == TStoreKind::Bytes) {
        SetBytes(row, column, text);
    } else {
        // Appended, never overwritten: a copied row shares the text.
        const uint64_t at = c.held.size();
        uint64_t length = text.size();
        if (length >= LongHeld) {
            c.held.append(reinterpret_cast<const char*>(&length), sizeof length);
            length = LongHeld;
        }
        c.held.append(text.data(), text.size());
        c.fixed[row] = at << HeldLengthBits | length;
    }
    c.nulls[row] = uint8_t(mark);
}

void TRecordStore::SetWideText(size_t row, size_t column, std::u16string_view value)
{
    SetBytes(row, column, WideToUtf8(value));
}

size_t TRecordStore::MemoryBytes() const
{
    size_t total = 0;
    for (const Column& c : columns_) {
        total += c.fixed.capacity() * 8 + c.arena.capacity() + c.offsets.capacity() * 8 + c.lengths.capacity() * 4 +
                 c.nulls.capacity() + c.held.capacity();
    }
    return total;
}
