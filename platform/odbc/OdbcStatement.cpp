#include "platform/odbc/OdbcStatement.h"

#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <sqlucode.h>

#include <algorithm>
#include <cctype>

TOdbcParam TOdbcParam::OfNull(int sqlType) { return {.sqlType = sqlType}; }
TOdbcParam TOdbcParam::OfInt(int64_t v, int sqlType) { return {.kind = Int, .intValue = v, .sqlType = sqlType}; }
TOdbcParam TOdbcParam::OfFloat(double v, int sqlType) { return {.kind = Float, .floatValue = v, .sqlType = sqlType}; }
TOdbcParam TOdbcParam::OfText(std::u16string v, int sqlType)
{
    return {.kind = Text, .text = std::move(v), .sqlType = sqlType};
}
TOdbcParam TOdbcParam::OfStamp(const SQL_TIMESTAMP_STRUCT& v, int sqlType)
{
    return {.kind = Stamp, .stamp = v, .sqlType = sqlType};
}
TOdbcParam TOdbcParam::OfBinary(std::string v, int sqlType)
{
    return {.kind = Binary, .bytes = std::move(v), .sqlType = sqlType};
}

TOdbcStatement::TOdbcStatement(TOdbcConnection& connection) : connection_(connection)
{
    if (!connection.Connected())
        throw EOdbcError("Connection is not open", "08003", 0);
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &stmt_))) {
        try {
            RaiseOdbcError(SQL_HANDLE_DBC, connection.Handle(), "Cannot allocate a statement", connection.Secrets());
        } catch (EOdbcError& e) {
            connection.NoteLost(e);
            throw;
        }
    }
}

TOdbcStatement::~TOdbcStatement()
{
    connection_.ResultClosed(*this);
    if (stmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void TOdbcStatement::Raise(const char* context) const
{
    try {
        RaiseOdbcError(SQL_HANDLE_STMT, stmt_, context, connection_.Secrets());
    } catch (EOdbcError& e) {
        connection_.NoteLost(e);
        throw;
    }
}

void TOdbcStatement::Check(SQLRETURN rc, const char* context) const
{
    if (!OdbcOk(rc) && rc != SQL_NO_DATA)
        Raise(context);
}

void TOdbcStatement::RaiseFailure(const char* context)
{
    try {
        Raise(context);
    } catch (...) {
        connection_.NoteFailure(*this);
        throw;
    }
}

void TOdbcStatement::ResultOpened()
{
    SQLSMALLINT columns = 0;
    if (!rewritten_ && OdbcOk(SQLNumResultCols(stmt_, &columns)) && columns > 0)
        connection_.ResultOpened(*this);
}

void TOdbcStatement::CheckResultWhole() const
{
    if (connection_.ResultCut(*this))
        throw EOdbcError("The rest of the result is lost: a statement that failed beside it ended its cursor on the "
                         "server",
                         "24000", 0);
}

void TOdbcStatement::SetQueryTimeout(int seconds)
{
    SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds < 0 ? 0 : seconds)), 0);
}

// The statement in the form the driver takes, made once and released as soon as the call
// returns. SQLite's driver takes UTF-8 through the narrow calls (its wide calls lose every
// character above U+00FF); ASCII text is UTF-8 already and goes as it stands, so a statement
// of many megabytes is not copied on our side. The other drivers have wide entries, and
// unixODBC, on a connection made through the wide calls, would turn a narrow call into a
// UTF-16 copy of its own for them: they get UTF-16 from us instead, converted once.
template <typename Call>
SQLRETURN TOdbcStatement::SubmitText(std::string_view sql, Call call) const
{
    if (!connection_.NarrowUtf8Text()) {
        std::u16string wide = AnsiToWide(sql);
        return call(reinterpret_cast<SQLWCHAR*>(wide.data()), SQLINTEGER(wide.size()));
    }
    if (IsAscii(sql))
        return call(reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())), SQLINTEGER(sql.size()));
    std::string utf8 = AnsiToUtf8(sql);
    return call(reinterpret_cast<SQLCHAR*>(utf8.data()), SQLINTEGER(utf8.size()));
}

