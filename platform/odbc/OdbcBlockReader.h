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

// SQLite keeps each value in a storage class of its own, whatever the column declares: an
// INTEGER column may hold 'abc', 1.5 or a blob, a DATE column text or a number. Its driver
// hands a real over as SQLite's own text of it, 15 significant digits (0.1 + 0.2 reads as
// 0.3). PostgreSQL's driver reads a date into its C structure before writing it as text, so
// an infinity or a BC date arrives as some other date. A statement whose rows a
// TOdbcBlockReader reads in such a database begins with BeginReadingAsHeld: a query is only
// prepared there, which describes its columns without running it; any other statement runs
// as it is. ReadValuesAsHeld then runs the query once, wrapped: on SQLite so that reals arrive
// in 21 digits, which read back to the same double, and one more column gives each value's
// storage class (the answer is then true, and the reader reads the classes); on PostgreSQL,
// where it has dates or timestamps, so that they come as the server's text. Where the
// statement cannot be wrapped, or needs no wrapping, it runs as it is (if it has not yet).
void BeginReadingAsHeld(TOdbcStatement& stmt, const AnsiString& sql);
// The columns of the result Stmt began, each named by its label as the database gives it.
std::vector<TOdbcColumn> DescribeResult(TOdbcStatement& stmt, const AnsiString& sql);
bool ReadValuesAsHeld(TOdbcStatement& stmt, const AnsiString& sql, const std::vector<TOdbcColumn>& columns);
// The select-list expression that hands a SQLite column of Type over in the same way; with
// Functions, through the module of held-value functions where it has one for the column.
AnsiString SqliteValueAsHeld(const AnsiString& quotedColumn, TFieldType type, bool functions);
// The select-list expression, last in its list, that gives the storage classes of the columns
// of Types, as a TOdbcBlockReader reads them: NULL on a row whose values all have their
// column's usual class or are NULL, the common row that then costs the database no text of
// its own; else a letter a column and, after them, the digits of each real in a column whose
// expression does not carry its reals and the hexadecimal digits of each text holding a NUL
// byte in a column whose expression would end it there. With Functions, the module's
// functions find them, in one call a row where SQLite's own take a dozen a column.
AnsiString SqliteStorageClasses(const std::vector<AnsiString>& quotedColumns, const std::vector<TFieldType>& types,
                                bool functions);

// A value that its column's kind cannot carry, as the database holds it.
enum class THeld : char {
    No = 0,         // the value is its column's kind
    Integer = 'i',  // SQLite: an integer in a column of another kind; its digits
    Real = 'r',     // SQLite: a real, in digits that read back to the same double
    Text = 't',     // SQLite: text, as stored (a date column's texts all come so)
    Blob = 'b',     // SQLite: bytes, as hexadecimal digits
    Spelled = 's',  // a date or time in the server's own text: an infinity, a BC date, a
                    // zero date, a time beyond a day, a time zone; Stamp holds what it can
};

class TOdbcBlockReader {
public:
    // StorageClasses: Stmt was wrapped by ReadValuesAsHeld.
    TOdbcBlockReader(TOdbcStatement& stmt, const std::vector<TOdbcColumn>& columns, size_t blockRows,
                     bool storageClasses = false);
    ~TOdbcBlockReader();
    TOdbcBlockReader(const TOdbcBlockReader&) = delete;
    TOdbcBlockReader& operator=(const TOdbcBlockReader&) = delete;

    // The next block; 0 rows at the end of the result.
    size_t Fetch();

