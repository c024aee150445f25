// Each database's answers, from the name its driver reports, without a server; then that
// the names the drivers really report find their rows.
#include "platform/odbc/DatabaseTraits.h"

#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const char* s) { return s ? s : "(none)"; }

TEST(DatabaseTraits, EachDatabaseAnswersFromTheNameItsDriverReports)
{
    using V = TValueReading;
    using E = TImportEffect;
    using J = TRowJoining;
    const struct Case {
        const char* reported;
        TStreaming streaming;
        V heldValues;
        bool driverText;  // declared sizes do not hold, rows arrive as text, narrow UTF-8 calls
        const char* rowIdentity;
        const char* emptyInsert;
        const char* lastInsertId;
        const char* infinity;
        const char* bytesOpen;
        const char* dateTimeType;
        const char* bytesType;
        bool oracleDates;
        bool loose;  // text compares loosely
        TUnquotedCase unquoted;
        bool ignoresCase;
        const char* caseQuery;
        const char* schema;
        const char* schemaQuery;
        E effect;
        J joining;
        size_t joinedRows;
        size_t committedRows;
        const char* packetQuery;
        size_t lostSigns;
    } cases[] = {
        {"SQLite", TStreaming::WholeResults, V::AsHeldWithClass, true, "rowid", "DEFAULT VALUES",
         "SELECT last_insert_rowid()", "9e999", nullptr, "timestamp", "blob", false, false, TUnquotedCase::Ignored,
         true, nullptr, "main", nullptr, E::OneTransaction, J::Always, 1000, 100000, nullptr, 0},
        {"MariaDB", TStreaming::WholeResults, V::AsConverted, false, "", "() VALUES ()", "SELECT LAST_INSERT_ID()",
         nullptr, nullptr, "datetime", "longblob", false, true, TUnquotedCase::Ignored, false,
         "select @@lower_case_table_names", "", "select database()", E::OneTransaction,
         J::StrictTransactionalTables, 1000, 1000, "select @@max_allowed_packet", 7},
        // MySQL's driver, and a name that only begins with a known one, in other letters.
        {"MySQL", TStreaming::WholeResults, V::AsConverted, false, "", "() VALUES ()", "SELECT LAST_INSERT_ID()",
         nullptr, nullptr, "datetime", "longblob", false, true, TUnquotedCase::Ignored, false,
         "select @@lower_case_table_names", "", "select database()", E::OneTransaction,
         J::StrictTransactionalTables, 1000, 1000, "select @@max_allowed_packet", 7},
        {"mysql 8.0", TStreaming::WholeResults, V::AsConverted, false, "", "() VALUES ()", "SELECT LAST_INSERT_ID()",
         nullptr, nullptr, "datetime", "longblob", false, true, TUnquotedCase::Ignored, false,
         "select @@lower_case_table_names", "", "select database()", E::OneTransaction,
         J::StrictTransactionalTables, 1000, 1000, "select @@max_allowed_packet", 7},
        {"PostgreSQL", TStreaming::DeclareFetch, V::StampsAsText, false, "ctid", "DEFAULT VALUES",
         nullptr, "'Infinity'::float8", "decode('", "timestamp", "bytea", false, false,
         TUnquotedCase::Lower, false, nullptr, "", "select current_schema()", E::EachStatement, J::Always, 50,
         1000, nullptr, 3},
        {"Microsoft SQL Server", TStreaming::WholeResults, V::AsConverted, false, "", "DEFAULT VALUES",
         "SELECT @@IDENTITY", nullptr, nullptr, "timestamp", "blob", false, false, TUnquotedCase::Ignored, false,
         nullptr, "", nullptr, E::EachStatement, J::Never, 1000, 1000, nullptr, 0},
        {"Oracle", TStreaming::WholeResults, V::AsConverted, false, "", "DEFAULT VALUES", nullptr,
         "BINARY_DOUBLE_INFINITY", nullptr, "timestamp", "blob", true, false, TUnquotedCase::Ignored, false, nullptr,
         "", nullptr, E::EachStatement, J::Never, 1000, 1000, nullptr, 0},
        // Unknown, or no name at all (no connection): nothing is assumed.
        {"Informix", TStreaming::WholeResults, V::AsConverted, false, "", "DEFAULT VALUES", nullptr, nullptr,
         nullptr, "timestamp", "blob", false, false, TUnquotedCase::Ignored, false, nullptr, "", nullptr,
         E::EachStatement, J::Never, 1000, 1000, nullptr, 0},
        {"", TStreaming::WholeResults, V::AsConverted, false, "", "DEFAULT VALUES", nullptr, nullptr, nullptr,
         "timestamp", "blob", false, false, TUnquotedCase::Ignored, false, nullptr, "", nullptr, E::EachStatement,
         J::Never, 1000, 1000, nullptr, 0},
        // A name that a known one begins with is not that database.
        {"SQL", TStreaming::WholeResults, V::AsConverted, false, "", "DEFAULT VALUES", nullptr, nullptr, nullptr,
         "timestamp", "blob", false, false, TUnquotedCase::Ignored, false, nullptr, "", nullptr, E::EachStatement,
         J::Never, 1000, 1000, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        const TDatabaseTraits& t = DatabaseTraitsOf(c.reported);
        EXPECT_EQ(t.streaming, c.streaming);
        EXPECT_EQ(t.heldValues, c.heldValues);
        EXPECT_EQ(t.declaredSizesHold, !c.driverText);
        EXPECT_EQ(t.rowsArriveAsText, c.driverText);
        EXPECT_EQ(t.narrowUtf8Text, c.driverText);
        EXPECT_EQ(t.withRunsOnFetch, c.driverText);
        EXPECT_EQ(t.stampParamsToMillisecond, c.driverText);
        EXPECT_EQ(Text(t.rowIdentity), Text(c.rowIdentity));
        EXPECT_EQ(Text(t.emptyInsert), Text(c.emptyInsert));
        EXPECT_EQ(Text(t.lastInsertIdQuery), Text(c.lastInsertId));
        EXPECT_EQ(t.labelsAsBaseColumns, c.driverText);
        EXPECT_EQ(t.insertReturning, std::string_view(c.reported) == "PostgreSQL");
        EXPECT_EQ(Text(t.reals ? t.reals->infinity : nullptr), Text(c.infinity));
        EXPECT_EQ(Text(t.bytes ? t.bytes->open : nullptr), Text(c.bytesOpen));
        EXPECT_EQ(Text(t.dateTimeType), Text(c.dateTimeType));
        EXPECT_EQ(Text(t.bytesType), Text(c.bytesType));
        EXPECT_EQ(t.readsOracleDateCalls, c.oracleDates);
        EXPECT_EQ(t.textComparesLoosely, c.loose);
        EXPECT_EQ(t.unquotedNames, c.unquoted);
        EXPECT_EQ(t.namesIgnoreCase, c.ignoresCase);
        EXPECT_EQ(Text(t.namesIgnoreCaseQuery), Text(c.caseQuery));
        EXPECT_EQ(Text(t.defaultSchema), Text(c.schema));
        EXPECT_EQ(Text(t.defaultSchemaQuery), Text(c.schemaQuery));
        EXPECT_EQ(t.importEffect, c.effect);
        EXPECT_EQ(t.rowJoining, c.joining);
        EXPECT_EQ(t.joinedRows, c.joinedRows);
        EXPECT_EQ(t.committedRows, c.committedRows);
        EXPECT_EQ(Text(t.packetLimitQuery), Text(c.packetQuery));
        EXPECT_EQ(t.lostSigns.size(), c.lostSigns);
    }
}

TEST(DatabaseTraits, TheSpellingsOfNoNumbersAreWholeWhereADatabaseHasThem)
{
    const struct {
        const char* reported;
        const char *nan, *infinity, *negativeInfinity;
    } cases[] = {
        {"PostgreSQL", "'NaN'::float8", "'Infinity'::float8", "'-Infinity'::float8"},
        {"SQLite", nullptr, "9e999", "-9e999"},  // it keeps no NaN
        {"Oracle", "BINARY_DOUBLE_NAN", "BINARY_DOUBLE_INFINITY", "-BINARY_DOUBLE_INFINITY"},
    };
    for (const auto& c : cases) {
        const TRealSpelling* reals = DatabaseTraitsOf(c.reported).reals;
        ASSERT_NE(reals, nullptr) << c.reported;
        EXPECT_EQ(Text(reals->nan), Text(c.nan)) << c.reported;
        EXPECT_EQ(Text(reals->infinity), Text(c.infinity)) << c.reported;
        EXPECT_EQ(Text(reals->negativeInfinity), Text(c.negativeInfinity)) << c.reported;
    }
}

TEST(DatabaseTraits, ADriverNameTellsTheDatabaseBeforeTheLinkIsOpen)
{
    const struct {
        const char* driver;
        const char* database;  // the first name of its row; null: not told
    } cases[] = {
        {"PostgreSQL Unicode", "PostgreSQL"},
        {"postgresql ansi", "PostgreSQL"},
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "PostgreSQL"},
        {"MariaDB Unicode", nullptr},
        {"SQLite3", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const TDatabaseTraits* t = DatabaseTraitsOfDriver(c.driver);
        EXPECT_EQ(t ? std::string(t->names.front()) : std::string("(none)"), Text(c.database)) << c.driver;
    }
}

TEST(DatabaseTraits, EveryKnownRowHasANameAndTheUnknownOneComesLast)
{
    const std::vector<TDatabaseTraits>& table = DatabaseTraitsTable();
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(table.back().names.empty());
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        ASSERT_FALSE(table[i].names.empty()) << i;
        for (const AnsiString& name : table[i].names)
            EXPECT_EQ(&DatabaseTraitsOf(name), &table[i]) << name;
    }
    EXPECT_EQ(&DatabaseTraitsOf(""), &table.back());
}