namespace {

SQLRETURN SQLPrepareAny(SQLHSTMT stmt, SQLCHAR* text, SQLINTEGER length) { return SQLPrepare(stmt, text, length); }
SQLRETURN SQLPrepareAny(SQLHSTMT stmt, SQLWCHAR* text, SQLINTEGER length) { return SQLPrepareW(stmt, text, length); }
SQLRETURN SQLExecDirectAny(SQLHSTMT stmt, SQLCHAR* text, SQLINTEGER length) { return SQLExecDirect(stmt, text, length); }
SQLRETURN SQLExecDirectAny(SQLHSTMT stmt, SQLWCHAR* text, SQLINTEGER length)
{
    return SQLExecDirectW(stmt, text, length);
}

}  // namespace

// Whether the statement's first word, after blanks and comments, is WITH.
static bool BeginsWithWith(std::string_view sql)
{
    size_t i = 0;
    for (;;) {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
            ++i;
        if (sql.substr(i, 2) == "--") {
            i = sql.find('\n', i);
            if (i == std::string_view::npos)
                return false;
        } else if (sql.substr(i, 2) == "/*") {
            i = sql.find("*/", i + 2);
            if (i == std::string_view::npos)
                return false;
            i += 2;
        } else {
            break;
        }
    }
    if (sql.size() - i < 4 || !SameText(sql.substr(i, 4), "with"))
        return false;
    return i + 4 == sql.size() || !(std::isalnum(static_cast<unsigned char>(sql[i + 4])) || sql[i + 4] == '_');
}

// SQLite's driver takes every statement that begins with WITH for a query and runs a query
// only as its rows are fetched; a WITH ... INSERT, UPDATE or DELETE has no rows, so it was
// never run and nothing said so. Such a statement returns a row per row it touches instead,
// and is read to its end as it executes. Empty when the statement runs as it stands.
std::optional<AnsiString> TOdbcStatement::RunnableText(std::string_view sql)
{
    rewritten_ = false;
    rewrittenRows_ = 0;
    const bool with = BeginsWithWith(sql);
    connection_.AllowCursorFetch(!with);
    if (!connection_.Traits().withRunsOnFetch || !with)
        return std::nullopt;
    // Prepared first as it stands: a statement with columns of its own is left to its caller.
    SQLHSTMT probe = nullptr;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, connection_.Handle(), &probe)))
        return std::nullopt;
    SQLSMALLINT columns = -1;
    if (OdbcOk(SubmitText(sql, [&](auto text, SQLINTEGER length) { return SQLPrepareAny(probe, text, length); })))
        SQLNumResultCols(probe, &columns);
    SQLFreeHandle(SQL_HANDLE_STMT, probe);
    if (columns != 0)
        return std::nullopt;
    size_t end = sql.find_last_not_of(" \t\r\n;");
    rewritten_ = true;
    // On a line of its own, so that a closing line comment cannot swallow it.
    return AnsiString(sql.substr(0, end == std::string_view::npos ? 0 : end + 1)) + "\nreturning 1";
}

void TOdbcStatement::FinishRewritten()
{
    if (!rewritten_)
        return;
    while (FetchRow())
        ++rewrittenRows_;
    CloseCursor();
}

void TOdbcStatement::Prepare(std::string_view given)
{
    directSql_.clear();
    ran_ = false;
    connection_.ResultClosed(*this);
    std::optional<AnsiString> rewritten = RunnableText(given);
    std::string_view sql = rewritten ? std::string_view(*rewritten) : given;
    if (!OdbcOk(SubmitText(sql, [&](auto text, SQLINTEGER length) { return SQLPrepareAny(stmt_, text, length); })))
        RaiseFailure("Cannot prepare the statement");
}

