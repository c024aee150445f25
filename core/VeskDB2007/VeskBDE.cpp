#include "core/VeskDB2007/VeskBDE.h"

#include "core/VeskDB2007/BDEDrivers.h"
#include "core/VeskDB2007/ExecKeywords.h"
#include "core/VeskDB2007/ObjectList.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

constexpr std::u16string_view ConnectRoutine = u"SQLConnection()";
constexpr std::u16string_view QueryRoutine = u"TVeskBDE.SQLQuery()";
constexpr std::u16string_view CommandRoutine = u"TVeskBDE.SQLCommand()";
constexpr const char* QueryTrace = "TVeskBDE.SQLQuery";
constexpr const char* CommandTrace = "TVeskBDE.SQLCommand";

WideString Text(const char* utf8) { return Utf8ToWide(utf8); }
WideString MessageOf(const std::exception& e) { return AnsiToWide(e.what()); }

// Releases a counted open of the session at the end of a scope.
class TDatabaseUse {
public:
    explicit TDatabaseUse(const AnsiString& name) : database_(Session().OpenDatabase(name)) {}
    ~TDatabaseUse() { Session().CloseDatabase(database_); }
    TDatabase* operator->() const { return database_; }

private:
    TDatabase* database_;
};

}  // namespace

TVeskBDE::TVeskBDE() : Database(std::make_unique<TDatabase>()) {}

TVeskBDE::~TVeskBDE() { Disconnect(); }

bool TVeskBDE::IsConnected() const { return Database->Connected(); }

void TVeskBDE::Reconnect()
{
    Database->SetConnected(false);
    Database->SetConnected(true);
}

TOdbcConnection& TVeskBDE::Odbc() { return Database->Odbc(); }

const TSqlLexis& TVeskBDE::Lexis() const
{
    static const TSqlLexis general;
    return IsConnected() ? Database->Odbc().Traits().lexis : general;
}

void TVeskBDE::Disconnect()
{
    Database->SetConnected(false);
    AliasName.clear();
    User.clear();
    Server.clear();
    Password.clear();
    Driver.clear();
    Kind = DatabaseKind::None;
}

void TVeskBDE::GetFieldNames(const AnsiString& TableName, TStrings* List)
{
    if (!IsConnected())
        return;
    try {
        Database->GetFieldNames(TableName, List);
    } catch (const std::exception&) {
        // A table that cannot be described simply has no columns to offer.
    }
}

std::vector<TCatalogTable> TVeskBDE::ListObjects(bool SystemTables, const AnsiString& SchemaPattern)
{
    TDatabaseUse database(Database->DatabaseName());
    std::vector<TCatalogTable> objects;
    for (const TBDETableEntry& table : database->TableList(SystemTables)) {
        if (table.Name.find('=') != AnsiString::npos)
            continue;
        const AnsiString folder = table.Schema.empty() ? AnsiString(NoSchemaName) : table.Schema;
        if (SchemaPattern != "*" && !SameText(folder, SchemaPattern))
            continue;
        objects.push_back({table.Schema, table.Table, table.View ? "VIEW" : "TABLE"});
    }
    return objects;
}

void TVeskBDE::GetObjectList(TStrings* List, bool SystemTables, bool WithType, const AnsiString& SchemaPattern)
{
    List->BeginUpdate();
    try {
        List->Clear();
        TDatabaseUse database(Database->DatabaseName());
        for (const TBDETableEntry& table : database->TableList(SystemTables)) {
            const AnsiString& name = table.Name;
            if (name.find('=') != AnsiString::npos)
                continue;
            size_t dot = FindAnsi(name, ".");
            AnsiString schema = dot == AnsiString::npos ? AnsiString(NoSchemaName) : Trim(name.substr(0, dot));
            if (SchemaPattern != "*" && !SameText(schema, SchemaPattern))
                continue;
            List->Add(ObjectListEntry(table.View ? "VIEW" : "TABLE", "", name, WithType));
        }
    } catch (...) {
        List->EndUpdate();
        throw;
    }
    List->EndUpdate();
}

