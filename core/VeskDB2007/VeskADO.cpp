#include "core/VeskDB2007/VeskADO.h"

#include "core/VeskDB2007/ADOConnectionString.h"
#include "core/VeskDB2007/ExecKeywords.h"
#include "core/VeskDB2007/ObjectList.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <iterator>

namespace {

constexpr std::u16string_view ConnectRoutine = u"TVeskADO.SQLConnection()";
constexpr std::u16string_view DataSetRoutine = u"TVeskADO.SQLDataSet()";
constexpr std::u16string_view CommandRoutine = u"TVeskADO.SQLCommand()";
constexpr const char* DataSetTrace = "TVeskADO.SQLDataSet";
constexpr const char* CommandTrace = "TVeskADO.SQLCommand";

// Seconds a statement may run; the connect's own time-out is the caller's.
constexpr int CommandTimeoutSeconds = 60;
constexpr int RowCacheSize = 1000;

WideString Text(const char* utf8) { return Utf8ToWide(utf8); }
WideString MessageOf(const std::exception& e) { return AnsiToWide(e.what()); }

}  // namespace

TVeskADO::TVeskADO() : Connection(std::make_unique<TADOConnection>()) {}

TVeskADO::~TVeskADO() { Disconnect(); }

bool TVeskADO::IsConnected() const { return Connection->Connected(); }

void TVeskADO::Reconnect()
{
    Connection->SetConnected(false);
    Connection->SetConnected(true);
}

TOdbcConnection& TVeskADO::Odbc() { return Connection->Odbc(); }

bool TVeskADO::ConnectionOpen() const { return Connection->State() != stClosed && Connection->Connected(); }

const TSqlLexis& TVeskADO::Lexis() const
{
    static const TSqlLexis general;
    return ConnectionOpen() ? Connection->Odbc().Traits().lexis : general;
}

void TVeskADO::Disconnect()
{
    if (Connection->State() != stClosed || Connection->Connected() || Connection->Lost())
        Connection->Close();
    Server.clear();
    User.clear();
    Database.clear();
    Password.clear();
    ConnString.clear();
    connProperties_.clear();
    Kind = DatabaseKind::None;
}

void TVeskADO::GetFieldNames(const AnsiString& TableName, TStrings* List)
{
    if (!IsConnected())
        return;
    try {
        Connection->GetFieldNames(TableName, List);
    } catch (const std::exception&) {
        // A table that cannot be described simply has no columns to offer.
    }
}

std::vector<TCatalogTable> TVeskADO::ListObjects(bool SystemTables, const AnsiString& SchemaPattern)
{
    TADODataSet schema;
    schema.CacheSize = RowCacheSize;
    Connection->OpenSchema(siTables, &schema);
    TField* typeField = schema.FieldByName("TABLE_TYPE");
    TField* nameField = schema.FieldByName("TABLE_NAME");
    TField* schemaField = schema.FieldByName("TABLE_SCHEMA");
    std::vector<TCatalogTable> objects;
    for (schema.First(); !schema.Eof(); schema.Next()) {
        AnsiString type = typeField->AsString(), name = nameField->AsString(), owner = schemaField->AsString();
        if (type != "TABLE" && type != "VIEW" && !(SystemTables && type == "SYSTEM TABLE"))
            continue;
        if (name.find('=') != AnsiString::npos)
            continue;
        if (SchemaPattern != "*" && !SameText(owner, SchemaPattern))
            continue;
        objects.push_back({Trim(owner).empty() ? AnsiString() : owner, name, type});
    }
    return objects;
}

void TVeskADO::GetObjectList(TStrings* List, bool SystemTables, bool WithType, const AnsiString& SchemaPattern)
{
    const std::vector<TCatalogTable> objects = ListObjects(SystemTables, SchemaPattern);
    List->BeginUpdate();
    List->Clear();
    for (const TCatalogTable& object : objects)
        List->Add(ObjectListEntry(object.type, object.schema, object.name, WithType));
    List->EndUpdate();
}

void TVeskADO::SQLConnection(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database,
                             const AnsiString& User, const AnsiString& Password, uint8_t CursorSel,
                             const AnsiString& Location, int Port, int Timeout, TErrMsg& ErrMsg)
{
    SQLConnection(Kind, Server, Database, User, Password, CursorSel, Location, Port, Timeout, AnsiString(), ErrMsg);
}

