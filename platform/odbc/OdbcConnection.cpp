#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <odbcinst.h>
#include <optional>
#include <sqlext.h>
#include <sqlucode.h>

SQLHENV OdbcEnvironment()
{
    static SQLHENV env = [] {
        SQLHENV h = nullptr;
        if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw EOdbcError("Cannot allocate the ODBC environment", "HY001", 0);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

std::vector<AnsiString> OdbcDriverNames()
{
    std::vector<AnsiString> drivers;
    SQLCHAR name[256], attributes[1024];
    SQLSMALLINT nameLength, attributesLength;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (OdbcOk(SQLDrivers(OdbcEnvironment(), direction, name, sizeof name, &nameLength, attributes,
                             sizeof attributes, &attributesLength))) {
        drivers.emplace_back(reinterpret_cast<char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    return drivers;
}

AnsiString FindOdbcDriver(const AnsiString& part)
{
    for (const AnsiString& d : OdbcDriverNames())
        if (FindAnsi(UpperCase(d), UpperCase(part)) != AnsiString::npos)
            return d;
    return {};
}

TOdbcConnection::TOdbcConnection() = default;

TOdbcConnection::~TOdbcConnection() { Disconnect(); }

void TOdbcConnection::Raise(const char* context) const
{
    RaiseOdbcError(SQL_HANDLE_DBC, dbc_, context, secrets_);
}

static AnsiString InfoText(SQLHDBC dbc, SQLUSMALLINT what)
{
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!OdbcOk(SQLGetInfoW(dbc, what, buffer, sizeof(buffer), &length)))
        return {};
    size_t chars = std::min<size_t>(size_t(length) / sizeof(SQLWCHAR), std::size(buffer) - 1);
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), chars));
}

// PostgreSQL results stream: the driver reads a query through a cursor, a block of rows at a
// time, instead of holding the whole result before handing over its first row (and then
// beside the data set's own copy). A user's own choice in the link or its data source wins.
// The cursor lives in a transaction of the driver's even in autocommit mode, so a failing
// statement must be rolled back by the driver (its rollback level 2, the default): with
// level 0 the first error would leave the session aborted, and with level 1 a failure
// beside an open cursor would end that result early without a word. A link that asks for
// either keeps the driver's whole-result fetch. Level 2 still ends a result early when a
// statement that the server cannot parse runs while the result is coming (between the
// steps of a data set's fetch): the driver then rolls back the transaction of the cursor.
constexpr const char* PostgreSqlStreaming = "UseDeclareFetch=1";
constexpr const char* PostgreSqlFetchRows = "Fetch=10000";

// The option Name as the link gives it: in the string, or else in its data source's entry.
static std::optional<AnsiString> LinkOption(const TConnectionProperties& props, const char* name)
{
    if (HasProperty(props, name))
        return PropertyValue(props, name);
    AnsiString dsn = PropertyValue(props, "DSN");
    if (dsn.empty())
        return std::nullopt;
    char value[256] = {};
    if (SQLGetPrivateProfileString(dsn.c_str(), name, "", value, sizeof value, "odbc.ini") <= 0 || !*value)
        return std::nullopt;
    return AnsiString(value);
}

static bool NamesPostgreSqlDriver(const TConnectionProperties& props)
{
    AnsiString driver = UpperCase(PropertyValue(props, "DRIVER"));
    return FindAnsi(driver, "POSTGRESQL") != AnsiString::npos || FindAnsi(driver, "PSQLODBC") != AnsiString::npos;
}

// The options that make a PostgreSQL link stream its results; empty when the link decides.
static AnsiString PostgreSqlOptions(const TConnectionProperties& props)
{
    if (LinkOption(props, "UseDeclareFetch"))
        return {};
    if (std::optional<AnsiString> protocol = LinkOption(props, "Protocol")) {
        size_t dash = protocol->find('-');
        if (dash != AnsiString::npos && Trim(protocol->substr(dash + 1)) != "2")
            return {};
    }
    AnsiString options = PostgreSqlStreaming;
    if (!LinkOption(props, "Fetch"))
        options += AnsiString(";") + PostgreSqlFetchRows;
    return options;
}

static AnsiString WithOptions(AnsiString connectionString, const AnsiString& options)
{
    if (options.empty())
        return connectionString;
    if (!connectionString.empty() && connectionString.back() != ';')
        connectionString += ';';
    return connectionString + options;
}

