// A statement on one connection: direct or prepared execution with typed parameters, the
// description of a result's columns, a slow row-by-row reader for catalog results, and the
// catalog calls (tables, columns, statistics, primary keys).
#pragma once

#include "platform/odbc/OdbcFieldTypes.h"
#include "platform/odbc/OdbcConnection.h"

#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

// One parameter value. Text is UTF-16 as the drivers take it. The SQL type, size and
// digits describe the target column (0: derived from the value), so that servers that type
// their parameters (PostgreSQL) see a boolean, a decimal or a date where the column has one.
struct TOdbcParam {
    enum Kind : uint8_t { Null, Int, Float, Text, Stamp, Binary } kind = Null;
    int64_t intValue = 0;
    double floatValue = 0;
    std::u16string text{};
    std::string bytes{};
    SQL_TIMESTAMP_STRUCT stamp{};
    int sqlType = 0;
    uint64_t columnSize = 0;
    int digits = 0;

    static TOdbcParam OfNull(int sqlType);
    static TOdbcParam OfInt(int64_t v, int sqlType = 0);
    static TOdbcParam OfFloat(double v, int sqlType = 0);
    static TOdbcParam OfText(std::u16string v, int sqlType = 0);
    static TOdbcParam OfStamp(const SQL_TIMESTAMP_STRUCT& v, int sqlType);
    static TOdbcParam OfBinary(std::string v, int sqlType = 0);
};

struct TOdbcColumn {
    AnsiString name;              // code page 950
    AnsiString baseTable;         // base table as the driver knows it; empty when unknown
    AnsiString baseSchema;
    AnsiString baseCatalog;       // the database holding it where the driver names one (MariaDB's)
    AnsiString baseColumn;
    TColumnShape shape;
    bool nullable = true;
    TFieldType fieldType = ftUnknown;
    int fieldSize = 0;
};

class TOdbcStatement {
public:
    explicit TOdbcStatement(TOdbcConnection& connection);
    ~TOdbcStatement();
    TOdbcStatement(const TOdbcStatement&) = delete;
    TOdbcStatement& operator=(const TOdbcStatement&) = delete;

    SQLHSTMT Handle() const { return stmt_; }
    TOdbcConnection& Connection() const { return connection_; }
    void SetQueryTimeout(int seconds);

    void Prepare(std::string_view sql);
    void BindParams(const std::vector<TOdbcParam>& params);  // kept alive by the caller
    void Execute();
    void ExecDirect(std::string_view sql);
    // The text of the last direct execution that answered with columns, so that a reader can
    // run it again; empty after Prepare and after a statement without a result.
    const AnsiString& DirectSql() const { return directSql_; }
    // Whether the statement ran since it was last prepared (a prepared one is only described).
    bool Ran() const { return ran_; }
    // Rows touched by the last INSERT, UPDATE or DELETE; -1 when the driver cannot tell.
    int64_t RowCount();
    // Reads what the last execution returned to its end, for a caller that executes a
    // statement for its effect, and answers the rows it touched (those it returned, when
    // it returned any): SQLite's driver runs a statement it takes for a query only as its
    // rows are fetched.
    int64_t RunToEnd();
    // Closes an open cursor; the statement stays prepared.
    void CloseCursor();
    // Raises when a failure beside the result ended its cursor on the server before the
    // result was read to its end; a reader that fetches by itself asks before each fetch.
    void CheckResultWhole() const;
    void Unprepare();

    int ColumnCount();
    std::vector<TOdbcColumn> DescribeColumns();

    // Slow path for small results (catalogs, single values): one row at a time.
    bool FetchRow();
    std::optional<AnsiString> GetText(int column);   // 1-based; nullopt for NULL
    std::optional<int64_t> GetInt(int column);

    // Catalog calls, within Catalog or else the connection's current one; an empty schema
    // matches any schema.
    void Tables(const AnsiString& schema, const AnsiString& table, const AnsiString& types,
                const AnsiString& catalog = {});
    void Columns(const AnsiString& schema, const AnsiString& table, const AnsiString& catalog = {});
    void Statistics(const AnsiString& schema, const AnsiString& table);
    void PrimaryKeys(const AnsiString& schema, const AnsiString& table, const AnsiString& catalog = {});

    [[noreturn]] void Raise(const char* context) const;
    void Check(SQLRETURN rc, const char* context) const;

private:
    // Raises the error of a failed execution, once the connection has seen what it cost.
    [[noreturn]] void RaiseFailure(const char* context);
    void ResultOpened();
    // A statement that SQLite's driver would never run, made one it runs whole; empty when
    // it runs as it stands.
    std::optional<AnsiString> RunnableText(std::string_view sql);
    // Calls Call(text, length) with the statement in the form the driver takes.
    template <typename Call>
    SQLRETURN SubmitText(std::string_view sql, Call call) const;
    void FinishRewritten();

    TOdbcConnection& connection_;
    SQLHSTMT stmt_ = nullptr;
    std::vector<SQLLEN> paramLengths_;
    AnsiString directSql_;
    bool ran_ = false;
    bool rewritten_ = false;     // RunnableText changed the statement: its rows are no result
    int64_t rewrittenRows_ = 0;  // rows it touched, counted as they came back
};

// The whole value of column Column of the current row as UTF-16 (SQLGetData in pieces).
// False for NULL.
bool OdbcGetWide(const TOdbcStatement& stmt, int column, std::u16string& out);
bool OdbcGetBinary(const TOdbcStatement& stmt, int column, std::string& out);
// The whole value as UTF-8, read as UTF-16 in pieces.
bool OdbcGetWideAsUtf8(const TOdbcStatement& stmt, int column, std::string& out);

// Where a value read in pieces goes: Room answers space for at most Most more bytes, Keep
// keeps the first Used of them (0 drops the room).
class TPieceSink {
public:
    virtual char* Room(size_t most) = 0;
    virtual void Keep(size_t used) = 0;

protected:
    ~TPieceSink() = default;
};
// Reads the whole value of Column of the current row into Sink, one piece at a time and
// each piece in its final place: bytes (SQL_C_BINARY) and SQL_C_CHAR text as the driver
// hands them over, SQL_C_WCHAR text converted to UTF-8 piece by piece; a long value is never
// held whole twice. False for NULL, with nothing kept.
// The pieces of UTF-16 text, in characters: a small first one, since most values fit it,
// then up to the largest, which bounds the buffer a long value passes through.
inline constexpr size_t OdbcFirstWidePiece = 4095, OdbcLargestWidePiece = size_t(1) << 20;
bool OdbcReadPieces(const TOdbcStatement& stmt, int column, SQLSMALLINT cType, TPieceSink& sink);
// Reads text into Sink as the bytes the server sent, for a column whose text the link
// hands over so (TOdbcConnection::TextBytesAreUtf8): the whole value in one call after a
// call that asks its length. False for NULL, with nothing kept.
bool OdbcReadTextBytes(const TOdbcStatement& stmt, int column, TPieceSink& sink);
bool OdbcGetTextBytes(const TOdbcStatement& stmt, int column, std::string& out);
// As the driver hands SQL_C_CHAR text over: the client code page, or UTF-8 where the
// database keeps its text so.
bool OdbcGetNarrow(const TOdbcStatement& stmt, int column, std::string& out);
