// What the engine tests share: a working folder for the logs with a fixed clock and
// scripted message boxes, the test servers, and names of this process's own objects.
#pragma once

#include "platform/testing/FixedClock.h"
#include "platform/testing/TempFolder.h"
#include "core/VeskDB2007/DBCommon.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

// Objects of this process, so that runs sharing a server never meet.
inline AnsiString EnName(const char* base) { return AnsiString("en_") + base + "_" + std::to_string(getpid()); }

inline WideString W(const char* utf8) { return Utf8ToWide(utf8); }

// The clock reads 26 March 2008 14:05:09, so the error log is "SYS20080326.LOG".
class TEngineLogs {
public:
    TTempFolder folder;
    TScriptedDialogs dialogs;
    TFixedClock clock{TFixedClock::At(2008, 3, 26, 14, 5, 9)};

    // Only LogErrors on, as the application runs its engines.
    void Attach(TDBCommon& engine) const
    {
        engine.AppDir = AnsiToWide(folder.Path());
        engine.LogErrors = true;
    }
    std::string ErrorLog() const { return TTempFolder::Read(folder.File("SYS20080326.LOG")); }
    bool ErrorLogExists() const { return std::filesystem::exists(folder.File("SYS20080326.LOG")); }
    // One error-log line as the engines write it: date, time, three blanks, routine, code
    // and message; the statement, when echoed, on the next line.
    static std::string Line(const TErrMsg& r, const WideString* statement = nullptr)
    {
        std::string line = "2008/03/26 14:05:09   " + WideToAnsi(r.RoutineName) + "," + Ansi("錯誤代號:") +
                           std::to_string(r.Code) + "," + WideToAnsi(r.Message) + "\r\n";
        if (statement)
            line += WideToAnsi(*statement) + "\r\n";
        return line;
    }
};

// Statements that change rows, each with what the table (id integer, name varchar) holds
// after it: rows in all and rows named 'u'. A statement the database cannot run must fail
// and leave the table as it was. MariaDB has no WITH before INSERT, UPDATE or DELETE (it
// takes one inside INSERT ... SELECT); the others run every kind.
struct TChangingStatement {
    AnsiString sql;
    bool runs;
    int rows, named;
};
inline std::vector<TChangingStatement> ChangingStatements(const AnsiString& table, bool mariaDb)
{
    const AnsiString ten = "with recursive r(n) as (select 1 union all select n + 1 from r where n < 10) ";
    std::vector<TChangingStatement> steps = {
        {ten + "insert into " + table + " (id) select n from r", !mariaDb, mariaDb ? 0 : 10, 0},
    };
    if (mariaDb)
        steps.push_back({"insert into " + table + " (id) " + ten + "select n from r", true, 10, 0});
    const int kept = mariaDb ? 10 : 7;
    steps.insert(steps.end(), {
        {"with r(n) as (select 5) update " + table + " set name = 'u' where id <= (select n from r)", !mariaDb, 10,
         mariaDb ? 0 : 5},
        {"with r(n) as (select 3) delete from " + table + " where id <= (select n from r);", !mariaDb, kept,
         mariaDb ? 0 : 2},
        {"with r(n) as (select 100) insert into " + table + " (id) select n from r returning id", !mariaDb, kept + !mariaDb,
         mariaDb ? 0 : 2},
        {"insert into " + table + " (id, name) values (101, 'u') returning id", true, kept + 1 + !mariaDb,
         mariaDb ? 1 : 3},
        {"delete from " + table + " where id >= 100 returning id", true, kept, mariaDb ? 0 : 2},
    });
    return steps;
}
