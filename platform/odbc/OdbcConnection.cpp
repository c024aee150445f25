#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/HeldValuesModule.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include "platform/odbc/OdbcStatement.h"

#include <algorithm>
#include <cstdlib>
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
    try {
        RaiseOdbcError(SQL_HANDLE_DBC, dbc_, context, secrets_);
    } catch (EOdbcError& e) {
        NoteLost(e);
        throw;
    }
}

bool TOdbcConnection::NoteLost(EOdbcError& failure) const
{
    lastFailure_ = {failure.SqlState(), failure.NativeError()};
    for (const TLostSign& sign : traits_->lostSigns)
        for (const EOdbcError::TRecord& r : failure.Records())
            if ((!*sign.sqlState || r.sqlState == sign.sqlState) &&
                (!sign.nativeError || r.nativeError == sign.nativeError))
                failure.SetConnectionLost();
    // Some failures tell it only in their text (PostgreSQL's driver, preparing a statement):
    // the driver knows whether its link is dead.
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!failure.ConnectionLost() && dbc_ &&
        OdbcOk(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
        failure.SetConnectionLost();
    if (failure.ConnectionLost() && dbc_)
        lost_ = true;
    return failure.ConnectionLost();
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

// The first value of the first row of Sql, read without a statement of the system's own:
// the link is still being opened. Null when the query fails or answers nothing.
static std::optional<AnsiString> AskOnOpen(SQLHDBC dbc, const char* sql)
{
    SQLHSTMT stmt = nullptr;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
        return std::nullopt;
    std::optional<AnsiString> answer;
    SQLCHAR text[64] = {};
    SQLLEN length = 0;
    if (OdbcOk(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)) &&
        OdbcOk(SQLFetch(stmt)) && OdbcOk(SQLGetData(stmt, 1, SQL_C_CHAR, text, sizeof text, &length)) && length >= 0)
        answer = AnsiString(reinterpret_cast<const char*>(text), std::min<size_t>(size_t(length), sizeof text - 1));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return answer;
}

// Whether text read as bytes is the server's UTF-8 on this link. A failing question leaves
// the answer no: the text then comes through the driver's own conversion, as elsewhere.
static bool SessionTextBytesAreUtf8(SQLHDBC dbc, const TDatabaseTraits& traits)
{
    if (!traits.utf8SessionQuery || !*traits.textBytesDriver ||
        FindAnsi(LowerCase(InfoText(dbc, SQL_DRIVER_NAME)), traits.textBytesDriver) == AnsiString::npos)
        return false;
    return UpperCase(AskOnOpen(dbc, traits.utf8SessionQuery).value_or("")) == "UTF8";
}

// Whether SQLite loaded the module of held-value functions on this link. Its driver lets SQL
// load modules; one that cannot be found or loaded leaves the work to SQLite's own functions.
static bool LoadsHeldValueFunctions(SQLHDBC dbc)
{
    const std::string path = HeldValuesModulePath();
    if (path.empty())
        return false;
    return AskOnOpen(dbc, ("select load_extension(" + QuotedStr(path) + ") is null").c_str()) == AnsiString("1");
}

// Whether names match without regard to case, quoted or not: what is known of the database,
// or its answer to its question (MariaDB's lower_case_table_names); no when neither says.
static bool NamesIgnoreCaseOnOpen(SQLHDBC dbc, const TDatabaseTraits& traits)
{
    if (traits.namesIgnoreCase || !traits.namesIgnoreCaseQuery)
        return traits.namesIgnoreCase;
    return AskOnOpen(dbc, traits.namesIgnoreCaseQuery).value_or("0") != "0";
}

// A driver that does not say keeps bare names as they are and tells cases apart: the
// rule under which a name is quoted most often. What is known of the database holds over
// its driver's answer: SQLite's driver answers "sensitive" for names SQLite matches without
// regard to case; MariaDB's answers "mixed" whatever its lower_case_table_names, and with 0,
// the setting Linux installs, MyTable and mytable are two tables.
static TUnquotedCase UnquotedCase(SQLHDBC dbc, const TDatabaseTraits& traits, bool namesIgnoreCase)
{
    if (namesIgnoreCase)
        return TUnquotedCase::Ignored;
    if (traits.namesIgnoreCaseQuery)
        return TUnquotedCase::Sensitive;
    SQLUSMALLINT value = SQL_IC_SENSITIVE;
    if (!OdbcOk(SQLGetInfoW(dbc, SQL_IDENTIFIER_CASE, &value, sizeof(value), nullptr)))
        return TUnquotedCase::Sensitive;
    switch (value) {
    case SQL_IC_UPPER: return TUnquotedCase::Upper;
    case SQL_IC_LOWER: return TUnquotedCase::Lower;
    case SQL_IC_MIXED: return TUnquotedCase::Ignored;
    default: return TUnquotedCase::Sensitive;
    }
}

// Streaming by DeclareFetch (PostgreSQL's driver): the driver reads a query through a
// cursor, a block of rows at a time, instead of holding the whole result before handing over
// its first row (and then beside the data set's own copy). A user's own choice in the link
// or its data source wins. The cursor lives in a transaction of the driver's even in
// autocommit mode, so a failing statement must be rolled back by the driver (its rollback
// level 2, the default): with level 0 the first error would leave the session aborted, and
// with level 1 a failure beside an open cursor would end that result early without a word. A
// link that asks for either keeps the driver's whole-result fetch. Level 2 still ends a
// result early when a statement that the server cannot parse runs while the result is coming
// (between the steps of a data set's fetch): the driver sends its savepoint in one query
// with the statement, the parse error rejects both, and the driver rolls back the
// transaction of the cursor. RunBeside keeps such statements away from that transaction.
constexpr const char* DeclareFetchOn = "UseDeclareFetch=1";
constexpr const char* DeclareFetchRows = "Fetch=10000";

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

// Whether the link names a driver that streams by DeclareFetch.
static bool NamesDeclareFetchDriver(const TConnectionProperties& props)
{
    const TDatabaseTraits* traits = DatabaseTraitsOfDriver(PropertyValue(props, "DRIVER"));
    return traits && traits->streaming == TStreaming::DeclareFetch;
}

// The options that make a link stream its results by DeclareFetch; empty when the link decides.
static AnsiString DeclareFetchOptions(const TConnectionProperties& props)
{
    if (LinkOption(props, "UseDeclareFetch"))
        return {};
    if (std::optional<AnsiString> protocol = LinkOption(props, "Protocol")) {
        size_t dash = protocol->find('-');
        if (dash != AnsiString::npos && Trim(protocol->substr(dash + 1)) != "2")
            return {};
    }
    AnsiString options = DeclareFetchOn;
    if (!LinkOption(props, "Fetch"))
        options += AnsiString(";") + DeclareFetchRows;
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
    const bool told = NamesDeclareFetchDriver(props);
    AnsiString options = told ? DeclareFetchOptions(props) : AnsiString();
    Open(WithOptions(connectionString, options), loginTimeoutSeconds);
    if (traits_->streaming != TStreaming::DeclareFetch)
        return;
    if (!told && !(options = DeclareFetchOptions(props)).empty()) {
        Disconnect();
        Open(WithOptions(connectionString, options), loginTimeoutSeconds);
    }
    cursorSwitch_ = ProbeCursorSwitch();
    results_.SetStreaming(cursorSwitch_);
    if (!options.empty() && !cursorSwitch_) {
        // A driver whose cursors cannot be left out for WITH statements keeps whole results.
        Disconnect();
        Open(connectionString, loginTimeoutSeconds);
    }
}

// The PostgreSQL driver's "UseDeclareFetch" as a connection attribute of its own, under the
// driver's name for it; the driver writes it as an SQLINTEGER. That it is the switch is
// checked on each connection by turning it off and on again.
constexpr SQLINTEGER SQL_ATTR_PGOPT_USE_DECLAREFETCH = 65539;

bool TOdbcConnection::ProbeCursorSwitch()
{
    auto read = [&] {
        SQLINTEGER value = 2;
        return OdbcOk(SQLGetConnectAttr(dbc_, SQL_ATTR_PGOPT_USE_DECLAREFETCH, &value, sizeof value, nullptr)) ? value : 2;
    };
    auto write = [&](SQLULEN value) {
        return OdbcOk(SQLSetConnectAttr(dbc_, SQL_ATTR_PGOPT_USE_DECLAREFETCH, reinterpret_cast<SQLPOINTER>(value), 0));
    };
    return read() == 1 && write(0) && read() == 0 && write(1) && read() == 1;
}

void TOdbcConnection::AllowCursorFetch(bool allow)
{
    if (!cursorSwitch_ || allow == results_.Streaming())
        return;
    SQLULEN value = allow ? 1 : 0;
    if (OdbcOk(SQLSetConnectAttr(dbc_, SQL_ATTR_PGOPT_USE_DECLAREFETCH, reinterpret_cast<SQLPOINTER>(value), 0)))
        results_.SetStreaming(allow);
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
    traits_ = &DatabaseTraitsOf(dbmsName_);
    AnsiString quote = InfoText(dbc_, SQL_IDENTIFIER_QUOTE_CHAR);
    identifierQuote_ = quote.empty() ? ' ' : quote[0];
    namesIgnoreCase_ = NamesIgnoreCaseOnOpen(dbc_, *traits_);
    // A database that cannot answer has no such limit or setting.
    if (traits_->packetLimitQuery)
        packetLimit_ = std::strtoll(AskOnOpen(dbc_, traits_->packetLimitQuery).value_or("0").c_str(), nullptr, 10);
    if (traits_->timeoutRollsBackWholeQuery)
        timeoutRollsBackWhole_ = AskOnOpen(dbc_, traits_->timeoutRollsBackWholeQuery).value_or("0") == "1";
    identifierRules_ = {identifierQuote_, UnquotedCase(dbc_, *traits_, namesIgnoreCase_), traits_->unicodeEscapedNames};
    hasCatalogs_ = InfoText(dbc_, SQL_CATALOG_NAME) == "Y";
    textBytesUtf8_ = SessionTextBytesAreUtf8(dbc_, *traits_);
    heldValueFunctions_ = traits_->heldValues == TValueReading::AsHeldWithClass && LoadsHeldValueFunctions(dbc_);
}

bool TOdbcConnection::TextBytesAreUtf8(std::string_view typeName) const
{
    const std::vector<AnsiString>& types = traits_->textBytesTypes;
    return textBytesUtf8_ && std::find(types.begin(), types.end(), typeName) != types.end();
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
    textBytesUtf8_ = false;
    heldValueFunctions_ = false;
    cursorSwitch_ = false;
    lost_ = false;
    results_.Reset();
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
    results_.SetAutoCommit(on);
}

void TOdbcConnection::EndTransaction(bool commit)
{
    if (!OdbcOk(SQLEndTran(SQL_HANDLE_DBC, dbc_, commit ? SQL_COMMIT : SQL_ROLLBACK)))
        Raise("Cannot end the transaction");
}

std::optional<AnsiString> TOdbcConnection::CursorName(const void* statement)
{
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!OdbcOk(SQLGetCursorNameW(static_cast<const TOdbcStatement*>(statement)->Handle(), name,
                                  SQLSMALLINT(std::size(name)), &length)))
        return std::nullopt;
    size_t chars = std::min<size_t>(size_t(length), std::size(name) - 1);
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(name), chars));
}

std::optional<std::vector<AnsiString>> TOdbcConnection::OpenCursors()
{
    SQLHSTMT h = nullptr;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &h)))
        return std::nullopt;
    std::vector<AnsiString> names;
    std::u16string sql = u"select name from pg_cursors";
    bool ok = OdbcOk(SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(sql.data()), SQLINTEGER(sql.size())));
    SQLRETURN rc = SQL_ERROR;
    while (ok && OdbcOk(rc = SQLFetch(h))) {
        char16_t name[128] = {};
        SQLLEN indicator = 0;
        ok = OdbcOk(SQLGetData(h, 1, SQL_C_WCHAR, name, sizeof name, &indicator)) && indicator >= 0;
        if (ok)
            names.push_back(WideToAnsi(std::u16string_view(name, std::min<size_t>(size_t(indicator) / 2, 127))));
    }
    ok = ok && rc == SQL_NO_DATA;
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    if (!ok)
        return std::nullopt;
    return names;
}

// Turning autocommit on commits what is open, per ODBC. The mode is left first only so that
// the driver sees a change; the answer to turning it on again says whether the commit happened.
bool TOdbcConnection::Commit()
{
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    return OdbcOk(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));
}