void TOdbcStatement::BindParams(const std::vector<TOdbcParam>& params)
{
    SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
    paramLengths_.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const TOdbcParam& p = params[i];
        auto number = SQLUSMALLINT(i + 1);
        SQLLEN& length = paramLengths_[i];
        SQLSMALLINT cType, sqlType;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLPOINTER data;
        SQLLEN bufferLength = 0;
        switch (p.kind) {
        case TOdbcParam::Null:
            cType = SQL_C_WCHAR;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : SQL_WVARCHAR);
            size = p.columnSize ? p.columnSize : 1;
            digits = SQLSMALLINT(p.digits);
            data = nullptr;
            length = SQL_NULL_DATA;
            break;
        case TOdbcParam::Int:
            cType = SQL_C_SBIGINT;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : SQL_BIGINT);
            size = sqlType == SQL_BIT ? 1 : 19;
            data = const_cast<int64_t*>(&p.intValue);
            break;
        case TOdbcParam::Float:
            cType = SQL_C_DOUBLE;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : SQL_DOUBLE);
            size = 15;
            data = const_cast<double*>(&p.floatValue);
            break;
        case TOdbcParam::Text:
            cType = SQL_C_WCHAR;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : p.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR);
            size = p.columnSize ? p.columnSize : p.text.empty() ? 1 : p.text.size();
            digits = SQLSMALLINT(p.digits);
            data = const_cast<char16_t*>(p.text.data());
            bufferLength = SQLLEN(p.text.size() * sizeof(char16_t));
            length = bufferLength;
            break;
        case TOdbcParam::Stamp:
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : SQL_TYPE_TIMESTAMP);
            digits = p.stamp.fraction ? 3 : 0;
            size = sqlType == SQL_TYPE_DATE ? 10 : sqlType == SQL_TYPE_TIME ? 8 : digits ? 23 : 19;
            if (sqlType == SQL_TYPE_DATE || sqlType == SQL_TYPE_TIME)
                digits = 0;
            data = const_cast<SQL_TIMESTAMP_STRUCT*>(&p.stamp);
            break;
        default:
            cType = SQL_C_BINARY;
            sqlType = SQLSMALLINT(p.sqlType ? p.sqlType : p.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY);
            size = p.bytes.empty() ? 1 : p.bytes.size();
            data = const_cast<char*>(p.bytes.data());
            bufferLength = SQLLEN(p.bytes.size());
            length = bufferLength;
            break;
        }
        Check(SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, cType, sqlType, size, digits, data,
                               bufferLength, &length),
              "Cannot bind a parameter");
    }
}

void TOdbcStatement::Execute()
{
    rewrittenRows_ = 0;
    connection_.RunBeside(*this);
    SQLRETURN rc = SQLExecute(stmt_);
    if (!OdbcOk(rc) && rc != SQL_NO_DATA)
        RaiseFailure("Cannot execute the statement");
    ran_ = true;
    FinishRewritten();
    ResultOpened();
}

void TOdbcStatement::ExecDirect(std::string_view given)
{
    directSql_.clear();
    connection_.RunBeside(*this);
    std::optional<AnsiString> rewritten = RunnableText(given);
    std::string_view sql = rewritten ? std::string_view(*rewritten) : given;
    SQLRETURN rc = SubmitText(sql, [&](auto text, SQLINTEGER length) { return SQLExecDirectAny(stmt_, text, length); });
    if (!OdbcOk(rc) && rc != SQL_NO_DATA)
        RaiseFailure("Cannot execute the statement");
    ran_ = true;
    rewritten.reset();
    FinishRewritten();
    ResultOpened();
    // Only a reader runs the text again, so a statement without rows keeps no copy of it.
    SQLSMALLINT columns = 0;
    if (!rewritten_ && OdbcOk(SQLNumResultCols(stmt_, &columns)) && columns > 0)
        directSql_ = given;
}

int64_t TOdbcStatement::RowCount()
{
    if (rewritten_)
        return rewrittenRows_;
    SQLLEN count = -1;
    if (!OdbcOk(SQLRowCount(stmt_, &count)))
        return -1;
    return count;
}

int64_t TOdbcStatement::RunToEnd()
{
    if (ColumnCount() == 0)
        return RowCount();
    int64_t rows = 0;
    while (FetchRow())
        ++rows;
    CloseCursor();
    return rows;
}

void TOdbcStatement::CloseCursor()
{
    connection_.ResultClosed(*this);
    SQLFreeStmt(stmt_, SQL_CLOSE);
}

void TOdbcStatement::Unprepare()
{
    connection_.ResultClosed(*this);
    SQLFreeStmt(stmt_, SQL_CLOSE);
    SQLFreeStmt(stmt_, SQL_UNBIND);
    SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
}

int TOdbcStatement::ColumnCount()
{
    if (rewritten_)
        return 0;
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(stmt_, &count), "Cannot count the result columns");
    return count;
}

