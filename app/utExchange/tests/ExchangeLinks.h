// What the export and import run tests share: a link to a real database through the
// engine the user picks (a SQLite file through ADO; MariaDB through the MySQL provider, a
// DSN-less ODBC string or a BDE alias; PostgreSQL through a DSN-less ODBC string or a BDE
// alias), a table of the test's own and its empty copy (id, txt, r, d), the export and
// import runs as the main window starts them, and a report that records what they say.
#pragma once

#include "ExchangeTestSupport.h"

#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"

#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/bde/DBTables.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

enum class Link { AdoFile, AdoMySqlProvider, AdoOdbc, BdeAlias, BdeFolder };

struct Target {
    const char* name;
    Backend backend;
    Link link;
};
inline std::ostream& operator<<(std::ostream& os, const Target& t) { return os << t.name; }

inline const Target SQLiteFile{"SQLite", Backend::SQLite, Link::AdoFile};
inline const Target SQLiteFolder{"SQLite_BDE", Backend::SQLite, Link::BdeFolder};
inline const Target MariaDBProvider{"MariaDB_MySQLProv", Backend::MariaDB, Link::AdoMySqlProvider};
inline const Target MariaDBOdbc{"MariaDB", Backend::MariaDB, Link::AdoOdbc};
inline const Target MariaDBAlias{"MariaDB_BDE", Backend::MariaDB, Link::BdeAlias};
inline const Target PostgreSQLOdbc{"PostgreSQL", Backend::PostgreSQL, Link::AdoOdbc};
inline const Target PostgreSQLAlias{"PostgreSQL_BDE", Backend::PostgreSQL, Link::BdeAlias};

// Every way the navigator links to a database: SQLite through its file, MariaDB through the
// provider, ODBC and an alias, PostgreSQL through ODBC and an alias.
inline auto EveryLink()
{
    return ::testing::Values(SQLiteFile, MariaDBProvider, MariaDBOdbc, MariaDBAlias, PostgreSQLOdbc, PostgreSQLAlias);
}

inline std::string TargetName(const ::testing::TestParamInfo<Target>& info) { return info.param.name; }

// One row of the test's table: id, text, real, date-time.
struct Row {
    int64_t id;
    std::optional<std::string> text;  // UTF-8
    double real;
    SQL_TIMESTAMP_STRUCT stamp;
};

class ExchangeLink : public ::testing::TestWithParam<Target> {
protected:
    TTempFolder folder;
    TVeskADO ado;
    TVeskBDE bde;
    AnsiString source = "xr_src_" + std::to_string(getpid()), copy = "xr_dst_" + std::to_string(getpid());

