#include "platform/odbc/OdbcBlockReader.h"

#include "platform/odbc/DateTimeText.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/ReadingStatements.h"
#include "platform/odbc/SqliteText.h"
#include "platform/odbc/StorageClasses.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <sqlucode.h>

#include <algorithm>
#include <charconv>
#include <cstring>

// Text longer than this (in characters) or of no declared size is read value by value, but
// for SQLite's, which comes bound (LongValue below).
static constexpr uint64_t LongTextLimit = 4000;

TFetchKind FetchKindOf(TFieldType type)
{
    if (IsIntegerType(type) || type == ftBoolean)
        return TFetchKind::Int;
    if (IsFloatType(type))
        return TFetchKind::Float;
    if (type == ftTime)
        return TFetchKind::Time;
    if (IsDateTimeType(type))
        return TFetchKind::Stamp;
    if (IsBinaryType(type))
        return TFetchKind::Binary;
    return TFetchKind::Text;
}

// The bytes that hexadecimal digits spell, as SQLite's hex() writes them.
static std::string HexBytes(std::string_view digits)
{
    const auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes(digits.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(value(digits[2 * i]) << 4 | value(digits[2 * i + 1]));
    return bytes;
}

static uint64_t OverflowKey(size_t row, size_t column) { return (uint64_t(row) << 16) | column; }

// SQLite does not hold text to its declared length, and its driver cannot position on a row
// of a block: there a value that outgrows its buffer is read from a second run.
static bool DeclaredSizesHold(const TOdbcConnection& connection) { return connection.Traits().declaredSizesHold; }

// SQLite's driver holds each row as the UTF-8 text SQLite writes, and hands SQL_C_CHAR over
// unchanged: text read so spares a conversion to UTF-16 and back, numbers and date-times
// read so spare the driver's general conversions (see SqliteText.h).
static bool RowsArriveAsText(const TOdbcConnection& connection) { return connection.Traits().rowsArriveAsText; }

// Room for a number or date-time read as text; a longer text goes to the driver's conversion.
static constexpr size_t TextCell = 64;
// Room for a real's ",<quote()>" after a row's storage classes ("%!.20e" writes at most 28
// characters), for up to MostRealsBound of them.
static constexpr size_t RealTextRoom = 32;
static constexpr size_t MostRealsBound = 8;

// A value that no bounded buffer is sure to hold: a large object, or text or bytes of no
// declared size or a large one.
static bool LongValue(const TOdbcColumn& c)
{
    const TFetchKind kind = FetchKindOf(c.fieldType);
    const uint64_t size = c.shape.columnSize;
    return IsBlobType(c.fieldType) ||
           ((kind == TFetchKind::Text || kind == TFetchKind::Binary) && (size == 0 || size > LongTextLimit));
}

static SQLUINTEGER GetDataExtensions(const TOdbcConnection& connection)
{
    SQLUINTEGER extensions = 0;
    SQLGetInfo(connection.Handle(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    return extensions;
}

TOdbcBlockReader::TOdbcBlockReader(TOdbcStatement& stmt, const std::vector<TOdbcColumn>& columns, size_t blockRows,
                                   bool storageClasses)
    : stmt_(stmt), blockRows_(blockRows ? blockRows : 1)
{
    sqlite_ = RowsArriveAsText(stmt.Connection());
    positioned_ = DeclaredSizesHold(stmt.Connection());
    // Where no row can be positioned on, a long value comes from running the statement again:
    // only one that merely reads may run again; any other is read row by row.
    rowWise_ = !positioned_ &&
               (stmt.DirectSql().empty() || !OnlyReads(stmt.DirectSql(), stmt.Connection().Traits().lexis));
    bool asText = RowsArriveAsText(stmt.Connection());
    for (const TOdbcColumn& c : columns) {
        // SQLite's text of any declared size, memos too, reads into bound buffers like any
        // other of its texts: the rare longer one comes from the second run.
        if (LongValue(c) && !(asText && !rowWise_ && FetchKindOf(c.fieldType) == TFetchKind::Text))
            rowWise_ = true;
    }
    // Row by row, fixed-size values stay bound where the driver lets SQLGetData read
    // columns in any order; text and bytes always come through SQLGetData.
    SQLUINTEGER extensions = GetDataExtensions(stmt.Connection());
    bool bindFixed = !rowWise_ || (extensions & SQL_GD_ANY_COLUMN);
    // A form converted here only when the driver can still convert any other: by SQLGetData
    // on a bound column, or on the second run of a block's statement.
    bool fixedAsText = asText && (!rowWise_ || (extensions & SQL_GD_BOUND));
    classes_ = storageClasses && bindFixed;
    if (rowWise_)
        blockRows_ = 1;
    columns_.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& col = columns_[i];
        col.kind = FetchKindOf(columns[i].fieldType);
        uint64_t size = columns[i].shape.columnSize;
        col.utf8 = col.kind == TFetchKind::Text && asText;
        col.textBytes = col.kind == TFetchKind::Text && !col.utf8 &&
                        stmt.Connection().TextBytesAreUtf8(columns[i].shape.typeName);
        col.decimal = IsDecimalType(columns[i].fieldType);
        col.ownReals = CarriesItsReals(col.kind, col.decimal);
        switch (col.kind) {
        case TFetchKind::Int: col.cType = SQL_C_SBIGINT; col.elemSize = sizeof(SQLBIGINT); break;
        case TFetchKind::Float: col.cType = SQL_C_DOUBLE; col.elemSize = sizeof(double); break;
        case TFetchKind::Stamp: col.cType = SQL_C_TYPE_TIMESTAMP; col.elemSize = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case TFetchKind::Time: col.cType = SQL_C_TYPE_TIME; col.elemSize = sizeof(SQL_TIME_STRUCT); break;
        case TFetchKind::Text:
            if (col.utf8) {
                // Declared sizes bind nothing in SQLite: room for the usual short texts, up to
                // four bytes a character, and a second read for the rare longer one.
                col.cType = SQL_C_CHAR;
                col.elemSize = (LongValue(columns[i]) ? 255 : std::clamp<uint64_t>(size, 255, LongTextLimit)) * 4 + 1;
                break;
            }
            if (col.textBytes) {
                // The server's UTF-8 bytes, up to four a character: a driver's UTF-16 may end
                // a text at a NUL.
                col.cType = SQL_C_BINARY;
                col.elemSize = std::min<uint64_t>(size ? size : 255, LongTextLimit) * 4;
                break;
            }
            col.cType = SQL_C_WCHAR;
            // Decimals need room for sign, point and a leading zero beyond their precision.
            col.elemSize = (std::min<uint64_t>(size ? size : 255, LongTextLimit) + 4) * sizeof(SQLWCHAR);
            break;
        case TFetchKind::Binary:
            col.cType = SQL_C_BINARY;
            col.elemSize = std::min<uint64_t>(size ? size : 255, LongTextLimit) + 1;
            break;
        }
        // A column-wise array of a fixed-size C type steps by that type's own size, whatever
        // length is bound (SQL_TIME_STRUCT is 6 bytes); only text and bytes step by the
        // bound length, which is rounded up to keep each row's cell aligned.
        if (col.kind == TFetchKind::Text || col.kind == TFetchKind::Binary)
            col.elemSize = (col.elemSize + 7) & ~size_t(7);
        col.indicators.assign(blockRows_, 0);
        col.buffer.assign(col.elemSize * blockRows_, 0);
        col.bound = !rowWise_ || (bindFixed && col.kind != TFetchKind::Text && col.kind != TFetchKind::Binary);
        const bool dateTime = col.kind == TFetchKind::Stamp || col.kind == TFetchKind::Time;
        // A server's date or time comes as its text: its C structures hold neither
        // infinities, BC dates, zero dates nor times beyond a day, and a time's fraction
        // fails SQL_C_TYPE_TIME whole ("Fractional truncation").
        // With storage classes every fixed kind comes as text, by SQLGetData where the
        // driver cannot convert a bound column again.
        col.viaText = (sqlite_ ? ((fixedAsText && col.bound) || (classes_ && rowWise_)) &&
                                     (col.kind == TFetchKind::Int || col.kind == TFetchKind::Float ||
                                      col.kind == TFetchKind::Stamp || (classes_ && col.kind == TFetchKind::Time))
                               : dateTime);
        if (col.viaText && sqlite_ && rowWise_ && !fixedAsText)
            col.bound = false;
        col.spellsClass = classes_ && col.viaText && SpellsItsClass(col.kind);
        if (col.viaText && dateTime) {
            // The cell holds the whole structure, the fraction too, for times as well.
            col.cType = SQL_C_TYPE_TIMESTAMP;
            col.elemSize = sizeof(SQL_TIMESTAMP_STRUCT);
            col.buffer.assign(col.elemSize * blockRows_, 0);
        }
        col.held.assign(blockRows_, THeld::No);
        if (col.viaText) {
            col.texts.assign(TextCell * blockRows_, 0);
            col.textIndicators.assign(blockRows_, 0);
        }
        if (!col.bound)
            continue;
        SQLRETURN rc;
        if (col.viaText) {
            rc = SQLBindCol(stmt_.Handle(), SQLUSMALLINT(i + 1), SQL_C_CHAR, col.texts.data(), SQLLEN(TextCell),
                            col.textIndicators.data());
        } else {
            rc = SQLBindCol(stmt_.Handle(), SQLUSMALLINT(i + 1), col.cType, col.buffer.data(), SQLLEN(col.elemSize),
                            col.indicators.data());
        }
        stmt_.Check(rc, "Cannot bind a result column");
    }
    if (classes_) {
        // One letter per column and row ("i", "r", "t", "b", "n"), after the columns, and room
        // for the digits of a few reals in columns that come as they are; a row with more is
        // read again whole.
        const auto asTheyAre =
            size_t(std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return !c.ownReals; }));
        classWidth_ = columns.size() + 1 + RealTextRoom * std::min(asTheyAre, MostRealsBound);
        classTexts_.assign(classWidth_ * blockRows_, 0);
        classIndicators_.assign(blockRows_, 0);
        stmt_.Check(SQLBindCol(stmt_.Handle(), SQLUSMALLINT(columns.size() + 1), SQL_C_CHAR, classTexts_.data(),
                               SQLLEN(classWidth_), classIndicators_.data()),
                    "Cannot bind a result column");
    }
    // A value read when asked for must not make the driver go back in the row: only the
    // long values after which no other value of the row is read by SQLGetData wait.
    for (size_t i = columns_.size(); rowWise_ && i-- > 0;) {
        Column& col = columns_[i];
        if (col.bound && !col.viaText)
            continue;
        if (col.viaText || (col.kind != TFetchKind::Text && col.kind != TFetchKind::Binary))
            break;
        col.deferred = true;
    }
    rowStatus_.assign(blockRows_, 0);
    SQLHSTMT h = stmt_.Handle();
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    stmt_.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(blockRows_)), 0),
                "Cannot set the block size");
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, rowStatus_.data(), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0);
}

