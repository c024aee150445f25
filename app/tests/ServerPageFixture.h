// A script page in the main window connected to a MariaDB or the PostgreSQL test server
// through the engine a parameter names, with a table of the test's own that has one row.
#pragma once

#include "ScriptPageFixture.h"
#include "platform/bde/DBTables.h"
#include "platform/testing/TestServers.h"


struct Target {
    const char* name;
    bool postgres;
    const char* engine;
    // MariaDB: the second server, whose table names ignore case (lower_case_table_names=1).
    bool namesIgnoreCase = false;
};
inline std::ostream& operator<<(std::ostream& os, const Target& t) { return os << t.name; }

class ServerPage : public ScriptPage, public ::testing::WithParamInterface<Target> {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        const Target t = GetParam();
        auto found = t.postgres ? testdb::PostgreSql() : t.namesIgnoreCase ? testdb::MariaDbLc1() : testdb::MariaDb();
        if (!found) {
            if (testdb::ServersRequired())
                FAIL() << t.name << " server required (VESK_REQUIRE_SERVERS=1) but not configured";
            GTEST_SKIP() << t.name << " server not running: start it with tools/test-servers.sh";
        }
        server_ = *found;
        odbc_ = AnsiString("Provider=MSDASQL.1;Driver={") + (t.postgres ? "PostgreSQL Unicode" : "MariaDB Unicode") +
                "};Server=127.0.0.1;Port=" + server_.port + ";Database=" + server_.database + ";Uid=" +
                server_.user + ";Pwd={" + server_.password + "}";
        Execute(odbc_, {"create table " + table_ + " (id integer primary key, name varchar(20))",
                        Ansi("insert into ") + table_ + Ansi(" values (1, '王小明')")});
        Current().DBLink.DBEngine = t.engine;
        if (Current().DBLink.DBEngine == "ADO") {
            Current().ADOAccess()->Connection->LoginPrompt = false;
            Current().ADOAccess()->Connection->SetConnectionString(odbc_);
            Current().ADOAccess()->Connection->Open();
            return;
        }
        WriteFileBytes(Folder() + "aliases.ini",
                       t.postgres ? "[SP]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server_.port +
                                        "\r\nDATABASE NAME=" + server_.database + "\r\nUSER NAME=" + server_.user +
                                        "\r\nPASSWORD=" + server_.password + "\r\n"
                                  : "[SP]\r\nDRIVER=MySQL\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server_.port +
                                        "\r\nDATABASE NAME=" + server_.database + "\r\n");
        Session().SetConfigFile(Folder() + "aliases.ini");
        TErrMsg r;
        Current().BDEAccess()->SQLConnection("SP", "127.0.0.1", server_.database, server_.user, server_.password, r);
        ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
    }
    void TearDown() override
    {
        if (!server_.port.empty()) {
            try {
                Execute(odbc_, {"drop table " + table_});
            } catch (const std::exception&) {
            }
        }
        Session().SetConfigFile("");
        ScriptPage::TearDown();
    }

    // The node of Table after a whole-tree fill, selected as the user clicks it.
    TTreeNode* SelectTable(const AnsiString& table)
    {
        if (Current().DBLink.DBEngine == "ADO")
            main_->DoFillTreeADO();
        else
            main_->DoFillTreeBDE();
        TTreeNodes* nodes = main_->ObjectList->tvDB->Items();
        for (int i = 0; i < nodes->Count(); ++i)
            if (TTreeNode* n = nodes->Item(i); n->Level() == 2 && SameText(n->Text(), table)) {
                main_->ObjectList->tvDB->SetSelected(n);
                main_->ObjectListtvDBClick(nullptr);
                return n;
            }
        return nullptr;
    }

    testdb::Server server_;
    AnsiString odbc_;
    AnsiString table_ = BrName("sp");
};
