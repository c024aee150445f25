#include "core/VeskDB2007/ADOConnectionString.h"

#include "platform/ado/AdoProviders.h"

#include <gtest/gtest.h>

TEST(ADOConnectionString, EveryKindAndBranch)
{
    struct Case {
        DatabaseKind kind;
        const char *server, *database, *user, *password, *location;
        int port;
        const char* expected;
    };
    const Case cases[] = {
        {DatabaseKind::MSSQL, "(LOCAL)", "sales", "", "", "", 3360,
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=sales;"
         "Data Source=(LOCAL)"},
        {DatabaseKind::MSSQL, "(LOCAL)", "sales", "sa", "pw", "", 3360,
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=(LOCAL);Initial Catalog=sales;"
         "Persist Security Info=False;User ID=sa;Password=pw;"},
        {DatabaseKind::MSSQL, "(local)", "sales", "", "pw", "", 0,
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=(local);Initial Catalog=sales;"
         "Persist Security Info=False;User ID=;Password=pw;"},
        {DatabaseKind::MSSQL, "db1", "sales", "sa", "pw", "", 3360,
         "Provider=SQLOLEDB.1;Data Source=db1;Initial Catalog=sales;Persist Security Info=False;User ID=sa;"
         "Password=pw"},
        {DatabaseKind::Access, "/data/shop.mdb", "ignored", "u", "p", "x", 3360,
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/shop.mdb;Persist Security Info=False"},
        {DatabaseKind::Oracle, "orcl", "ignored", "scott", "tiger", "", 3360,
         "Provider=MSDAORA.1;User ID=scott;Password=tiger;Data Source=orcl;Persist Security Info=False"},
        {DatabaseKind::OracleOLEDB, "orcl", "", "scott", "tiger", "", 3360,
         "Provider=OraOLEDB.Oracle.1;User ID=scott;Password=tiger;Data Source=orcl;Persist Security Info=False"},
        {DatabaseKind::MySQL, "127.0.0.1", "ignored", "root", "pw", "shop", 13306,
         "Provider=MySQLProv;User ID=root;Password=pw;Location=shop;Data Source=127.0.0.1;PORT=13306;"
         "Extended Properties=\"\""},
        {DatabaseKind::ODBC, "dsn1", "ignored", "u", "p", "db", 3360,
         "Provider=MSDASQL.1;Persist Security Info=True;Location=db;Data Source=dsn1;"
         "Extended Properties=\"SERVER=dsn1;UID=u;PWD=p;DATABASE=db;CHARSET=big5\""},
        {DatabaseKind::ODBC, "", "", "u", "p", "", 3360,
         "Provider=MSDASQL.1;Persist Security Info=True;Extended Properties=\"SERVER=;UID=u;PWD=p;DATABASE=;"
         "CHARSET=big5\""},
    };
    for (const Case& c : cases) {
        auto built = ADOConnectionString(c.kind, c.server, c.database, c.user, c.password, c.location, c.port);
        ASSERT_TRUE(built) << int(c.kind);
        EXPECT_EQ(built->Text, c.expected);
    }
    for (int code : {0, 7, 8, 255})
        EXPECT_FALSE(ADOConnectionString(static_cast<DatabaseKind>(code), "s", "d", "u", "p", "l", 3306)) << code;
}

// The dialog passes 3360 for every link, a link without a port 0: both mean MySQL's own port.
TEST(ADOConnectionString, MySQLPortFallsBackTo3306)
{
    const std::pair<int, int> ports[] = {{13306, 13306}, {3306, 3306}, {3360, 3306}, {0, 3306},
                                         {-1, 3306},     {3361, 3361}, {65536, 3306}};
    for (auto [given, used] : ports) {
        EXPECT_EQ(MySQLPort(given), used) << given;
        auto built = ADOConnectionString(DatabaseKind::MySQL, "h", "", "u", "p", "db", given);
        EXPECT_NE(built->Text.find(";PORT=" + std::to_string(used) + ";"), std::string::npos) << built->Text;
    }
}

// The text joins values in as they are; the ODBC string made from the properties quotes
// them, so a value holding ";" stays one value.
TEST(ADOConnectionString, ValuesWithSeparatorsCannotAddProperties)
{
    auto mysql = ADOConnectionString(DatabaseKind::MySQL, "127.0.0.1", "", "vesk", "x;Location=other", "shop", 13306);
    EXPECT_EQ(mysql->Text, "Provider=MySQLProv;User ID=vesk;Password=x;Location=other;Location=shop;"
                           "Data Source=127.0.0.1;PORT=13306;Extended Properties=\"\"");
    AnsiString odbc = TranslateConnectionProperties(mysql->Properties).connectionString;
    EXPECT_EQ(odbc, "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=13306;DATABASE=shop;UID=vesk;"
                    "PWD={x;Location=other}");

    auto dsn = ADOConnectionString(DatabaseKind::ODBC, "pg", "", "vesk", "p;w=1 \"x", "db\";DATABASE=other", 0);
    EXPECT_EQ(dsn->Text, "Provider=MSDASQL.1;Persist Security Info=True;Location=db\";DATABASE=other;Data Source=pg;"
                         "Extended Properties=\"SERVER=pg;UID=vesk;PWD=p;w=1 \"x;DATABASE=db\";DATABASE=other;"
                         "CHARSET=big5\"");
    EXPECT_EQ(TranslateConnectionProperties(dsn->Properties).connectionString,
              "DSN=pg;UID=vesk;PWD={p;w=1 \"x};DATABASE={db\";DATABASE=other}");

    auto jet = ADOConnectionString(DatabaseKind::Access, "/data/a;b.db", "", "", "", "", 0);
    EXPECT_EQ(TranslateConnectionProperties(jet->Properties).connectionString,
              "DRIVER=SQLite3;DATABASE={/data/a;b.db};STEPAPI=1");
}

// A location typed from UTF-8 text ends "中" in a lone lead byte (E4 B8 | AD): the ODBC
// string still parses, with every property after it.
TEST(ADOConnectionString, ALocationEndingInALoneLeadByteKeepsTheStringWhole)
{
    const AnsiString location = "sales \xE4\xB8\xAD";
    auto dsn = ADOConnectionString(DatabaseKind::ODBC, "pg", "", "vesk", "pw", location, 0);
    const TConnectionProperties odbc =
        ParseConnectionString(TranslateConnectionProperties(dsn->Properties).connectionString);
    ASSERT_EQ(odbc.size(), 4u);
    EXPECT_EQ(PropertyValue(odbc, "DATABASE"), location);
    EXPECT_EQ(PropertyValue(odbc, "PWD"), "pw");
}

// Each named kind has its one catalogue row, and each row's code names a kind.
TEST(ADOConnectionString, EveryKindHasItsCatalogueRow)
{
    for (int code = 1; code <= 7; ++code) {
        const TDatabaseKindRow* row = KindRow(static_cast<DatabaseKind>(code));
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(KindOf(row), static_cast<DatabaseKind>(code));
    }
    EXPECT_EQ(KindRow(DatabaseKind::None), nullptr);
    EXPECT_EQ(DatabaseKinds().size(), 7u);
    EXPECT_EQ(KindOf(ProviderKindRow("msdasql.1")), DatabaseKind::ODBC);
    EXPECT_EQ(KindOf(BDEDriverKindRow("Standard")), DatabaseKind::Standard);
}