    TFetchKind Kind(size_t column) const { return columns_[column].kind; }
    bool IsNull(size_t row, size_t column) const
    {
        if (columns_[column].pending)
            Settle(column);
        return Indicator(row, column) == SQL_NULL_DATA;
    }
    int64_t Int(size_t row, size_t column) const;
    double Float(size_t row, size_t column) const;
    // Time kinds: year, month, day 0; fraction in nanoseconds.
    SQL_TIMESTAMP_STRUCT Stamp(size_t row, size_t column) const;
    // Whether the value is of another kind than its column's, and then its text (UTF-8).
    THeld Held(size_t row, size_t column, std::string_view& text) const;
    // Text as UTF-8; the view lasts until the next call.
    std::string_view Text(size_t row, size_t column) const;
    std::string_view Bytes(size_t row, size_t column) const;
    // Row by row, a long text or bytes value is read only when asked for: then ReadInto
    // puts it straight where it is kept (text as UTF-8), piece by piece, and answers false
    // for NULL. Asked for in any other way, it is read whole first.
    bool Streams(size_t column) const { return columns_[column].pending; }
    bool ReadInto(size_t column, TPieceSink& sink);

private:
    struct Column {
        TFetchKind kind;
        SQLSMALLINT cType;
        size_t elemSize;  // bytes per row in the bound buffer
        std::vector<char> buffer;
        mutable std::vector<SQLLEN> indicators;  // row by row, also written as values are read
        bool bound;
        bool utf8;          // text read as SQL_C_CHAR, already UTF-8
        bool textBytes;     // text read as the server's UTF-8 bytes (OdbcReadTextBytes)
        bool viaText;       // a number or date-time bound as its text and converted here
        bool decimal;       // exact decimal text: SQLite's text in it is no number
        bool ownReals;      // SQLite: its expression hands its reals over (else they follow the classes)
        bool spellsClass = false;  // SQLite: its values come as quote() writes them (SpellsItsClass)
        std::vector<char> texts;  // viaText: each row's text, TextCell bytes apiece
        std::vector<SQLLEN> textIndicators;
        std::vector<THeld> held;  // per row of the block
        mutable std::string whole;  // the current row's value when read by SQLGetData; text as UTF-8
        bool deferred = false;      // row by row, read when asked for (Streams)
        mutable bool pending = false;  // deferred and not yet read for the current row
    };
    SQLLEN Indicator(size_t row, size_t column) const { return columns_[column].indicators[row]; }
    const char* Cell(size_t row, size_t column) const { return columns_[column].buffer.data() + row * columns_[column].elemSize; }
    void FetchLongRow();
    // Reads a pending value whole, for a caller that asks for it as a whole.
    void Settle(size_t column) const;
    void ConvertText(size_t row, size_t column);
    // SQLite: a value as quote() wrote it, its class taken from how it is written. Answers
    // false where the text is a number, for the usual conversion.
    bool ReadQuoted(size_t row, size_t column);
    void ConvertServerText(size_t row, size_t column);
    // SQLite: the storage class of each value of the block's rows, and what it means here.
    void ApplyStorageClasses(size_t row);
    std::string_view CellText(size_t row, size_t column) const;
    // The value read whole (row by row, or again after a truncation); null when bound.
    const std::string* Whole(size_t row, size_t column) const;
    void ReadOverflow(size_t row, size_t column);
    // The statement whose current row is Row of the block, for SQLGetData.
    const TOdbcStatement& RowAgain(size_t row);

    TOdbcStatement& stmt_;
    std::vector<Column> columns_;
    size_t blockRows_;
    bool rowWise_ = false;  // one row per fetch, values by SQLGetData
    bool classes_ = false;  // the last result column gives the storage classes
    bool sqlite_ = false;
    std::vector<char> classTexts_;  // classWidth_ bytes a row
    size_t classWidth_ = 0;
    std::vector<SQLLEN> classIndicators_;
    std::string classesWhole_;  // a row's classes too long for their bound room
    bool positioned_ = false;  // SQLSetPos reaches a row of the block
    SQLULEN fetched_ = 0;
    uint64_t blockStart_ = 0, nextRow_ = 0;  // absolute row numbers
    std::unique_ptr<TOdbcStatement> again_;  // the statement run again for long values
    uint64_t againNext_ = 0;                 // rows it has fetched
    std::vector<SQLUSMALLINT> rowStatus_;
    // Whole values of the current block that did not fit their bound buffer (row, column).
    std::unordered_map<uint64_t, std::string> overflow_;
    mutable std::string utf8_;  // a bound UTF-16 value converted for Text
};