TOdbcBlockReader::~TOdbcBlockReader()
{
    SQLHSTMT h = stmt_.Handle();
    SQLFreeStmt(h, SQL_UNBIND);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
}

size_t TOdbcBlockReader::Fetch()
{
    if (!overflow_.empty())
        overflow_.clear();
    fetched_ = 0;
    // A statement run beside the result between two blocks may have cut it on the server:
    // the rows so far must not then stand for the whole result.
    stmt_.CheckResultWhole();
    SQLRETURN rc = SQLFetch(stmt_.Handle());
    if (rc == SQL_NO_DATA)
        return 0;
    stmt_.Check(rc, "Cannot fetch rows");
    size_t rows = rowWise_ ? 1 : size_t(fetched_);
    blockStart_ = nextRow_;
    nextRow_ += rows;
    if (rowWise_) {
        FetchLongRow();
        return 1;
    }
    for (size_t r = 0; r < rows; ++r) {
        if (rowStatus_[r] == SQL_ROW_ERROR)
            stmt_.Raise("Cannot fetch a row");
    }
    // Row by row, so that a second run of the statement only ever steps forward.
    const bool truncated = rc == SQL_SUCCESS_WITH_INFO;
    for (size_t r = 0; r < rows; ++r) {
        if (classes_)
            ApplyStorageClasses(r);
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& col = columns_[c];
            if (col.viaText) {
                ConvertText(r, c);
                continue;
            }
            if (!truncated || (col.kind != TFetchKind::Text && col.kind != TFetchKind::Binary))
                continue;
            size_t room = col.elemSize - (col.kind == TFetchKind::Binary || col.textBytes ? 0
                                          : col.utf8                                        ? 1
                                                                                            : sizeof(SQLWCHAR));
            SQLLEN ind = col.indicators[r];
            if ((ind == SQL_NO_TOTAL || (ind >= 0 && size_t(ind) > room)) && !overflow_.contains(OverflowKey(r, c)))
                ReadOverflow(r, c);
        }
    }
    return rows;
}

