// Reads a result set block by block into bound, column-wise buffers, so that a million rows
// cost a few thousand driver calls instead of millions. Where a bound buffer cannot be sized
// safely (memos, blobs, unbounded text, drivers that do not hold text to its declared
// length) the reader fetches one row at a time and reads text and bytes with SQLGetData;
// a bounded value that still turns out longer than its column said is read again whole.
#pragma once

#include "platform/odbc/OdbcStatement.h"

#include <unordered_map>

// How a column's values travel from the driver.
enum class TFetchKind : uint8_t { Int, Float, Stamp, Time, Text, Binary };
TFetchKind FetchKindOf(TFieldType type);

class TOdbcBlockReader {
public:
    TOdbcBlockReader(TOdbcStatement& stmt, const std::vector<TOdbcColumn>& columns, size_t blockRows);
    ~TOdbcBlockReader();
    TOdbcBlockReader(const TOdbcBlockReader&) = delete;
    TOdbcBlockReader& operator=(const TOdbcBlockReader&) = delete;

    // The next block; 0 rows at the end of the result.
    size_t Fetch();

    TFetchKind Kind(size_t column) const { return columns_[column].kind; }
    bool IsNull(size_t row, size_t column) const { return Indicator(row, column) == SQL_NULL_DATA; }
    int64_t Int(size_t row, size_t column) const;
    double Float(size_t row, size_t column) const;
    SQL_TIMESTAMP_STRUCT Stamp(size_t row, size_t column) const;  // Time kinds: year, month, day 0
    std::u16string_view Text(size_t row, size_t column) const;
    std::string_view Bytes(size_t row, size_t column) const;

private:
    struct Column {
        TFetchKind kind;
        SQLSMALLINT cType;
        size_t elemSize;  // bytes per row in the bound buffer
        std::vector<char> buffer;
        std::vector<SQLLEN> indicators;
        bool bound;
        std::string whole;  // the current row's value when read by SQLGetData
    };
    SQLLEN Indicator(size_t row, size_t column) const { return columns_[column].indicators[row]; }
    const char* Cell(size_t row, size_t column) const { return columns_[column].buffer.data() + row * columns_[column].elemSize; }
    void FetchLongRow();
    // The value read whole (row by row, or again after a truncation); null when bound.
    const std::string* Whole(size_t row, size_t column) const;
    void ReadOverflow(size_t row, size_t column);

    TOdbcStatement& stmt_;
    std::vector<Column> columns_;
    size_t blockRows_;
    bool rowWise_ = false;  // one row per fetch, values by SQLGetData
    SQLULEN fetched_ = 0;
    std::vector<SQLUSMALLINT> rowStatus_;
    // Whole values of the current block that did not fit their bound buffer (row, column).
    std::unordered_map<uint64_t, std::string> overflow_;
    std::u16string wide_;
};
