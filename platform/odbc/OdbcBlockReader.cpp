#include "platform/odbc/OdbcBlockReader.h"

#include <sqlucode.h>

#include <cstring>

// Text longer than this (in characters) or of no declared size is read value by value.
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

static uint64_t OverflowKey(size_t row, size_t column) { return (uint64_t(row) << 16) | column; }

// SQLite does not hold text to its declared length, so no bound buffer is ever safe there.
static bool DeclaredSizesHold(const TOdbcConnection& connection) { return connection.DbmsName() != "SQLite"; }

static bool GetDataAnyColumn(const TOdbcConnection& connection)
{
    SQLUINTEGER extensions = 0;
    SQLGetInfo(connection.Handle(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    return (extensions & SQL_GD_ANY_COLUMN) != 0;
}

TOdbcBlockReader::TOdbcBlockReader(TOdbcStatement& stmt, const std::vector<TOdbcColumn>& columns, size_t blockRows)
    : stmt_(stmt), blockRows_(blockRows ? blockRows : 1)
{
    rowWise_ = !DeclaredSizesHold(stmt.Connection());
    for (const TOdbcColumn& c : columns) {
        TFieldType type = c.fieldType;
        uint64_t size = c.shape.columnSize;
        if (IsBlobType(type) || ((FetchKindOf(type) == TFetchKind::Text || FetchKindOf(type) == TFetchKind::Binary) &&
                                 (size == 0 || size > LongTextLimit)))
            rowWise_ = true;
    }
    // Row by row, fixed-size values stay bound where the driver lets SQLGetData read
    // columns in any order; text and bytes always come through SQLGetData.
    bool bindFixed = !rowWise_ || GetDataAnyColumn(stmt.Connection());
    if (rowWise_)
        blockRows_ = 1;
    columns_.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& col = columns_[i];
        col.kind = FetchKindOf(columns[i].fieldType);
        uint64_t size = columns[i].shape.columnSize;
        switch (col.kind) {
        case TFetchKind::Int: col.cType = SQL_C_SBIGINT; col.elemSize = sizeof(SQLBIGINT); break;
        case TFetchKind::Float: col.cType = SQL_C_DOUBLE; col.elemSize = sizeof(double); break;
        case TFetchKind::Stamp: col.cType = SQL_C_TYPE_TIMESTAMP; col.elemSize = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case TFetchKind::Time: col.cType = SQL_C_TYPE_TIME; col.elemSize = sizeof(SQL_TIME_STRUCT); break;
        case TFetchKind::Text:
            col.cType = SQL_C_WCHAR;
            // Decimals need room for sign, point and a leading zero beyond their precision.
            col.elemSize = (std::min<uint64_t>(size ? size : 255, LongTextLimit) + 4) * sizeof(SQLWCHAR);
            break;
        case TFetchKind::Binary:
            col.cType = SQL_C_BINARY;
            col.elemSize = std::min<uint64_t>(size ? size : 255, LongTextLimit) + 1;
            break;
        }
        col.elemSize = (col.elemSize + 7) & ~size_t(7);
        col.indicators.assign(blockRows_, 0);
        col.buffer.assign(col.elemSize * blockRows_, 0);
        col.bound = !rowWise_ || (bindFixed && col.kind != TFetchKind::Text && col.kind != TFetchKind::Binary);
        if (!col.bound)
            continue;
        stmt_.Check(SQLBindCol(stmt_.Handle(), SQLUSMALLINT(i + 1), col.cType, col.buffer.data(),
                               SQLLEN(col.elemSize), col.indicators.data()),
                    "Cannot bind a result column");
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
    SQLRETURN rc = SQLFetch(stmt_.Handle());
    if (rc == SQL_NO_DATA)
        return 0;
    stmt_.Check(rc, "Cannot fetch rows");
    size_t rows = rowWise_ ? 1 : size_t(fetched_);
    if (rowWise_) {
        FetchLongRow();
        return 1;
    }
    for (size_t r = 0; r < rows; ++r) {
        if (rowStatus_[r] == SQL_ROW_ERROR)
            stmt_.Raise("Cannot fetch a row");
    }
    if (rc == SQL_SUCCESS_WITH_INFO) {
        // Some bounded value was longer than its column said: read those again whole.
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& col = columns_[c];
            if (col.kind != TFetchKind::Text && col.kind != TFetchKind::Binary)
                continue;
            size_t room = col.kind == TFetchKind::Text ? col.elemSize - sizeof(SQLWCHAR) : col.elemSize;
            for (size_t r = 0; r < rows; ++r) {
                SQLLEN ind = col.indicators[r];
                if (ind == SQL_NO_TOTAL || (ind >= 0 && size_t(ind) > room))
                    ReadOverflow(r, c);
            }
        }
    }
    return rows;
}

void TOdbcBlockReader::ReadOverflow(size_t row, size_t column)
{
    stmt_.Check(SQLSetPos(stmt_.Handle(), SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
                "Cannot position on a row to read a long value");
    std::string& out = overflow_[OverflowKey(row, column)];
    if (columns_[column].kind == TFetchKind::Text) {
        std::u16string wide;
        OdbcGetWide(stmt_, int(column + 1), wide);
        out.assign(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
    } else {
        OdbcGetBinary(stmt_, int(column + 1), out);
    }
}

void TOdbcBlockReader::FetchLongRow()
{
    for (size_t c = 0; c < columns_.size(); ++c) {
        Column& col = columns_[c];
        if (col.bound)
            continue;
        auto number = SQLUSMALLINT(c + 1);
        if (col.kind == TFetchKind::Text || col.kind == TFetchKind::Binary) {
            std::string& out = col.whole;
            bool present;
            if (col.kind == TFetchKind::Text) {
                present = OdbcGetWide(stmt_, int(number), wide_);
                out.assign(reinterpret_cast<const char*>(wide_.data()), wide_.size() * sizeof(char16_t));
            } else {
                present = OdbcGetBinary(stmt_, int(number), out);
            }
            col.indicators[0] = present ? SQLLEN(out.size()) : SQL_NULL_DATA;
            continue;
        }
        stmt_.Check(SQLGetData(stmt_.Handle(), number, col.cType, col.buffer.data(), SQLLEN(col.elemSize),
                               &col.indicators[0]),
                    "Cannot read a column value");
    }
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
    if (columns_[column].kind == TFetchKind::Time) {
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

const std::string* TOdbcBlockReader::Whole(size_t row, size_t column) const
{
    const Column& col = columns_[column];
    if (!col.bound)
        return &col.whole;
    if (overflow_.empty())
        return nullptr;
    auto it = overflow_.find(OverflowKey(row, column));
    return it == overflow_.end() ? nullptr : &it->second;
}

std::u16string_view TOdbcBlockReader::Text(size_t row, size_t column) const
{
    if (const std::string* whole = Whole(row, column))
        return {reinterpret_cast<const char16_t*>(whole->data()), whole->size() / sizeof(char16_t)};
    SQLLEN ind = Indicator(row, column);
    size_t chars = ind > 0 ? size_t(ind) / sizeof(SQLWCHAR) : 0;
    return {reinterpret_cast<const char16_t*>(Cell(row, column)), chars};
}

std::string_view TOdbcBlockReader::Bytes(size_t row, size_t column) const
{
    if (const std::string* whole = Whole(row, column))
        return *whole;
    SQLLEN ind = Indicator(row, column);
    return {Cell(row, column), ind > 0 ? size_t(ind) : 0};
}