void TVeskADO::SQLConnection(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database,
                             const AnsiString& User, const AnsiString& Password, uint8_t CursorSel,
                             const AnsiString& Location, int Port, int Timeout, const AnsiString& Link,
                             TErrMsg& ErrMsg)
{
    ErrMsg.RoutineName = WideString(ConnectRoutine);
    ErrMsg.Message.clear();
    this->Server = Trim(Server);
    this->User = Trim(User);
    this->Database = Trim(Database);
    this->Password = Trim(Password);
    this->Location = Trim(Location);
    this->Kind = Kind;
    try {
        if (CursorSel == 0)
            Connection->CursorLocation = clUseServer;
        else if (CursorSel == 1)
            Connection->CursorLocation = clUseClient;
        Connection->LoginPrompt = false;
        Connection->CommandTimeout = CommandTimeoutSeconds;
        Connection->ConnectionTimeout = Timeout;
        Connection->ConnectOptions = coAsyncConnect;
        // A kind that ADO does not serve keeps the last string: empty after Disconnect, so
        // opening fails.
        if (auto built = ADOConnectionString(Kind, this->Server, this->Database, this->User, this->Password,
                                             this->Location, Port)) {
            ConnString = AnsiToWide(built->Text);
            connProperties_ = std::move(built->Properties);
            if (Kind == DatabaseKind::ODBC && !Link.empty()) {
                TConnectionProperties typed = OdbcKeywordsOf(Link);
                connProperties_.insert(connProperties_.end(), typed.begin(), typed.end());
            }
        }
        Connection->SetConnectionString(WideToAnsi(ConnString), connProperties_);
        Connection->Open();
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("連接後端資料庫成功!");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, ConnectRoutine, -1,
                      Text("連接後端 [") + AnsiToWide(Server) + Text("]資料庫失敗!") + u"\r\n" + MessageOf(e));
    }
}

void TVeskADO::SQLDataSet(std::unique_ptr<TADODataSet>& DataSet, const WideString& SQL, uint8_t CursorSel,
                          uint8_t LockSel, TErrMsg& ErrMsg)
{
    std::u16string_view statement = TrimmedStatement(SQL, Lexis());
    if (!ConnectionOpen()) {
        ReportNotConnected(ErrMsg, DataSetRoutine, -2, Text("尚未建立 Connection！"), WideString(statement));
        return;
    }
    AnsiString text = WideToAnsi(statement);
    if (TraceSQL)
        WriteSQLLog(DataSetTrace, text);

    if (!DataSet)
        DataSet = std::make_unique<TADODataSet>();
    DataSet->SetConnection(Connection.get());
    try {
        DataSet->Close();
    } catch (const std::exception&) {
        // A data set that fails to close is opened anew all the same.
    }
    DataSet->CacheSize = RowCacheSize;
    DataSet->CursorLocation = clUseClient;

    ErrMsg.RoutineName = WideString(DataSetRoutine);
    if (ExecKeywords(statement, ADOExecKeywords)) {
        try {
            Connection->Execute(text, cmdText);
            ErrMsg.Code = 0;
            ErrMsg.Message = Text("交易成功！");
        } catch (const std::exception& e) {
            ReportFailure(ErrMsg, DataSetRoutine, -1, Text("交易失敗！-") + MessageOf(e));
        }
        return;
    }
    try {
        DataSet->CommandType = cmdText;
        DataSet->SetCommandText(text);
        static constexpr TCursorType cursorTypes[] = {ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic};
        static constexpr TADOLockType lockTypes[] = {ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic};
        if (CursorSel < std::size(cursorTypes))
            DataSet->CursorType = cursorTypes[CursorSel];
        if (LockSel < std::size(lockTypes))
            DataSet->LockType = lockTypes[LockSel];
        DataSet->Open();
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("執行成功！");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, DataSetRoutine, -2, MessageOf(e));
    }
}

void TVeskADO::SQLCommand(const WideString& SQL, TErrMsg& ErrMsg)
{
    if (!ConnectionOpen()) {
        ReportNotConnected(ErrMsg, CommandRoutine, -2, Text("尚未建立 Connection！"), SQL);
        return;
    }
    RunCommand(WideToAnsi(TrimmedStatement(SQL, Lexis())), ErrMsg);
}

void TVeskADO::SQLCommand(const AnsiString& SQL, TErrMsg& ErrMsg)
{
    if (!ConnectionOpen()) {
        ReportNotConnected(ErrMsg, CommandRoutine, -2, Text("尚未建立 Connection！"), AnsiToWide(SQL));
        return;
    }
    RunCommand(TrimmedStatement(SQL, Lexis()), ErrMsg);
}

void TVeskADO::RunCommand(std::string_view statement, TErrMsg& ErrMsg)
{
    if (TraceSQL)
        WriteSQLLog(CommandTrace, AnsiString(statement));

    ErrMsg.RoutineName = WideString(CommandRoutine);
    TADOCommand command;
    command.ExecuteOptions = eoExecuteNoRecords;
    command.Connection = Connection.get();
    command.CommandType = cmdText;
    try {
        command.Execute(statement);
        ErrMsg.Code = 0;
        ErrMsg.Message = Text("執行指定SQL指令成功!");
    } catch (const std::exception& e) {
        ReportFailure(ErrMsg, CommandRoutine, -1, MessageOf(e), AnsiToWide(statement), TStatementEcho::BoxAndLog);
    }
}
