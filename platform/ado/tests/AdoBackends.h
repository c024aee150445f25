// The databases the ADO tests run against, each reached through an ADO connection string
// as the engines build them: a SQLite file (Jet provider), MariaDB through its own provider
// and through the ODBC provider, PostgreSQL through the ODBC provider; and, for tests of
// names, the second MariaDB, whose table names ignore case (MariaDbLc1, ODBC provider).
#pragma once

#include "platform/ado/ADODB.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/FileBytes.h"

#include <unistd.h>

struct AdoBackend {
    const char* name;
    enum Kind { SQLite, MariaDbProv, MariaDbOdbc, MariaDbLc1, PostgreSql } kind;
};

inline std::ostream& operator<<(std::ostream& os, const AdoBackend& b) { return os << b.name; }

// An ADO-quoted value: double quotes around, inner quotes doubled.
inline AnsiString AdoQuote(const std::string& v)
{
    AnsiString out = "\"";
    for (char c : v)
        out += c == '"' ? AnsiString("\"\"") : AnsiString(1, c);
    return out + "\"";
}

inline AnsiString OdbcBraced(const std::string& v)
{
    AnsiString out = "{";
    for (char c : v)
        out += c == '}' ? AnsiString("}}") : AnsiString(1, c);
    return out + "}";
}

// Table names of this process, so that runs sharing a server never meet.
inline AnsiString DaName(const char* base) { return AnsiString("da_") + base + "_" + std::to_string(getpid()); }

class AdoTest : public ::testing::TestWithParam<AdoBackend> {
protected:
    TTempFolder folder;
    TADOConnection conn;
    std::string password;

    void SetUp() override
    {
        AdoBackend b = GetParam();
        std::optional<testdb::Server> server;
        if (b.kind == AdoBackend::SQLite) {
            WriteFileBytes(folder.File("a.db"), "");
            conn.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.File("a.db") +
                                     ";Persist Security Info=False");
        } else {
            server = b.kind == AdoBackend::PostgreSql ? testdb::PostgreSql()
                     : b.kind == AdoBackend::MariaDbLc1 ? testdb::MariaDbLc1()
                                                        : testdb::MariaDb();
            VESK_REQUIRE_SERVER(server, b.name)
            password = server->password;
            const testdb::Server& s = *server;
            if (b.kind == AdoBackend::MariaDbProv)
                conn.SetConnectionString("Provider=MySQLProv;User ID=" + s.user + ";Password=" + AdoQuote(s.password) +
                                         ";Location=" + s.database + ";Data Source=127.0.0.1;PORT=" + s.port +
                                         ";Extended Properties=\"\"");
            else if (b.kind == AdoBackend::MariaDbOdbc || b.kind == AdoBackend::MariaDbLc1)
                conn.SetConnectionString("Provider=MSDASQL.1;Driver={MariaDB Unicode};Server=127.0.0.1;Port=" + s.port +
                                         ";Database=" + s.database + ";Uid=" + s.user + ";Pwd=" + OdbcBraced(s.password));
            else
                conn.SetConnectionString("Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" +
                                         s.port + ";Database=" + s.database + ";Uid=" + s.user +
                                         ";Pwd=" + OdbcBraced(s.password));
        }
        conn.LoginPrompt = false;
        conn.Open();
    }

    void TearDown() override
    {
        for (const AnsiString& t : created_)
            Try("drop view " + t) || Try("drop table " + t);
    }

    bool Try(const AnsiString& sql)
    {
        try {
            if (!conn.Connected())
                conn.Open();
            conn.Execute(sql);
            return true;
        } catch (const Exception&) {
            return false;
        }
    }

    // Creates a table (or view) of this test, dropped again at the end.
    void Create(const AnsiString& name, const AnsiString& ddl)
    {
        Try("drop table " + name);
        conn.Execute(ddl);
        created_.insert(created_.begin(), name);
    }

    bool Is(AdoBackend::Kind k) const { return GetParam().kind == k; }
    bool IsMariaDb() const { return Is(AdoBackend::MariaDbProv) || Is(AdoBackend::MariaDbOdbc) || Is(AdoBackend::MariaDbLc1); }
    const char* DateTimeType() const { return Is(AdoBackend::PostgreSql) ? "timestamp" : "datetime"; }
    const char* DoubleType() const { return Is(AdoBackend::PostgreSql) ? "double precision" : Is(AdoBackend::SQLite) ? "real" : "double"; }

private:
    std::vector<AnsiString> created_;
};

inline const AdoBackend AllBackends[] = {
    {"SQLite", AdoBackend::SQLite},
    {"MariaDbProv", AdoBackend::MariaDbProv},
    {"MariaDbOdbc", AdoBackend::MariaDbOdbc},
    {"PostgreSql", AdoBackend::PostgreSql},
};