const TOdbcStatement& TOdbcBlockReader::RowAgain(size_t row)
{
    if (positioned_) {
        stmt_.Check(SQLSetPos(stmt_.Handle(), SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
                    "Cannot position on a row to read a long value");
        return stmt_;
    }
    uint64_t target = blockStart_ + row;
    if (!again_ || againNext_ > target + 1) {
        again_ = std::make_unique<TOdbcStatement>(stmt_.Connection());
        again_->ExecDirect(stmt_.DirectSql());
        againNext_ = 0;
    }
    while (againNext_ <= target) {
        SQLRETURN rc = SQLFetch(again_->Handle());
        if (rc == SQL_NO_DATA)
            throw EOdbcError("The rows changed while a long value was read again", "HY000", 0);
        again_->Check(rc, "Cannot read a long value again");
        ++againNext_;
    }
    return *again_;
}

void TOdbcBlockReader::ReadOverflow(size_t row, size_t column)
{
    const TOdbcStatement& source = RowAgain(row);
    const Column& col = columns_[column];
    std::string& out = overflow_[OverflowKey(row, column)];
    if (col.utf8) {
        OdbcGetNarrow(source, int(column + 1), out);
    } else if (col.textBytes) {
        OdbcGetTextBytes(source, int(column + 1), out);
    } else if (col.kind == TFetchKind::Text) {
        OdbcGetWideAsUtf8(source, int(column + 1), out);
    } else {
        OdbcGetBinary(source, int(column + 1), out);
    }
    // A second run must have met the same row: the bound part is where the value begins.
    if (!positioned_ && std::string_view(out).substr(0, col.elemSize - 1) !=
                            std::string_view(Cell(row, column), std::min(out.size(), col.elemSize - 1)))
        throw EOdbcError("The rows changed while a long value was read again", "HY000", 0);
}

void TOdbcBlockReader::FetchLongRow()
{
    if (classes_)
        ApplyStorageClasses(0);
    for (size_t c = 0; c < columns_.size(); ++c) {
        Column& col = columns_[c];
        if (col.viaText && !col.bound) {
            stmt_.Check(SQLGetData(stmt_.Handle(), SQLUSMALLINT(c + 1), SQL_C_CHAR, col.texts.data(), SQLLEN(TextCell),
                                   &col.textIndicators[0]),
                        "Cannot read a column value");
        }
        if (col.viaText)
            ConvertText(0, c);
        if (col.bound || col.viaText)
            continue;
        auto number = SQLUSMALLINT(c + 1);
        if (col.kind == TFetchKind::Text || col.kind == TFetchKind::Binary) {
            // A text with a NUL came whole with the row's classes.
            if (const auto it = overflow_.find(OverflowKey(0, c)); it != overflow_.end()) {
                col.indicators[0] = SQLLEN(it->second.size());
                continue;
            }
            col.pending = true;
            if (!col.deferred)
                Settle(c);
            continue;
        }
        stmt_.Check(SQLGetData(stmt_.Handle(), number, col.cType, col.buffer.data(), SQLLEN(col.elemSize),
                               &col.indicators[0]),
                    "Cannot read a column value");
    }
}

void TOdbcBlockReader::Settle(size_t column) const
{
    const Column& col = columns_[column];
    if (!col.pending)
        return;
    col.pending = false;
    const int number = int(column + 1);
    const bool present = col.utf8                         ? OdbcGetNarrow(stmt_, number, col.whole)
                         : col.textBytes                ? OdbcGetTextBytes(stmt_, number, col.whole)
                         : col.kind == TFetchKind::Text ? OdbcGetWideAsUtf8(stmt_, number, col.whole)
                                                        : OdbcGetBinary(stmt_, number, col.whole);
    // The indicators of a row read row by row are the reader's own, written as values arrive.
    col.indicators[0] = present ? SQLLEN(col.whole.size()) : SQL_NULL_DATA;
}

bool TOdbcBlockReader::ReadInto(size_t column, TPieceSink& sink)
{
    Column& col = columns_[column];
    col.pending = false;
    col.whole.clear();
    const int number = int(column + 1);
    const SQLSMALLINT cType = col.utf8 ? SQL_C_CHAR : col.kind == TFetchKind::Text ? SQL_C_WCHAR : SQL_C_BINARY;
    const bool present = col.textBytes ? OdbcReadTextBytes(stmt_, number, sink)
                                       : OdbcReadPieces(stmt_, number, cType, sink);
    col.indicators[0] = present ? 0 : SQL_NULL_DATA;
    return present;
}

std::string_view TOdbcBlockReader::CellText(size_t row, size_t column) const
{
    const Column& col = columns_[column];
    SQLLEN textIndicator = col.textIndicators[row];
    bool whole = textIndicator >= 0 && size_t(textIndicator) < TextCell;
    return {col.texts.data() + row * TextCell, whole ? size_t(textIndicator) : 0};
}

void TOdbcBlockReader::ApplyStorageClasses(size_t row)
{
    const size_t count = columns_.size();
    // No letters: every value has its column's usual class, or is NULL, which reads alike
    // whatever its letter.
    const SQLLEN indicator = classIndicators_[row];
    const bool usual = indicator == SQL_NULL_DATA;
    std::string_view classes;
    if (indicator == SQL_NO_TOTAL || (indicator >= 0 && size_t(indicator) >= classWidth_)) {
        OdbcGetNarrow(rowWise_ ? stmt_ : RowAgain(row), int(count + 1), classesWhole_);
        classes = classesWhole_;
    } else if (indicator > 0) {
        classes = {classTexts_.data() + row * classWidth_, size_t(indicator)};
    }
    // After the letters, ",<digits>" for each real of a column that comes as it is, and
    // ",<hex>" for each of its texts that holds a NUL.
    std::string_view tails = classes.size() > count ? classes.substr(count) : std::string_view();
    const auto nextTail = [&] {
        if (tails.empty() || tails[0] != ',')
            throw EOdbcError("A value of the result came without its digits", "HY000", 0);
        const size_t end = std::min(tails.find(',', 1), tails.size());
        const std::string_view tail = tails.substr(1, end - 1);
        tails.remove_prefix(end);
        return tail;
    };
    for (size_t c = 0; c < count; ++c) {
        Column& col = columns_[c];
        if (col.spellsClass)
            continue;
        const char letter = usual ? UsualClass(col.kind, col.decimal).letter : c < classes.size() ? classes[c] : 'n';
        const bool nulText = letter == NulTextLetter;
        const char k = nulText ? char(THeld::Text) : letter;
        bool fits = false;
        switch (col.kind) {
        case TFetchKind::Int: fits = k == 'i'; break;
        case TFetchKind::Float: fits = k == 'i' || k == 'r'; break;
        case TFetchKind::Stamp:
        case TFetchKind::Time: fits = false; break;  // SQLite has no date type: its text is the value
        case TFetchKind::Text: fits = col.decimal ? k == 'i' || k == 'r' : k == 't'; break;
        case TFetchKind::Binary: fits = k == 'b'; break;
        }
        col.held[row] = fits || k == 'n' ? THeld::No : THeld(k);
        if (nulText) {
            overflow_[OverflowKey(row, c)] = HexBytes(nextTail());
            continue;
        }
        if (col.held[row] == THeld::Real && !col.ownReals) {
            overflow_[OverflowKey(row, c)] = nextTail();
            continue;
        }
        if (col.held[row] == THeld::No || !col.viaText)
            continue;
        SQLLEN textIndicator = col.textIndicators[row];
        if (textIndicator == SQL_NO_TOTAL || (textIndicator >= 0 && size_t(textIndicator) >= TextCell)) {
            const TOdbcStatement& source = rowWise_ ? stmt_ : RowAgain(row);
            OdbcGetNarrow(source, int(c + 1), overflow_[OverflowKey(row, c)]);
        }
    }
}

void TOdbcBlockReader::ConvertServerText(size_t row, size_t column)
{
    Column& col = columns_[column];
    SQL_TIMESTAMP_STRUCT v{};
    const std::string_view text = CellText(row, column);
    bool plain = !text.empty() && ParsePlainDateTime(text, col.kind == TFetchKind::Time, v);
    if (!plain && !text.empty()) {
        // The date and time before a zone still show in the grid; the text is the value.
        size_t zone = text.find_first_of("+-", col.kind == TFetchKind::Time ? 0 : 10);
        if (zone != std::string_view::npos)
            ParsePlainDateTime(text.substr(0, zone), col.kind == TFetchKind::Time, v);
    }
    col.held[row] = plain ? THeld::No : THeld::Spelled;
    std::memcpy(col.buffer.data() + row * col.elemSize, &v, sizeof v);
    col.indicators[row] = SQLLEN(sizeof v);
}

bool TOdbcBlockReader::ReadQuoted(size_t row, size_t column)
{
    Column& col = columns_[column];
    col.held[row] = THeld::No;
    std::string_view text = CellText(row, column);
    const SQLLEN textIndicator = col.textIndicators[row];
    if (textIndicator == SQL_NO_TOTAL || size_t(textIndicator) >= TextCell) {
        // Text or bytes longer than the cell: read whole, or, where SQLGetData read the cell's
        // part already, the rest after it.
        std::string& whole = overflow_[OverflowKey(row, column)];
        std::string rest;
        if (rowWise_ && !col.bound) {
            OdbcGetNarrow(stmt_, int(column + 1), rest);
            whole.assign(col.texts.data() + row * TextCell, TextCell - 1).append(rest);
        } else {
            OdbcGetNarrow(rowWise_ ? stmt_ : RowAgain(row), int(column + 1), whole);
        }
        text = whole;
    }
    if (text == "NULL") {
        col.indicators[row] = SQL_NULL_DATA;
        return true;
    }
    if (uint64_t bits = 0; text.size() == 17 && text[0] == RealBitsMark &&
                       std::from_chars(text.data() + 1, text.data() + 17, bits, 16).ptr == text.data() + 17) {
        std::memcpy(col.buffer.data() + row * col.elemSize, &bits, sizeof bits);
        col.indicators[row] = SQLLEN(col.elemSize);
        return true;
    }
    if (text.size() >= 3 && text[0] == NulTextMark && text[1] == '\'') {
        col.held[row] = THeld::Text;
        overflow_[OverflowKey(row, column)] = HexBytes(text.substr(2, text.size() - 3));
        std::memset(col.buffer.data() + row * col.elemSize, 0, col.elemSize);
        col.indicators[row] = SQLLEN(col.elemSize);
        return true;
    }
    const bool bytes = text.starts_with("X'");
    if (!bytes && !text.starts_with('\''))
        return false;
    // 'text' with its quotes doubled, or X'digits'; what Held hands over.
    col.held[row] = bytes ? THeld::Blob : THeld::Text;
    std::string value;
    text = text.substr(bytes ? 2 : 1, text.size() - (bytes ? 3 : 2));
    for (size_t i = 0; i < text.size(); ++i) {
        value += text[i];
        if (text[i] == '\'' && !bytes)
            ++i;
    }
    overflow_[OverflowKey(row, column)] = std::move(value);
    std::memset(col.buffer.data() + row * col.elemSize, 0, col.elemSize);
    col.indicators[row] = SQLLEN(col.elemSize);
    return true;
}

void TOdbcBlockReader::ConvertText(size_t row, size_t column)
{
    Column& col = columns_[column];
    SQLLEN& indicator = col.indicators[row];
    SQLLEN textIndicator = col.textIndicators[row];
    if (textIndicator == SQL_NULL_DATA) {
        indicator = SQL_NULL_DATA;
        return;
    }
    if (!sqlite_) {
        ConvertServerText(row, column);
        return;
    }
    if (col.spellsClass && ReadQuoted(row, column))
        return;
    std::string_view text = CellText(row, column);
    bool converted = false;
    char* cell = col.buffer.data() + row * col.elemSize;
    if (classes_ && col.held[row] != THeld::No) {
        // The value is what SQLite holds; a date column's text still shows as a date where
        // it reads as one (only a date column's cell holds a date), unless it came apart
        // (a NUL in it: the cell holds its start only).
        SQL_TIMESTAMP_STRUCT v{};
        const bool dateColumn = col.kind == TFetchKind::Stamp || col.kind == TFetchKind::Time;
        if (dateColumn && col.held[row] == THeld::Text && !overflow_.contains(OverflowKey(row, column)) &&
            ParsePlainDateTime(text, col.kind == TFetchKind::Time, v))
            std::memcpy(cell, &v, sizeof v);
        else
            std::memset(cell, 0, col.elemSize);
        indicator = SQLLEN(col.elemSize);
        return;
    }
    if (col.kind == TFetchKind::Int) {
        int64_t v;
        if ((converted = ParseSqliteInt(text, v)))
            std::memcpy(cell, &v, sizeof v);
    } else if (col.kind == TFetchKind::Float) {
        double v;
        if ((converted = ParseSqliteReal(text, v)))
            std::memcpy(cell, &v, sizeof v);
    } else {
        SQL_TIMESTAMP_STRUCT v;
        // The fraction too: the driver's own conversion keeps milliseconds only.
        if ((converted = ParsePlainDateTime(text, col.kind == TFetchKind::Time, v)))
            std::memcpy(cell, &v, sizeof v);
    }
    if (converted) {
        indicator = SQLLEN(col.elemSize);
        return;
    }
    const TOdbcStatement& source = rowWise_ ? stmt_ : RowAgain(row);
    source.Check(SQLGetData(source.Handle(), SQLUSMALLINT(column + 1), col.cType, cell, SQLLEN(col.elemSize),
                            &indicator),
                 "Cannot read a column value");
}

int64_t TOdbcBlockReader::Int(size_t row, size_t column) const
{
    int64_t v;
    std::memcpy(&v, Cell(row, column), sizeof v);
    return v;
}

double TOdbcBlockReader::Float(size_t row, size_t column) const
{
    double v;
    std::memcpy(&v, Cell(row, column), sizeof v);
    return v;
}

SQL_TIMESTAMP_STRUCT TOdbcBlockReader::Stamp(size_t row, size_t column) const
{
    SQL_TIMESTAMP_STRUCT ts{};
    if (columns_[column].kind == TFetchKind::Time && !columns_[column].viaText) {
        SQL_TIME_STRUCT t;
        std::memcpy(&t, Cell(row, column), sizeof t);
        ts.hour = t.hour;
        ts.minute = t.minute;
        ts.second = t.second;
    } else {
        std::memcpy(&ts, Cell(row, column), sizeof ts);
    }
    return ts;
}

THeld TOdbcBlockReader::Held(size_t row, size_t column, std::string_view& text) const
{
    const Column& col = columns_[column];
    const THeld held = col.held[row];
    if (held == THeld::No || IsNull(row, column))
        return THeld::No;
    if (col.kind == TFetchKind::Text) {
        text = Text(row, column);
    } else if (col.kind == TFetchKind::Binary) {
        text = Bytes(row, column);
        // Text and integers come to a byte column as the hexadecimal digits of their text.
        if (held == THeld::Text || held == THeld::Integer) {
            utf8_ = HexBytes(text);
            text = utf8_;
        }
    } else if (auto it = overflow_.find(OverflowKey(row, column)); it != overflow_.end()) {
        text = it->second;
    } else {
        text = CellText(row, column);
    }
    // Bytes in a column that comes as it is arrive as the driver writes them, X'..'.
    if (held == THeld::Blob && !col.ownReals && text.size() >= 3 && text.starts_with("X'") && text.ends_with('\''))
        text = text.substr(2, text.size() - 3);
    return held;
}

const std::string* TOdbcBlockReader::Whole(size_t row, size_t column) const
{
    const Column& col = columns_[column];
    if (!overflow_.empty())
        if (auto it = overflow_.find(OverflowKey(row, column)); it != overflow_.end())
            return &it->second;
    if (!col.bound) {
        Settle(column);
        return &col.whole;
    }
    return nullptr;
}

std::string_view TOdbcBlockReader::Text(size_t row, size_t column) const
{
    if (const std::string* whole = Whole(row, column))
        return *whole;
    SQLLEN ind = Indicator(row, column);
    if (columns_[column].textBytes)
        return {Cell(row, column), ind > 0 ? std::min(size_t(ind), columns_[column].elemSize) : 0};
    if (columns_[column].utf8)
        return {Cell(row, column), ind > 0 ? std::min(size_t(ind), columns_[column].elemSize - 1) : 0};
    size_t chars = ind > 0 ? size_t(ind) / sizeof(SQLWCHAR) : 0;
    utf8_.clear();
    AppendWideAsUtf8(utf8_, {reinterpret_cast<const char16_t*>(Cell(row, column)), chars});
    return utf8_;
}

std::string_view TOdbcBlockReader::Bytes(size_t row, size_t column) const
{
    if (const std::string* whole = Whole(row, column))
        return *whole;
    SQLLEN ind = Indicator(row, column);
    return {Cell(row, column), ind > 0 ? size_t(ind) : 0};
}
