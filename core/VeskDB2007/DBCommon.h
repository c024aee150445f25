// The base of the two database engines: their folder and switches, the result record that
// every engine operation fills instead of raising, the error box, and the two log files
// (the dated error log and the statement trace "logger.log").
#pragma once

#include "platform/odbc/OdbcCatalog.h"
#include "platform/text/System.h"

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

class TOdbcConnection;
class TStrings;
class TVeskADO;
class TVeskBDE;

// 0 is success; every failure is below 0. Statement is filled only by not-connected answers.
struct TErrMsg {
    WideString RoutineName;
    int Code = 0;
    WideString Message;
    WideString Statement;
    // With a failure: the server dropped the link, which now reads as disconnected; the
    // message says that Connect opens it again.
    bool ConnectionLost = false;
};

// Where a failing statement is repeated after the message: in neither report, in the error
// box only, or in the box and the error log.
enum class TStatementEcho { None, Box, BoxAndLog };

// What a caller does with the engine at hand where the two engines' own pieces differ in
// type: a component of the BDE kind bound to the BDE engine's database, or one of the ADO
// kind to the ADO engine's connection.
class TEngineTwins {
public:
    virtual void With(TVeskBDE& Engine) = 0;
    virtual void With(TVeskADO& Engine) = 0;

protected:
    ~TEngineTwins() = default;
};

class TDBCommon : public TObject {
public:
    // Switches off; AppDir the current folder with "/" appended.
    TDBCommon();

    // What both engines do, so that a window asks the engine at hand without knowing which.
    virtual bool IsConnected() const = 0;
    // Closes the link and forgets its parameters.
    virtual void Disconnect() = 0;
    // Closes the link and opens it again with the same parameters; raises when it cannot.
    virtual void Reconnect() = 0;
    // The linked database: its description (how it reads and spells names, its statements)
    // and its catalogue. Raises when it cannot be reached.
    virtual TOdbcConnection& Odbc() = 0;
    // A table's columns; nothing when not connected, and failures are swallowed.
    virtual void GetFieldNames(const AnsiString& TableName, TStrings* List) = 0;
    // Tables and views (and system tables on request) of the schema SchemaPattern, or of
    // every schema for "*", with their schema and name as the database holds them.
    // Failures reach the caller.
    virtual std::vector<TCatalogTable> ListObjects(bool SystemTables, const AnsiString& SchemaPattern) = 0;
    // Executes one statement without a result set.
    virtual void SQLCommand(const WideString& SQL, TErrMsg& ErrMsg) = 0;
    // Calls the twin that takes this engine.
    virtual void Visit(TEngineTwins& Twins) = 0;

    bool TraceSQL = false;          // each statement goes to the trace before it runs
    WideString AppDir;              // folder of both logs, fixed at construction
    bool EnglishMessages = false;   // the trace reports success in English
    bool ShowErrorBox = false;      // failures are shown in an error box
    bool LogErrors = false;         // failures are appended to the dated error log
    // Told of every failure on a link that its server dropped, after the record is filled
    // and before the box shows, so that the windows can show the link as disconnected.
    std::function<void(const TErrMsg&)> OnLinkLost;

    // OK button, error icon.
    void ShowError(const AnsiString& Caption, const AnsiString& Text);
    // Append one line to the trace or the error log. Neither raises: a log that cannot be
    // opened or written answers -1, so the engine operation still answers with its own record.
    TErrMsg WriteSQLLog(const AnsiString& RoutineName, const AnsiString& SQL);
    TErrMsg WriteErrorLog(const AnsiString& Text);

    // A failed operation: fills ErrMsg, then shows the box ("錯誤代號:" + code + CR LF +
    // message) and appends "routine,錯誤代號:code,message" to the error log, each when its
    // switch is on; Echo repeats SQL after a CR LF in the box or in both.
    void ReportFailure(TErrMsg& ErrMsg, std::u16string_view RoutineName, int Code, const WideString& Message,
                       const WideString& SQL = {}, TStatementEcho Echo = TStatementEcho::None);
    // Not connected: the record with the statement and the box when asked; never logged.
    void ReportNotConnected(TErrMsg& ErrMsg, std::u16string_view RoutineName, int Code, const WideString& Message,
                            const WideString& SQL);

    // Tells OnLinkLost when the link was found dropped by a call that did not go through the
    // engine's own operations (rows read through its data set, a statement of the caller's
    // on its connection); True when it was.
    bool TellLostLink();

    // Ends the message of a failure on a dropped link.
    static constexpr const char* LostLinkNote = "與資料庫的連線已中斷，請按 Connect 重新連線。";

protected:
    // Whether the engine's open link was dropped by its server.
    virtual bool LinkLost() const { return false; }

private:
    AnsiString LogFolder();
    // Box and log of a failure, each when its switch is on; an echo repeats the statement.
    void Report(const TErrMsg& ErrMsg, const WideString* boxEcho, const WideString* logEcho);
    void ShowFailure(const TErrMsg& ErrMsg, const WideString* echo);
    void NoteLostLink(TErrMsg& ErrMsg);
};

// ForBDE(TVeskBDE&) or ForADO(TVeskADO&), whichever takes Engine, and its answer.
template <class ForBDE, class ForADO>
auto WithEngine(TDBCommon& Engine, ForBDE&& forBDE, ForADO&& forADO)
{
    using Answer = std::invoke_result_t<ForBDE&, TVeskBDE&>;
    if constexpr (std::is_void_v<Answer>) {
        struct TTwins final : TEngineTwins {
            TTwins(ForBDE& bde, ForADO& ado) : bde_(bde), ado_(ado) {}
            void With(TVeskBDE& engine) override { bde_(engine); }
            void With(TVeskADO& engine) override { ado_(engine); }
            ForBDE& bde_;
            ForADO& ado_;
        } twins(forBDE, forADO);
        Engine.Visit(twins);
    } else {
        std::optional<Answer> answer;
        WithEngine(
            Engine, [&](TVeskBDE& engine) { answer.emplace(forBDE(engine)); },
            [&](TVeskADO& engine) { answer.emplace(forADO(engine)); });
        return std::move(*answer);
    }
}
