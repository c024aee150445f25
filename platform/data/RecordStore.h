// The record buffer of a client-side data set: column-wise storage, so that a million rows
// of a few columns cost a few bytes per cell and no allocation per cell. Integers, Booleans,
// floats and date-times (TMicroStamp, exact to the microsecond) live in one 64-bit slot per
// row; text (UTF-8) and bytes live in one arena per column, the slot holding where and how
// long. Rows are appended and
// never moved: the data set's record order is a separate list of row numbers, so editing,
// inserting and deleting touch that list and append the new values. A value that its
// column's kind cannot carry (SQLite's 'abc' in an INTEGER column, PostgreSQL's date
// 'infinity') is kept as its text in its own cell, marked with what it is, never as another
// value of the column's kind.
#pragma once

#include "platform/data/PodBuffer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

enum class TStoreKind : uint8_t { Int, Float, Stamp, Bytes };

class TRecordStore {
public:
    void Reset(std::vector<TStoreKind> kinds);
    // Drops every row, keeping the columns.
    void Clear();
    size_t ColumnCount() const { return columns_.size(); }
    TStoreKind Kind(size_t column) const { return columns_[column].kind; }
    size_t RowCount() const { return rows_; }

    // A new row, every value null; answers its number.
    size_t AddRow();
    // A new row holding the values of Row.
    size_t CopyRow(size_t row);
    void Reserve(size_t rows);
    // Gives back the memory of the room left past each column's values (once a fetch ends).
    void ReleaseRoom();

    bool IsNull(size_t row, size_t column) const { return columns_[column].nulls[row] == NullMark; }
    // The mark of a value kept as its text (a letter of the reader's choosing), 0 for a value
    // of the column's kind or null.
    char HeldMark(size_t row, size_t column) const
    {
        const uint8_t mark = columns_[column].nulls[row];
        return mark > NullMark ? char(mark) : 0;
    }
    // The text of a held value; the view lasts until its column takes another text.
    std::string_view HeldText(size_t row, size_t column) const;
    int64_t Int(size_t row, size_t column) const { return int64_t(columns_[column].fixed[row]); }
    double Float(size_t row, size_t column) const
    {
        double d;
        std::memcpy(&d, &columns_[column].fixed[row], sizeof d);
        return d;
    }
    std::string_view Bytes(size_t row, size_t column) const
    {
        const Column& c = columns_[column];
        return TextAt(c.texts, c.fixed[row]);
    }

    void SetNull(size_t row, size_t column);
    void SetInt(size_t row, size_t column, int64_t value);
    void SetFloat(size_t row, size_t column, double value);
    void SetBytes(size_t row, size_t column, std::string_view value);
    // A value written in pieces straight into its place, for a long value read from a driver
    // piece by piece: BeginBytes, then per piece PieceRoom for at most Most bytes and
    // KeepPiece for those written. The value stays the last of its column's until complete.
    void BeginBytes(size_t row, size_t column);
    char* PieceRoom(size_t column, size_t most);
    void KeepPiece(size_t row, size_t column, size_t used);
    // Mark: a printable letter. Text: UTF-8.
    void SetHeld(size_t row, size_t column, char mark, std::string_view text);
    // Keeps UTF-16 text as UTF-8.
    void SetWideText(size_t row, size_t column, std::u16string_view value);

    // Bytes held, for the memory figures of the benchmark.
    size_t MemoryBytes() const;

private:
    struct Column {
        TStoreKind kind;
        // Per row: an Int, Float or Stamp value; or where its text lies in Texts, for a value
        // of the Bytes kind and a held value of the others.
        TPodBuffer<uint64_t> fixed;
        // The texts one after the other, without an allocation each (a SQLite date column
        // holds every value as text).
        TPodBuffer<char> texts;
        TPodBuffer<uint8_t> nulls;   // 0 a value, NullMark null, else a held value's mark
    };
    static constexpr uint8_t NullMark = 1;
    // A text's slot: its place in Texts and its length, in 8 bytes; a text of LongText bytes or
    // more has its length in the 8 bytes before it instead.
    static constexpr int SlotLengthBits = 24;
    static constexpr uint64_t LongText = (uint64_t(1) << SlotLengthBits) - 1;
    static std::string_view TextAt(const TPodBuffer<char>& texts, uint64_t slot)
    {
        size_t at = size_t(slot >> SlotLengthBits);
        uint64_t length = slot & LongText;
        if (length == LongText) {
            std::memcpy(&length, texts.data() + at, sizeof length);
            at += sizeof length;
        }
        return {texts.data() + at, size_t(length)};
    }
    // Appends Text to Texts; answers its slot.
    static uint64_t AppendText(TPodBuffer<char>& texts, std::string_view text);
    std::vector<Column> columns_;
    size_t rows_ = 0;
};