    void SetUp() override
    {
        ado.AppDir = bde.AppDir = AnsiToWide(folder.Path());
        TErrMsg r;
        if (GetParam().link == Link::BdeFolder) {
            ConnectFolder(r);
        } else if (Is(Backend::SQLite)) {
            testdb::NewDatabaseFile(folder.File("x.db"));
            ado.SQLConnection(DatabaseKind::Access, folder.File("x.db"), "", "", "", 1, "", 0, 60, r);
        } else {
            auto found = Is(Backend::MariaDB) ? testdb::MariaDb() : testdb::PostgreSql();
            VESK_REQUIRE_SERVER(found, GetParam().name)
            const testdb::Server& server = *found;
            if (IsBde())
                ConnectAlias(server, r);
            else if (GetParam().link == Link::AdoMySqlProvider)
                ado.SQLConnection(DatabaseKind::MySQL, "127.0.0.1", "", server.user, server.password, 1,
                                  server.database, std::atoi(server.port.c_str()), 60, r);
            else
                ado.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60,
                                  "Provider=MSDASQL.1;Driver={" + AnsiString(Is(Backend::MariaDB) ? "MariaDB" : "PostgreSQL") +
                                      " Unicode};Server=127.0.0.1;Port=" + server.port + ";Database=" + server.database +
                                      ";UID=" + server.user + ";PWD={" + server.password + "}",
                                  r);
        }
        ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        DropTables();
        CreateTable(source);
        CreateTable(copy);
    }
    void TearDown() override
    {
        if (Connected())
            DropTables();
        Session().SetConfigFile("");
    }

    bool Is(Backend b) const { return GetParam().backend == b; }
    bool IsBde() const { return GetParam().link == Link::BdeAlias || GetParam().link == Link::BdeFolder; }
    bool Connected() const { return IsBde() ? bde.IsConnected() : ado.IsConnected(); }
    TOdbcConnection& Odbc() { return IsBde() ? bde.Database->Odbc() : ado.Connection->Odbc(); }
    // The export target the round trips name: MySQL doubles its backslashes.
    int ExportDBType() const { return Is(Backend::MariaDB) ? 2 : 1; }

    // The rows of Select as the script page opens them through the test's engine; null, the
    // failure recorded, when the query fails.
    TDataSet* OpenRows(const AnsiString& select)
    {
        TErrMsg r;
        if (IsBde())
            bde.SQLQuery(bdeRows_, AnsiToWide(select), r);
        else
            ado.SQLDataSet(adoRows_, AnsiToWide(select), 3, 2, r);
        EXPECT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        if (r.Code != 0)
            return nullptr;
        return IsBde() ? static_cast<TDataSet*>(bdeRows_.get()) : adoRows_.get();
    }

    void Command(const AnsiString& sql)
    {
        TOdbcStatement stmt(Odbc());
        stmt.ExecDirect(sql);
    }
    void DropTables()
    {
        for (const AnsiString& t : {source, copy}) {
            try {
                Command("drop table " + t);
            } catch (const std::exception&) {
            }
        }
    }
    void CreateTable(const AnsiString& name)
    {
        const char* types = Is(Backend::SQLite)    ? "(id integer, txt text, r real, d datetime)"
                            : Is(Backend::MariaDB) ? "(id bigint, txt longtext, r double, d datetime) "
                                                     "character set utf8mb4"
                                                   : "(id bigint, txt text, r double precision, d timestamp)";
        Command("create table " + name + " " + types);
    }
    // Rows into the source table through parameters, so that no literal stands between.
    void Insert(const std::vector<Row>& rows)
    {
        TOdbcStatement stmt(Odbc());
        stmt.Prepare("insert into " + source + " (id, txt, r, d) values (?, ?, ?, ?)");
        for (const Row& row : rows) {
            std::vector<TOdbcParam> params = {
                TOdbcParam::OfInt(row.id, SQL_BIGINT),
                row.text ? TOdbcParam::OfText(Utf8ToWide(*row.text), SQL_WLONGVARCHAR)
                         : TOdbcParam::OfNull(SQL_WLONGVARCHAR),
                TOdbcParam::OfFloat(row.real, SQL_DOUBLE),
                TOdbcParam::OfStamp(row.stamp, SQL_TYPE_TIMESTAMP),
            };
            stmt.BindParams(params);
            stmt.Execute();
            stmt.CloseCursor();
        }
    }
    // Every value of a table, ordered by id, as the export reads it.
    std::vector<std::vector<TExportValue>> Read(const AnsiString& table)
    {
        auto rows = OdbcSource(Odbc(), "select id, txt, r, d from " + table + " order by id");
        std::vector<std::vector<TExportValue>> values;
        for (; !rows->AtEnd(); rows->Next()) {
            values.emplace_back(4);
            for (int i = 0; i < 4; ++i)
                rows->Value(i, values.back()[size_t(i)]);
        }
        return values;
    }
    TExportOutcome Export(const AnsiString& file, const AnsiString& extension, TRecordedReport& report,
                          int exportDBType)
    {
        TExportRequest request{file, extension, copy,
                               ExportDialect(exportDBType, IsBde() ? TExportEngine::BDE : TExportEngine::ADO)};
        return RunTableExport(
            request, [&] { return IsBde() ? TableSource(bde, source) : TableSource(ado, source); }, report);
    }
    TExportOutcome Export(const AnsiString& file, const AnsiString& extension, TRecordedReport& report)
    {
        return Export(file, extension, report, ExportDBType());
    }
    TImportOutcome Import(const AnsiString& file, const AnsiString& extension, TRecordedReport& report)
    {
        auto executor = IsBde() ? BdeExecutor(bde) : AdoExecutor(ado);
        report.answers = {IDABORT};  // a failure must not be answered Retry for ever
        return RunTableImport({file, extension, copy, folder.Path()}, *executor, report);
    }

private:
    // A STANDARD alias on the test's folder: its tables live in the folder's SQLite file.
    void ConnectFolder(TErrMsg& r)
    {
        const AnsiString aliases = folder.File("aliases.ini");
        testdb::NewDatabaseFile(folder.File(StandardTablesFile));
        WriteFileBytes(aliases, "[XR_STD]\r\nDRIVER=STANDARD\r\nPATH=" + folder.Path() + "\r\n");
        Session().SetConfigFile(aliases);
        bde.SQLConnection("XR_STD", "", "", "", "", r);
    }
    // An alias of the test's own, as the connection dialog's BDE page connects it.
    void ConnectAlias(const testdb::Server& server, TErrMsg& r)
    {
        const AnsiString aliases = folder.File("aliases.ini");
        if (Is(Backend::MariaDB)) {
            WriteFileBytes(aliases, "[XR_MY]\r\nDRIVER=MySQL\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server.port +
                                        "\r\nDATABASE NAME=" + server.database + "\r\n");
            Session().SetConfigFile(aliases);
            bde.SQLConnection("XR_MY", "127.0.0.1", server.database, server.user, server.password, r);
            return;
        }
        WriteFileBytes(aliases, "[XR_PG]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server.port +
                                    "\r\nDATABASE NAME=" + server.database + "\r\nUSER NAME=" + server.user +
                                    "\r\nPASSWORD=" + server.password + "\r\n");
        Session().SetConfigFile(aliases);
        bde.SQLConnection("XR_PG", "", "", "", "", r);
    }

    std::unique_ptr<TADODataSet> adoRows_;  // the rows OpenRows opened last
    std::unique_ptr<TQuery> bdeRows_;
};