// The whole text of a column's attribute: a label may be as long as the expression it names.
static AnsiString ColumnAttributeText(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field, bool utf8)
{
    if (utf8) {
        std::string buffer(1024, '\0');
        SQLSMALLINT length = 0;
        for (int tries = 0; tries < 2; ++tries) {
            if (!OdbcOk(SQLColAttribute(stmt, column, field, buffer.data(), SQLSMALLINT(buffer.size()), &length,
                                        nullptr)))
                return {};
            if (size_t(length) < buffer.size())
                break;
            buffer.assign(std::min<size_t>(size_t(length) + 1, 32767), '\0');
        }
        return Utf8ToAnsi(std::string_view(buffer.data(), std::min<size_t>(size_t(length), buffer.size() - 1)));
    }
    std::u16string buffer(512, u'\0');
    SQLSMALLINT length = 0;
    for (int tries = 0; tries < 2; ++tries) {
        const auto bytes = SQLSMALLINT(buffer.size() * sizeof(SQLWCHAR));
        if (!OdbcOk(SQLColAttributeW(stmt, column, field, buffer.data(), bytes, &length, nullptr)))
            return {};
        if (size_t(length) < size_t(bytes))
            break;
        buffer.assign(std::min<size_t>(size_t(length) / sizeof(SQLWCHAR) + 1, 16383), u'\0');
    }
    const size_t chars = std::min<size_t>(size_t(length) / sizeof(SQLWCHAR), buffer.size() - 1);
    return WideToAnsi(std::u16string_view(buffer.data(), chars));
}

static SQLLEN ColumnAttributeNumber(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field)
{
    SQLLEN value = 0;
    if (!OdbcOk(SQLColAttributeW(stmt, column, field, nullptr, 0, nullptr, &value)))
        return 0;
    return value;
}

std::vector<TOdbcColumn> TOdbcStatement::DescribeColumns()
{
    int count = ColumnCount();
    const bool utf8 = connection_.NarrowUtf8Text();
    std::vector<TOdbcColumn> columns(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto number = SQLUSMALLINT(i + 1);
        TOdbcColumn& c = columns[size_t(i)];
        SQLWCHAR name[512] = {};
        SQLCHAR utf8Name[1024] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN size = 0;
        if (utf8) {
            Check(SQLDescribeCol(stmt_, number, utf8Name, SQLSMALLINT(std::size(utf8Name)), &nameLength, &type, &size,
                                 &digits, &nullable),
                  "Cannot describe a result column");
            nameLength = std::min<SQLSMALLINT>(nameLength, SQLSMALLINT(std::size(utf8Name) - 1));
            c.name = Utf8ToAnsi(std::string_view(reinterpret_cast<const char*>(utf8Name), size_t(nameLength)));
        } else {
            Check(SQLDescribeColW(stmt_, number, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                  &digits, &nullable),
                  "Cannot describe a result column");
            nameLength = std::min<SQLSMALLINT>(nameLength, SQLSMALLINT(std::size(name) - 1));
            c.name = WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(name), size_t(nameLength)));
        }
        // The label as the database gives it: SQLite's driver names a column after the last
        // "." of its label ("customer_id * 1.5" as "5"), and keeps the label whole only here.
        if (AnsiString label = ColumnAttributeText(stmt_, number, SQL_DESC_LABEL, utf8); !label.empty())
            c.name = std::move(label);
        c.shape.sqlType = type;
        c.shape.columnSize = size;
        c.shape.decimalDigits = digits;
        c.shape.isUnsigned = ColumnAttributeNumber(stmt_, number, SQL_DESC_UNSIGNED) == SQL_TRUE &&
                             type != SQL_CHAR && type != SQL_VARCHAR && type != SQL_WVARCHAR;
        c.shape.autoIncrement = ColumnAttributeNumber(stmt_, number, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
        c.shape.typeName = ColumnAttributeText(stmt_, number, SQL_DESC_TYPE_NAME, utf8);
        c.nullable = nullable != SQL_NO_NULLS;
        c.baseTable = ColumnAttributeText(stmt_, number, SQL_DESC_BASE_TABLE_NAME, utf8);
        c.baseSchema = ColumnAttributeText(stmt_, number, SQL_DESC_SCHEMA_NAME, utf8);
        c.baseCatalog = ColumnAttributeText(stmt_, number, SQL_DESC_CATALOG_NAME, utf8);
        c.baseColumn = ColumnAttributeText(stmt_, number, SQL_DESC_BASE_COLUMN_NAME, utf8);
        c.fieldType = FieldTypeOfColumn(c.shape);
        c.fieldSize = FieldSizeOfColumn(c.fieldType, c.shape);
    }
    return columns;
}

