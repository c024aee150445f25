// What the exchange runs' tests share: a report that records what the windows would show,
// and connections of both engines to a SQLite file and the MariaDB and PostgreSQL servers.
#pragma once

#include "app/utExchange/RunReport.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A box the run showed: its question or error.
struct TRunBox {
    AnsiString Caption, Text;
};

class TRecordedReport : public TRunReport {
public:
    std::vector<TRunBox> boxes;  // every question and error box, in order
    // The answers to the questions in turn (IDYES or IDNO, IDABORT, IDRETRY or IDIGNORE);
    // once used up, No and Abort. Answering, when set, answers instead, as a user who may
    // first repair the cause elsewhere.
    std::deque<int> answers;
    std::function<int(const TRunBox&)> answering;
    std::vector<AnsiString> log, memo;
    AnsiString message;
    std::vector<AnsiString> messages;  // every text spMessage showed, in order
    int64_t rowCount = -1;
    int stopAtRow = -1;  // Stop pressed before this row (1-based)
    int rowsAsked = 0;

    void Log(const AnsiString& line) override { log.push_back(line); }
    void Memo(const AnsiString& line) override { memo.push_back(line); }
    void Message(const AnsiString& text) override
    {
        message = text;
        messages.push_back(text);
    }
    void RowCount(int64_t count) override { rowCount = count; }
    void Progress(int) override {}
    void Running(bool) override {}
    bool StopRequested() override { return ++rowsAsked == stopAtRow; }
    bool Ask(const AnsiString& caption, const AnsiString& text) override { return Answer(caption, text) == IDYES; }
    int Retry(const AnsiString& caption, const AnsiString& text) override
    {
        const int answer = Answer(caption, text);
        return answer == IDRETRY || answer == IDIGNORE ? answer : IDABORT;
    }
    void Error(const AnsiString& caption, const AnsiString& text) override { boxes.push_back({caption, text}); }
    bool Logged(std::string_view utf8) const { return std::find(log.begin(), log.end(), Ansi(utf8)) != log.end(); }
    // The first line after the start line: what a failing run said first.
    AnsiString FirstNews() const { return log.size() > 1 ? log[1] : AnsiString(); }
    // The first log line that holds Text, empty when none.
    AnsiString LogHolding(const AnsiString& text) const
    {
        for (const AnsiString& l : log)
            if (l.find(text) != AnsiString::npos)
                return l;
        return {};
    }

private:
    int Answer(const AnsiString& caption, const AnsiString& text)
    {
        boxes.push_back({caption, text});
        if (answering)
            return answering(boxes.back());
        if (answers.empty())
            return IDNO;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

enum class Backend { SQLite, MariaDB, PostgreSQL };

// The test name of a database a test runs on (INSTANTIATE_TEST_SUITE_P's last argument).
inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : info.param == Backend::MariaDB ? "MariaDB" : "PostgreSQL";
}

inline std::optional<testdb::Server> ServerOf(Backend backend)
{
    return backend == Backend::MariaDB ? testdb::MariaDb() : testdb::PostgreSql();
}

// Connects Engine through the ADO engine (the servers' tests check first that the server
// runs). A SQLite database is made as Folder's "x.db".
inline bool ConnectAdo(TVeskADO& engine, Backend backend, const TTempFolder& folder)
{
    TErrMsg r;
    if (backend == Backend::SQLite) {
        if (!FileExists(folder.File("x.db")))
            testdb::NewDatabaseFile(folder.File("x.db"));
        engine.SQLConnection(DatabaseKind::Access, folder.File("x.db"), "", "", "", 1, "", 0, 60, r);
    } else {
        auto server = ServerOf(backend);
        AnsiString driver = backend == Backend::MariaDB ? "MariaDB Unicode" : "PostgreSQL Unicode";
        AnsiString link = "Provider=MSDASQL.1;Driver={" + driver + "};Server=127.0.0.1;Port=" + server->port +
                          ";Database=" + server->database + ";UID=" + server->user + ";PWD={" + server->password +
                          "}";
        engine.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60, link, r);
    }
    EXPECT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    return r.Code == 0;
}

// Connects Engine through a BDE alias of the database ConnectAdo reaches, written into an
// alias file of Folder that the session reads until the test ends.
inline bool ConnectBde(TVeskBDE& engine, Backend backend, const TTempFolder& folder)
{
    TErrMsg r;
    if (backend == Backend::SQLite) {
        TTempFolder::Write(folder.File("aliases.ini"), "[XI_LITE]\r\nDRIVER=MSACCESS\r\n");
        Session().SetConfigFile(folder.File("aliases.ini"));
        engine.SQLConnection("XI_LITE", "", folder.File("x.db"), "", "", r);
    } else {
        testdb::Server s = ServerOf(backend).value();
        const char* driver = backend == Backend::MariaDB ? "MySQL" : "PostgreSQL Unicode";
        TTempFolder::Write(folder.File("aliases.ini"), std::string("[XI_SRV]\r\nDRIVER=") + driver +
                                                           "\r\nSERVER NAME=127.0.0.1\r\nPORT=" + s.port +
                                                           "\r\nDATABASE NAME=" + s.database +
                                                           "\r\nUSER NAME=" + s.user + "\r\n");
        Session().SetConfigFile(folder.File("aliases.ini"));
        engine.SQLConnection("XI_SRV", "127.0.0.1", s.database, s.user, s.password, r);
    }
    EXPECT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    return r.Code == 0;
}