void TVeskBDE::SQLConnection(const AnsiString& AliasName, const AnsiString& Server, const AnsiString& Database,
                             const AnsiString& User, const AnsiString& Password, TErrMsg& ErrMsg)
{
    ErrMsg.RoutineName = WideString(ConnectRoutine);
    this->AliasName = Trim(AliasName);
    this->Server = Trim(Server);
    this->User = Trim(User);
    this->Password = Trim(Password);
    Driver.clear();
    if (!Session().IsAlias(AliasName)) {
        // Only reported in the record: the dialog shows it itself.
        ErrMsg.Code = -1;
        ErrMsg.Message = Text("BDE [") + AnsiToWide(UpperCase(AliasName)) + Text("] 別名不存在!");
        return;
    }
    try {
        this->Database->LoginPrompt = false;
        this->Database->HandleShared = true;
        Driver = Session().GetAliasDriverName(AliasName);
        Kind = DriverKind(Driver);
        this->Database->SetAliasName(AliasName);
        this->Database->SetDatabaseName(AliasName);
        SetAliasParams(Kind, Server, Database, User, Password, this->Database->Params);
        this->Database->Open();
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("連接後端") + AnsiToWide(Database) + Text("資料庫成功!");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, ConnectRoutine, -2, Text("連接資料庫失敗") + u"\r\n" + MessageOf(e));
    }
}

void TVeskBDE::SQLQuery(std::unique_ptr<TQuery>& Query, const WideString& SQL, TErrMsg& ErrMsg)
{
    if (!IsConnected()) {
        ReportNotConnected(ErrMsg, QueryRoutine, -3, Text("尚未建立 Connection！"), SQL);
        return;
    }
    std::u16string_view statement = TrimmedStatement(SQL, Lexis());
    AnsiString text = WideToAnsi(statement);
    if (TraceSQL)
        WriteSQLLog(QueryTrace, text);

    if (!Query)
        Query = std::make_unique<TQuery>();
    Query->SetDatabaseName(Database->DatabaseName());
    try {
        Query->Close();
    } catch (const std::exception&) {
        // A query that fails to close is run anew all the same.
    }
    if (statement.empty()) {
        ReportFailure(ErrMsg, QueryRoutine, -2, Text("執行SQL語法失敗 !"), {}, TStatementEcho::Box);
        return;
    }
    bool action = ExecKeywords(statement, BDEExecKeywords);
    ErrMsg.RoutineName = WideString(QueryRoutine);
    try {
        if (Query->Active())
            Query->Close();
        Query->SQL().Clear();
        Query->SQL().Add(text);
        if (action) {
            try {
                Query->Prepare();
                Query->ExecSQL();
            } catch (...) {
                Query->UnPrepare();
                throw;
            }
            Query->UnPrepare();
        } else {
            Query->Open();
        }
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("執行SQL語法成功!");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, QueryRoutine, -1, MessageOf(e));
    }
}

void TVeskBDE::SQLCommand(const WideString& SQL, TErrMsg& ErrMsg)
{
    if (!IsConnected()) {
        ReportNotConnected(ErrMsg, CommandRoutine, -3, Text("尚未建立 Connection！"), SQL);
        return;
    }
    std::u16string_view statement = TrimmedStatement(SQL, Lexis());
    TQuery query;
    query.SetDatabaseName(Database->DatabaseName());
    // One item, not the text split into lines: that would turn a lone CR or LF inside a
    // value into CR LF.
    query.SQL().Add(WideToAnsi(statement));
    if (TraceSQL)
        WriteSQLLog(CommandTrace, query.SQL().At(0));
    if (statement.empty()) {
        ReportFailure(ErrMsg, CommandRoutine, -2, Text("執行SQL語法失敗 !"), {}, TStatementEcho::BoxAndLog);
        return;
    }
    ErrMsg.RoutineName = WideString(CommandRoutine);
    try {
        query.Prepare();
        query.ExecSQL();
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("執行SQL語法成功!");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, CommandRoutine, -1, MessageOf(e), WideString(statement), TStatementEcho::BoxAndLog);
    }
    query.UnPrepare();
}