bool TOdbcStatement::FetchRow()
{
    CheckResultWhole();
    SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA) {
        connection_.ResultClosed(*this);
        return false;
    }
    Check(rc, "Cannot fetch a row");
    return true;
}

// A value that does not fit the first piece is read on straight into Out, in one more call
// sized from the length the driver reports: SQLite's driver converts the whole value again
// for every piece, so small pieces made a long value cost time by the square of its length.
bool OdbcGetWide(const TOdbcStatement& stmt, int column, std::u16string& out)
{
    out.clear();
    char16_t first[4096];
    char16_t* piece = first;
    size_t room = std::size(first);  // characters, the terminator included
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(stmt.Handle(), SQLUSMALLINT(column), SQL_C_WCHAR, piece,
                                  SQLLEN(room * sizeof(char16_t)), &indicator);
        if (rc == SQL_NO_DATA) {
            if (piece != first)
                out.resize(size_t(piece - out.data()));
            break;
        }
        stmt.Check(rc, "Cannot read a column value");
        if (indicator == SQL_NULL_DATA) {
            out.clear();
            return false;
        }
        size_t capacity = room - 1;
        size_t got = indicator == SQL_NO_TOTAL || size_t(indicator) / 2 > capacity ? capacity : size_t(indicator) / 2;
        size_t at = piece == first ? out.size() : size_t(piece - out.data());
        if (piece == first)
            out.append(first, got);
        else
            out.resize(at + got);
        if (rc == SQL_SUCCESS || got < capacity)
            break;
        size_t rest = indicator == SQL_NO_TOTAL ? std::max(out.size(), capacity) : size_t(indicator) / 2 - got;
        room = rest + 1;
        out.resize(at + got + room);
        piece = out.data() + at + got;
    }
    return true;
}

namespace {

struct StringSink final : TPieceSink {
    std::string& out;
    explicit StringSink(std::string& s) : out(s) { out.clear(); }
    size_t at = 0;  // where the room of the last Room call begins
    char* Room(size_t most) override
    {
        at = out.size();
        out.resize(at + most);
        return out.data() + at;
    }
    void Keep(size_t used) override { out.resize(at + used); }
};

}  // namespace

// Bytes and narrow text go straight into the sink. The first piece is small because most
// values fit it and some drivers pad the whole buffer given; the next piece is sized from
// the length the driver reports, so that a long value costs one more call: SQLite's driver
// converts the whole value again for every piece. A narrow text piece ends in a terminator
// that is not data.
static bool ReadBytePieces(const TOdbcStatement& stmt, int column, SQLSMALLINT cType, TPieceSink& sink)
{
    const size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
    const size_t largestPiece = size_t(1) << 24;
    size_t piece = 256;
    for (;;) {
        char* room = sink.Room(piece);
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(stmt.Handle(), SQLUSMALLINT(column), cType, room, SQLLEN(piece), &indicator);
        if (rc == SQL_NO_DATA) {
            sink.Keep(0);
            return true;
        }
        if (!OdbcOk(rc) || indicator == SQL_NULL_DATA)
            sink.Keep(0);
        stmt.Check(rc, "Cannot read a column value");
        if (indicator == SQL_NULL_DATA)
            return false;
        size_t capacity = piece - terminator;
        size_t got = indicator == SQL_NO_TOTAL || size_t(indicator) > capacity ? capacity : size_t(indicator);
        sink.Keep(got);
        if (rc == SQL_SUCCESS || got < capacity)
            return true;
        size_t rest = indicator == SQL_NO_TOTAL ? piece * 4 : size_t(indicator) - got;
        piece = std::clamp(rest + terminator, size_t(256), largestPiece);
    }
}

