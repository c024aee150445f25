// What a database holds, read with its own shell (sqlite3, mariadb, psql), apart from the
// links under test.
#pragma once

#include "AdoBackends.h"

#include <cstdio>

inline std::string ShellReplace(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

inline std::string ShellQuote(const std::string& text) { return "'" + ShellReplace(text, "'", "'\\''") + "'"; }

// What the shell prints for Sql (UTF-8) on the backend's database (SQLite: the file
// SqliteFile): a line a row, "|" between values.
inline std::string Shell(const AdoBackend& backend, const std::string& sqliteFile, const std::string& sql)
{
    std::string command;
    if (backend.kind == AdoBackend::SQLite) {
        command = "sqlite3 " + ShellQuote(sqliteFile) + " " + ShellQuote(sql);
    } else if (backend.kind == AdoBackend::PostgreSql) {
        const testdb::Server s = *testdb::PostgreSql();
        command = "PGPASSWORD=" + ShellQuote(s.password) + " psql -X -h 127.0.0.1 -p " + s.port + " -U " + s.user +
                  " -d " + s.database + " -qAt -c " + ShellQuote(sql);
    } else {
        const testdb::Server s = *testdb::MariaDb();
        command = "MYSQL_PWD=" + ShellQuote(s.password) + " mariadb -h127.0.0.1 -P" + s.port + " -u" + s.user +
                  " --default-character-set=utf8mb4 -N -B " + s.database + " -e " + ShellQuote(sql);
    }
    FILE* shell = popen((command + " 2>&1").c_str(), "r");
    if (!shell)
        return "(no shell)";
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;)
        out.append(buffer, n);
    pclose(shell);
    return ShellReplace(out, "\t", "|");
}
