// Failures become clear exceptions with the driver's text, never a crash or a password.
#include "AdoBackends.h"

#include "platform/ado/AdoProviders.h"
#include "platform/text/Cp950.h"

#include <filesystem>

TEST(AdoProviders, TranslatesProvidersAndQuotesEveryValue)
{
    struct Case {
        const char* ado;
        const char* odbc;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/a b.db;Persist Security Info=False",
         "DRIVER=SQLite3;DATABASE={/tmp/a b.db};STEPAPI=1"},
        {"Provider=MySQLProv;User ID=u;Password=\"p;w=1 \"\"x\";Location=db;Data Source=h;PORT=3360;Extended Properties=\"\"",
         "DRIVER={MariaDB Unicode};SERVER=h;PORT=3360;DATABASE=db;UID=u;PWD={p;w=1 \"x}"},
        // Text crosses the driver as Unicode: the engines' code page never reaches it.
        {"Provider=MSDASQL.1;Persist Security Info=True;Data Source=MyDsn;Extended Properties=\"SERVER=s;UID=u;PWD=p;DATABASE=d;CHARSET=big5\"",
         "DSN=MyDsn;SERVER=s;UID=u;PWD=p;DATABASE=d"},
        // The DSN names its own host; blank values leave the DSN's own settings.
        {"Provider=MSDASQL.1;Location=d;Data Source=MyDsn;Extended Properties=\"SERVER=mydsn;UID=;PWD=;DATABASE=d;CHARSET=big5\"",
         "DSN=MyDsn;DATABASE=d"},
        // No provider is ADO's ODBC provider; a keyword given twice counts once, first.
        {"Driver={PostgreSQL Unicode};Server=h;Database=a;Extended Properties=\"DATABASE=b;SERVER=h2\"",
         "Driver={PostgreSQL Unicode};Server=h;Database=a"},
        {"Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=h;Pwd={a}}b;c}",
         "Driver={PostgreSQL Unicode};Server=h;Pwd={a}}b;c}"},
        {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=db;User ID=sa;Password=x;Driver=Evil",
         "DRIVER=FreeTDS;SERVER=srv;DATABASE=db;UID=sa;PWD=x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateConnectionString(c.ado).connectionString, c.odbc) << c.ado;
    EXPECT_EQ(TranslateConnectionString(cases[1].ado).secrets, std::vector<AnsiString>{"p;w=1 \"x"});
}

TEST(AdoProviders, UnknownOrUninstalledProvidersAreReportedClearly)
{
    for (const char* ado : {"Provider=MSDAORA.1;User ID=u;Password=p;Data Source=orcl", "Provider=NoSuch.1;Data Source=x"}) {
        try {
            TranslateConnectionString(ado);
            FAIL() << ado;
        } catch (const EADOError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(SProviderNotFound, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(TranslateConnectionString("Provider=MySQLProv;Password=\"open"), EADOError);
}

// A fault inside "Extended Properties" is named at its place in the string as written,
// whatever stands before it in the value: doubled quotes, double-byte characters.
TEST(AdoProviders, AFaultInsideExtendedPropertiesIsNamedWhereTheUserWroteIt)
{
    struct Case {
        const char* ado;
        const char* where;
    } cases[] = {
        {"Provider=MSDASQL.1;Extended Properties=\"DSN=a;PWD='b\"", "quoted at character 51 has no closing quote"},
        {"Provider=MSDASQL.1;Extended Properties=\"DSN=\"\"a\"\";PWD='b\"", "quoted at character 55 has no closing quote"},
        {"Provider=MSDASQL.1;Extended Properties=\"DSN=中;PWD='b\"", "quoted at character 51 has no closing quote"},
        {"Provider=MSDASQL.1;Extended Properties=\"DSN='a'x\"",
         "quoted at character 45 goes on after its closing quote at character 47"},
        {"Provider=MSDASQL.1; Extended Properties = { UID='u }", "quoted at character 49 has no closing quote"},
    };
    for (const Case& c : cases) {
        const AnsiString ado = Ansi(c.ado);
        for (bool login : {false, true}) {
            try {
                if (login) {
                    AnsiString user, password;
                    ConnectionStringLogin(ado, user, password);
                } else {
                    TranslateConnectionString(ado);
                }
                ADD_FAILURE() << c.ado << " was read";
            } catch (const EADOError& e) {
                EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.ado << ": " << e.what();
            }
        }
    }
}

TEST(AdoProviders, AFileInTheWorkingFolderExtendsTheTable)
{
    TTempFolder folder;
    AnsiString old = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.Path());
    TStringList file;
    file.SetText("[MSDAORA.1]\nDriver=SQLite3\nDATABASE=Data Source\n");
    file.SaveToFile(ProviderFileName);
    AnsiString odbc = TranslateConnectionString("Provider=MSDAORA.1;Data Source=x.db").connectionString;
    std::filesystem::current_path(old);
    EXPECT_EQ(odbc, "DRIVER=SQLite3;DATABASE=x.db");
}

class AdoFailureTest : public AdoTest {};

static std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EADOError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong kind: ") + e.what();
    }
    return "no exception";
}

TEST_P(AdoFailureTest, FailuresRaiseTheDriversMessage)
{
    AnsiString t = DaName("fail");
    Create(t, "create table " + t + " (id integer primary key, s varchar(10))");
    conn.Execute("insert into " + t + " values (1, 'a')");

    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from da_no_such_table");
    EXPECT_NE(MessageOf([&] { ds.Open(); }).find("da_no_such_table"), std::string::npos);
    EXPECT_FALSE(ds.Active());

    ds.SetCommandText("update " + t + " set s = 'b'");
    EXPECT_EQ(MessageOf([&] { ds.Open(); }), SNoResultSet);

    // A table dropped under an open, edited data set: the post fails and keeps the edit.
    TADOTable table;
    table.SetConnection(&conn);
    table.SetTableName(t);
    table.Open();
    table.Edit();
    table.FieldByName("s")->SetAsString("z");
    conn.Execute("drop table " + t);
    std::string message = MessageOf([&] { table.Post(); });
    EXPECT_NE(message, "no exception");
    EXPECT_EQ(message.find("wrong kind"), std::string::npos) << message;
    EXPECT_EQ(table.State(), dsEdit);
    table.Cancel();
}

TEST_P(AdoFailureTest, AWrongPasswordNeverShowsThePassword)
{
    if (Is(AdoBackend::SQLite))
        GTEST_SKIP() << "SQLite files have no password";
    AnsiString cs = conn.ConnectionString();
    size_t at = cs.find(password.substr(0, 3));
    ASSERT_NE(at, AnsiString::npos);
    AnsiString wrong = cs;
    wrong.insert(at, "no");  // a different password that still holds the real one
    if (Is(AdoBackend::PostgreSql))  // the test server trusts every password: a wrong user fails
        wrong.replace(wrong.find("Uid=") + 4, 4, "da_nobody");
    TADOConnection other;
    other.LoginPrompt = false;
    other.SetConnectionString(wrong);
    std::string message = MessageOf([&] { other.Open(); });
    EXPECT_NE(message, "no exception");
    EXPECT_EQ(message.find(password), std::string::npos) << message;
    EXPECT_EQ(message.find("no" + password), std::string::npos) << message;
}

TEST_P(AdoFailureTest, ALostConnectionOrATimeoutIsAnException)
{
    if (!Is(AdoBackend::PostgreSql))
        GTEST_SKIP() << "server-side session control is exercised on PostgreSQL";
    TADOConnection victim;
    victim.LoginPrompt = false;
    victim.SetConnectionString(conn.ConnectionString());
    victim.Open();
    TADODataSet pid;
    pid.SetConnection(&victim);
    pid.SetCommandText("select pg_backend_pid() as pid");
    pid.Open();
    conn.Execute("select pg_terminate_backend(" + pid.FieldByName("pid")->AsString() + ")");
    TADODataSet after;
    after.SetConnection(&victim);
    after.SetCommandText("select 1");
    EXPECT_NE(MessageOf([&] { after.Open(); }), "no exception");

    TADODataSet slow;
    slow.SetConnection(&conn);
    slow.CommandTimeout = 1;
    slow.SetCommandText("select pg_sleep(5)");
    std::string message = MessageOf([&] { slow.Open(); });
    EXPECT_NE(message.find("cancel"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoFailureTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