// UTF-16 text is read into a piece buffer of its own and converted from there into the
// sink, so that the value is never held whole as UTF-16 on our side. A high surrogate that
// ends a piece waits at the start of the buffer for its low half in the next.
static bool ReadWidePieces(const TOdbcStatement& stmt, int column, TPieceSink& sink)
{
    std::vector<char16_t> buffer(OdbcFirstWidePiece + 2);  // the carried unit, the terminator
    size_t room = OdbcFirstWidePiece + 1;  // characters, the terminator included
    size_t carried = 0;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(stmt.Handle(), SQLUSMALLINT(column), SQL_C_WCHAR, buffer.data() + carried,
                                  SQLLEN(room * sizeof(char16_t)), &indicator);
        if (rc == SQL_NO_DATA)
            indicator = 0;
        else
            stmt.Check(rc, "Cannot read a column value");
        if (indicator == SQL_NULL_DATA)
            return false;
        const size_t capacity = room - 1;
        const size_t got = rc == SQL_NO_DATA ? 0
                           : indicator == SQL_NO_TOTAL || size_t(indicator) / 2 > capacity
                               ? capacity
                               : size_t(indicator) / 2;
        const bool last = rc != SQL_SUCCESS_WITH_INFO || got < capacity;
        size_t units = carried + got;
        carried = !last && units && buffer[units - 1] >= 0xD800 && buffer[units - 1] <= 0xDBFF ? 1 : 0;
        units -= carried;
        char* out = sink.Room(units * MaxUtf8PerUnit);
        sink.Keep(size_t(WriteWideAsUtf8(out, {buffer.data(), units}) - out));
        if (last)
            return true;
        if (carried)
            buffer[0] = buffer[units];
        const size_t rest = indicator == SQL_NO_TOTAL ? OdbcLargestWidePiece : size_t(indicator) / 2 - got;
        room = std::clamp(rest, size_t(1), OdbcLargestWidePiece) + 1;
        if (buffer.size() < carried + room)
            buffer.resize(carried + room);
    }
}

bool OdbcReadPieces(const TOdbcStatement& stmt, int column, SQLSMALLINT cType, TPieceSink& sink)
{
    return cType == SQL_C_WCHAR ? ReadWidePieces(stmt, column, sink) : ReadBytePieces(stmt, column, cType, sink);
}

// PostgreSQL's driver hands a value asked for in pieces through a copy of its own, and of
// text read as bytes its last piece lacks the last byte; a value asked for whole in one call
// it copies straight from the row it holds. So the length comes first, then the whole value.
bool OdbcReadTextBytes(const TOdbcStatement& stmt, int column, TPieceSink& sink)
{
    char probe = 0;
    SQLLEN length = 0;
    SQLRETURN rc = SQLGetData(stmt.Handle(), SQLUSMALLINT(column), SQL_C_BINARY, &probe, 0, &length);
    if (rc == SQL_NO_DATA)
        return true;
    stmt.Check(rc, "Cannot read a column value");
    if (length == SQL_NULL_DATA)
        return false;
    if (length == 0)
        return true;
    if (length < 0)
        throw EOdbcError("The driver did not tell the length of a value", "HY000", 0);
    // Room for a terminator too, should the driver write one after the text.
    char* room = sink.Room(size_t(length) + 1);
    SQLLEN got = 0;
    rc = SQLGetData(stmt.Handle(), SQLUSMALLINT(column), SQL_C_BINARY, room, length + 1, &got);
    const bool whole = rc == SQL_SUCCESS && got == length;
    sink.Keep(whole ? size_t(length) : 0);
    stmt.Check(rc, "Cannot read a column value");
    if (!whole)
        throw EOdbcError("A value did not arrive whole from the driver", "HY000", 0);
    return true;
}

bool OdbcGetTextBytes(const TOdbcStatement& stmt, int column, std::string& out)
{
    StringSink sink(out);
    return OdbcReadTextBytes(stmt, column, sink);
}

bool OdbcGetWideAsUtf8(const TOdbcStatement& stmt, int column, std::string& out)
{
    StringSink sink(out);
    return OdbcReadPieces(stmt, column, SQL_C_WCHAR, sink);
}

bool OdbcGetBinary(const TOdbcStatement& stmt, int column, std::string& out)
{
    StringSink sink(out);
    return OdbcReadPieces(stmt, column, SQL_C_BINARY, sink);
}

bool OdbcGetNarrow(const TOdbcStatement& stmt, int column, std::string& out)
{
    StringSink sink(out);
    return OdbcReadPieces(stmt, column, SQL_C_CHAR, sink);
}

std::optional<AnsiString> TOdbcStatement::GetText(int column)
{
    std::u16string wide;
    if (!OdbcGetWide(*this, column, wide))
        return std::nullopt;
    return WideToAnsi(wide);
}