void TOdbcConnection::Connect(const AnsiString& connectionString, int loginTimeoutSeconds,
                              std::vector<AnsiString> secrets)
{
    Disconnect();
    secrets_ = std::move(secrets);
    TConnectionProperties props;
    try {
        props = ParseConnectionString(connectionString);
    } catch (const EOdbcError&) {
        // the driver manager reports the string itself
    }
    // A link through a data source name shows its driver only once connected: it connects
    // once more with the options.
    const bool told = NamesPostgreSqlDriver(props);
    AnsiString options = told ? PostgreSqlOptions(props) : AnsiString();
    Open(WithOptions(connectionString, options), loginTimeoutSeconds);
    if (dbmsName_ != "PostgreSQL")
        return;
    if (!told && !(options = PostgreSqlOptions(props)).empty()) {
        Disconnect();
        Open(WithOptions(connectionString, options), loginTimeoutSeconds);
    }
    cursorSwitch_ = ProbeCursorSwitch();
    if (!options.empty() && !cursorSwitch_) {
        // A driver whose cursors cannot be left out for WITH statements keeps whole results.
        Disconnect();
        Open(connectionString, loginTimeoutSeconds);
    }
}

// The PostgreSQL driver's "UseDeclareFetch" as a connection attribute of its own; that it is
// the switch is checked on each connection by turning it off and on again.
constexpr SQLINTEGER PostgreSqlCursorFetchAttribute = 65539;

bool TOdbcConnection::ProbeCursorSwitch()
{
    auto read = [&] {
        SQLULEN value = 2;
        return OdbcOk(SQLGetConnectAttr(dbc_, PostgreSqlCursorFetchAttribute, &value, sizeof value, nullptr)) ? value : 2;
    };
    auto write = [&](SQLULEN value) {
        return OdbcOk(SQLSetConnectAttr(dbc_, PostgreSqlCursorFetchAttribute, reinterpret_cast<SQLPOINTER>(value), 0));
    };
    cursorFetch_ = true;
    return read() == 1 && write(0) && read() == 0 && write(1) && read() == 1;
}

void TOdbcConnection::AllowCursorFetch(bool allow)
{
    if (!cursorSwitch_ || allow == cursorFetch_)
        return;
    SQLULEN value = allow ? 1 : 0;
    if (OdbcOk(SQLSetConnectAttr(dbc_, PostgreSqlCursorFetchAttribute, reinterpret_cast<SQLPOINTER>(value), 0)))
        cursorFetch_ = allow;
}

void TOdbcConnection::Open(const AnsiString& connectionString, int loginTimeoutSeconds)
{
    SQLHDBC dbc = nullptr;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_DBC, OdbcEnvironment(), &dbc)))
        RaiseOdbcError(SQL_HANDLE_ENV, OdbcEnvironment(), "Cannot allocate an ODBC connection");
    if (loginTimeoutSeconds > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeoutSeconds)), 0);
    WideString wide = OdbcDriverConnectionString(connectionString);
    SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(wide.data()),
                                     SQLSMALLINT(wide.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!OdbcOk(rc)) {
        try {
            RaiseOdbcError(SQL_HANDLE_DBC, dbc, "Cannot connect to the data source", secrets_);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            throw;
        }
    }
    dbc_ = dbc;
    dbmsName_ = InfoText(dbc_, SQL_DBMS_NAME);
    AnsiString quote = InfoText(dbc_, SQL_IDENTIFIER_QUOTE_CHAR);
    identifierQuote_ = quote.empty() ? ' ' : quote[0];
    hasCatalogs_ = InfoText(dbc_, SQL_CATALOG_NAME) == "Y";
}

AnsiString TOdbcConnection::CurrentCatalog() const
{
    if (!dbc_ || !hasCatalogs_)
        return {};
    SQLWCHAR buffer[256] = {};
    SQLINTEGER length = 0;
    if (!OdbcOk(SQLGetConnectAttrW(dbc_, SQL_ATTR_CURRENT_CATALOG, buffer, sizeof(buffer), &length)) || length <= 0)
        return {};
    size_t chars = std::min<size_t>(size_t(length) / sizeof(SQLWCHAR), std::size(buffer) - 1);
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), chars));
}

void TOdbcConnection::Disconnect()
{
    cursorSwitch_ = false;
    if (!dbc_)
        return;
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
}

void TOdbcConnection::SetAutoCommit(bool on)
{
    SQLPOINTER value = reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    if (!OdbcOk(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, value, 0)))
        Raise("Cannot change the commit mode");
}

void TOdbcConnection::EndTransaction(bool commit)
{
    if (!OdbcOk(SQLEndTran(SQL_HANDLE_DBC, dbc_, commit ? SQL_COMMIT : SQL_ROLLBACK)))
        Raise("Cannot end the transaction");
}
