#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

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

// The PostgreSQL driver wraps every statement of a transaction in a savepoint of its own,
// sent with the statement as one query: a statement the server cannot parse rejects both,
// and the driver then rolls the whole transaction back. Rollback level 0 leaves a failing
// statement to the caller, who takes it back to a savepoint of its own.
constexpr const char* PostgreSqlNoRollback = "Protocol=7.4-0";

static bool NamesPostgreSqlDriver(const AnsiString& connectionString)
{
    try {
        AnsiString driver = UpperCase(PropertyValue(ParseConnectionString(connectionString), "DRIVER"));
        return FindAnsi(driver, "POSTGRESQL") != AnsiString::npos || FindAnsi(driver, "PSQLODBC") != AnsiString::npos;
    } catch (const EOdbcError&) {
        return false;  // the driver manager reports the string itself
    }
}

static AnsiString WithPostgreSqlNoRollback(AnsiString connectionString)
{
    if (!connectionString.empty() && connectionString.back() != ';')
        connectionString += ';';
    return connectionString + PostgreSqlNoRollback;
}

void TOdbcConnection::Connect(const AnsiString& connectionString, int loginTimeoutSeconds,
                              std::vector<AnsiString> secrets)
{
    Disconnect();
    secrets_ = std::move(secrets);
    // A link through a data source name shows its driver only once connected: it connects
    // once more with the setting.
    const bool told = NamesPostgreSqlDriver(connectionString);
    Open(told ? WithPostgreSqlNoRollback(connectionString) : connectionString, loginTimeoutSeconds);
    if (!told && dbmsName_ == "PostgreSQL") {
        Disconnect();
        Open(WithPostgreSqlNoRollback(connectionString), loginTimeoutSeconds);
    }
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
