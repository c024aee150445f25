// Reads a result set block by block into bound, column-wise buffers, so that a million rows
// cost a few thousand driver calls instead of millions. Where a bound buffer cannot be sized
// safely (memos, blobs, unbounded text) the reader fetches one row at a time and reads text
// and bytes with SQLGetData. A bounded value that still turns out longer than its buffer is
// read again whole: on its own row of the block where the driver can position there, else
// (SQLite, whose text may exceed its declared length) from a second run of the same
// statement stepped forward to that row; without a statement text to run again, SQLite's
// results are read row by row.
#pragma once

#include "platform/odbc/OdbcStatement.h"

#include <memory>
#include <unordered_map>

// How a column's values travel from the driver.
enum class TFetchKind : uint8_t { Int, Float, Stamp, Time, Text, Binary };
TFetchKind FetchKindOf(TFieldType type);

// SQLite's driver hands a real over as SQLite's own text of it, 15 significant digits:
// 0.1 + 0.2 reads as 0.3, 1/3 loses its last two digits and the largest double reads as
// infinity. Runs Stmt's direct statement again so that the reals of its Columns arrive in
// 21 digits, which read back to the same double; elsewhere, and where the statement cannot
// be wrapped, Stmt stays as it is.
void ReadSqliteRealsWhole(TOdbcStatement& stmt, const std::vector<TOdbcColumn>& columns);
// The select-list expression that hands a SQLite real column over whole in the same way.
AnsiString SqliteWholeReal(const AnsiString& quotedColumn);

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
    // Text as UTF-8; the view lasts until the next call.
    std::string_view Text(size_t row, size_t column) const;
    std::string_view Bytes(size_t row, size_t column) const;

private:
    struct Column {
        TFetchKind kind;
        SQLSMALLINT cType;
        size_t elemSize;  // bytes per row in the bound buffer
        std::vector<char> buffer;
        std::vector<SQLLEN> indicators;
        bool bound;
        bool utf8;          // text read as SQL_C_CHAR, already UTF-8
        bool viaText;       // a number or date-time bound as its text and converted here
        std::vector<char> texts;  // viaText: each row's text, TextCell bytes apiece
        std::vector<SQLLEN> textIndicators;
        std::string whole;  // the current row's value when read by SQLGetData; text as UTF-8
    };
    SQLLEN Indicator(size_t row, size_t column) const { return columns_[column].indicators[row]; }
    const char* Cell(size_t row, size_t column) const { return columns_[column].buffer.data() + row * columns_[column].elemSize; }
    void FetchLongRow();
    void ConvertText(size_t row, size_t column);
    // The value read whole (row by row, or again after a truncation); null when bound.
    const std::string* Whole(size_t row, size_t column) const;
    void ReadOverflow(size_t row, size_t column);
    // The statement whose current row is Row of the block, for SQLGetData.
    const TOdbcStatement& RowAgain(size_t row);

    TOdbcStatement& stmt_;
    std::vector<Column> columns_;
    size_t blockRows_;
    bool rowWise_ = false;  // one row per fetch, values by SQLGetData
    bool positioned_ = false;  // SQLSetPos reaches a row of the block
    SQLULEN fetched_ = 0;
    uint64_t blockStart_ = 0, nextRow_ = 0;  // absolute row numbers
    std::unique_ptr<TOdbcStatement> again_;  // the statement run again for long values
    uint64_t againNext_ = 0;                 // rows it has fetched
    std::vector<SQLUSMALLINT> rowStatus_;
    // Whole values of the current block that did not fit their bound buffer (row, column).
    std::unordered_map<uint64_t, std::string> overflow_;
    std::u16string wide_;
    mutable std::string utf8_;  // a bound UTF-16 value converted for Text
};