// The names the drivers really report find their rows, and a connection hands its row out.
class DatabaseTraitsOnDatabases : public ::testing::TestWithParam<const char*> {
protected:
    void Connect()
    {
        const std::string which = GetParam();
        if (which == "SQLite") {
            conn.Connect("Driver={SQLite3};Database=" + testdb::NewDatabaseFile(folder.File("t.db")), 5, {});
            return;
        }
        auto server = which == "MariaDB" ? testdb::MariaDb() : testdb::PostgreSql();
        VESK_REQUIRE_SERVER(server, which)
        conn.Connect(std::string("Driver={") + (which == "MariaDB" ? "MariaDB Unicode" : "PostgreSQL Unicode") +
                         "};Server=127.0.0.1;Port=" + server->port + ";Database=" + server->database +
                         ";UID=" + server->user + ";PWD={" + server->password + "}",
                     5, {});
    }
    // The first value of Sql's first row, asked on the link.
    AnsiString Ask(const char* sql)
    {
        TOdbcStatement stmt(conn);
        stmt.ExecDirect(sql);
        return stmt.FetchRow() ? stmt.GetText(1).value_or("NULL") : AnsiString();
    }
    TTempFolder folder;
    TOdbcConnection conn;
};

TEST_P(DatabaseTraitsOnDatabases, TheConnectionFindsItsDatabasesRow)
{
    const std::string which = GetParam();
    EXPECT_EQ(&conn.Traits(), &DatabaseTraitsOf(""));
    ASSERT_NO_FATAL_FAILURE(Connect());
    if (IsSkipped())
        return;
    const TDatabaseTraits& t = conn.Traits();
    EXPECT_EQ(&t, &DatabaseTraitsOf(which));
    EXPECT_EQ(&t, &DatabaseTraitsOf(conn.DbmsName()));
}

// The server's settings an import heeds are the link's from its connect on: MariaDB's packet
// limit and whether a lock wait timeout takes back the whole transaction; none elsewhere.
TEST_P(DatabaseTraitsOnDatabases, TheServersSettingsAreTheLinksFromItsConnect)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    if (IsSkipped())
        return;
    if (std::string(GetParam()) != "MariaDB") {
        EXPECT_EQ(conn.PacketLimit(), 0);
        EXPECT_FALSE(conn.TimeoutRollsBackWhole());
        return;
    }
    EXPECT_GT(conn.PacketLimit(), 0);
    EXPECT_EQ(std::to_string(conn.PacketLimit()), Ask("select @@max_allowed_packet"));
    EXPECT_EQ(conn.TimeoutRollsBackWhole(), Ask("select @@innodb_rollback_on_timeout") == "1");
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseTraitsOnDatabases, ::testing::Values("SQLite", "MariaDB", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