std::optional<int64_t> TOdbcStatement::GetInt(int column)
{
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    Check(SQLGetData(stmt_, SQLUSMALLINT(column), SQL_C_SBIGINT, &value, 0, &indicator), "Cannot read a column value");
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

namespace {
// Catalog arguments: an empty text means "any" and goes to the driver as a null pointer.
// SQLite's driver gets them as UTF-8 through the narrow calls, as it does statements: its
// wide calls lose a Chinese table name.
struct CatalogArg {
    std::u16string wide;
    std::string narrow;
    bool any;
    CatalogArg(const AnsiString& s, bool utf8)
        : wide(utf8 ? std::u16string() : AnsiToWide(s)), narrow(utf8 ? AnsiToUtf8(s) : std::string()), any(s.empty())
    {
    }
    SQLWCHAR* Wide() { return any ? nullptr : reinterpret_cast<SQLWCHAR*>(wide.data()); }
    SQLCHAR* Narrow() { return any ? nullptr : reinterpret_cast<SQLCHAR*>(narrow.data()); }
    SQLSMALLINT WideLen() const { return any ? 0 : SQLSMALLINT(wide.size()); }
    SQLSMALLINT NarrowLen() const { return any ? 0 : SQLSMALLINT(narrow.size()); }
};
}  // namespace

void TOdbcStatement::Tables(const AnsiString& schema, const AnsiString& table, const AnsiString& types,
                            const AnsiString& catalog)
{
    const bool utf8 = connection_.NarrowUtf8Text();
    CatalogArg c(catalog.empty() ? connection_.CurrentCatalog() : catalog, utf8), s(schema, utf8), t(table, utf8), y(types, utf8);
    Check(utf8 ? SQLTables(stmt_, c.Narrow(), c.NarrowLen(), s.Narrow(), s.NarrowLen(), t.Narrow(), t.NarrowLen(),
                           y.Narrow(), y.NarrowLen())
               : SQLTablesW(stmt_, c.Wide(), c.WideLen(), s.Wide(), s.WideLen(), t.Wide(), t.WideLen(), y.Wide(),
                            y.WideLen()),
          "Cannot list the tables");
}

void TOdbcStatement::Columns(const AnsiString& schema, const AnsiString& table, const AnsiString& catalog)
{
    const bool utf8 = connection_.NarrowUtf8Text();
    CatalogArg c(catalog.empty() ? connection_.CurrentCatalog() : catalog, utf8), s(schema, utf8), t(table, utf8);
    Check(utf8 ? SQLColumns(stmt_, c.Narrow(), c.NarrowLen(), s.Narrow(), s.NarrowLen(), t.Narrow(), t.NarrowLen(),
                            nullptr, 0)
               : SQLColumnsW(stmt_, c.Wide(), c.WideLen(), s.Wide(), s.WideLen(), t.Wide(), t.WideLen(), nullptr, 0),
          "Cannot list the columns");
}

void TOdbcStatement::Statistics(const AnsiString& schema, const AnsiString& table)
{
    const bool utf8 = connection_.NarrowUtf8Text();
    CatalogArg c(connection_.CurrentCatalog(), utf8), s(schema, utf8), t(table, utf8);
    Check(utf8 ? SQLStatistics(stmt_, c.Narrow(), c.NarrowLen(), s.Narrow(), s.NarrowLen(), t.Narrow(),
                               t.NarrowLen(), SQL_INDEX_ALL, SQL_QUICK)
               : SQLStatisticsW(stmt_, c.Wide(), c.WideLen(), s.Wide(), s.WideLen(), t.Wide(), t.WideLen(),
                                SQL_INDEX_ALL, SQL_QUICK),
          "Cannot list the indexes");
}

void TOdbcStatement::PrimaryKeys(const AnsiString& schema, const AnsiString& table, const AnsiString& catalog)
{
    const bool utf8 = connection_.NarrowUtf8Text();
    CatalogArg c(catalog.empty() ? connection_.CurrentCatalog() : catalog, utf8), s(schema, utf8), t(table, utf8);
    Check(utf8 ? SQLPrimaryKeys(stmt_, c.Narrow(), c.NarrowLen(), s.Narrow(), s.NarrowLen(), t.Narrow(), t.NarrowLen())
               : SQLPrimaryKeysW(stmt_, c.Wide(), c.WideLen(), s.Wide(), s.WideLen(), t.Wide(), t.WideLen()),
          "Cannot list the primary key");
}
