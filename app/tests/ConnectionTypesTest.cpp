// The database type of a link: from an ADO provider (with the connect's kind and cursor),
// from a BDE driver, and the reading of a connection string into the link settings.
#include "app/utDBSource/ConnectionTypes.h"

#include <gtest/gtest.h>

namespace {

struct ProviderCase {
    const char* provider;
    const char* type;
    DatabaseKind kind;
    uint8_t cursor;
    bool location;
};

TEST(ConnectionTypes, EachProviderGivesItsTypeKindAndCursor)
{
    const ProviderCase cases[] = {
        {"SQLOLEDB.1", "MSSQL", DatabaseKind::MSSQL, 1, false},
        {"microsoft.jet.oledb.3.51", "MSACCESS", DatabaseKind::Access, 1, false},
        {"Microsoft.Jet.OLEDB.4.0", "MSACCESS", DatabaseKind::Access, 1, false},
        {"MSDAORA.1", "ORACLE", DatabaseKind::Oracle, 0, false},
        {"OraOLEDB.Oracle.1", "ORACLE.OLEDB", DatabaseKind::OracleOLEDB, 0, false},
        {"MySQLProv", "MYSQL", DatabaseKind::MySQL, 1, true},
        {"MySQL.OLEDB.Provider", "MYSQL", DatabaseKind::MySQL, 1, true},
        {"MSDASQL.1", "OLDBODBC", DatabaseKind::ODBC, 1, true},
    };
    for (const ProviderCase& c : cases) {
        SCOPED_TRACE(c.provider);
        EXPECT_EQ(ProviderDBType(c.provider), c.type);
        auto kind = ADOLinkKind(c.type);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->Kind, c.kind);
        EXPECT_EQ(kind->CursorSel, c.cursor);
        EXPECT_EQ(kind->UsesLocation, c.location);
    }
    // An unknown provider has no type and nothing to connect with; the BDE's own file
    // tables have no provider.
    EXPECT_EQ(ProviderDBType("SQLNCLI10"), "");
    EXPECT_EQ(ProviderDBType("MSDASQL"), "");
    EXPECT_EQ(ProviderDBType("STANDARD"), "");
    EXPECT_FALSE(ADOLinkKind(""));
    EXPECT_FALSE(ADOLinkKind("PARADOX"));
}

TEST(ConnectionTypes, ABDEDriverGivesItsTypeOrKeepsTheCurrentOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SQL Server", "MSSQL"}, {"mssql", "MSSQL"}, {"Oracle ODBC Driver", "ORACLE"},
        {"Microsoft Access Driver (*.mdb)", "MSACCESS"}, {"MariaDB via MySQL ODBC", "MYSQL"},
        {"PARADOX", "PARADOX"}, {"STANDARD", "KEPT"},
    };
    for (const auto& [driver, type] : cases)
        EXPECT_EQ(BDEDriverDBType(driver, "KEPT"), type) << driver;
}

TEST(ConnectionTypes, AConnectionStringFillsTheLinkSettings)
{
    TDBLink link;
    link.Location = "old";
    EXPECT_EQ(ParseADOConnectString("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                                    "Initial Catalog=Sales;Data Source=(local)",
                                    link),
              "MSSQL");
    EXPECT_EQ(link.Server, "(local)");
    EXPECT_EQ(link.Database, "Sales");
    EXPECT_EQ(link.User, "");
    EXPECT_EQ(link.Location, "");

    // An Access file is its own database.
    EXPECT_EQ(ParseADOConnectString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/a.db;Persist Security Info=False",
                                    link),
              "MSACCESS");
    EXPECT_EQ(link.Database, "/data/a.db");

    EXPECT_EQ(ParseADOConnectString("Provider=MySQLProv;User ID=clerk;Password=pw;Location=shop;Data Source=10.0.0.5",
                                    link),
              "MYSQL");
    EXPECT_EQ(link.Server, "10.0.0.5");
    EXPECT_EQ(link.Location, "shop");
    EXPECT_EQ(link.User, "clerk");
    EXPECT_EQ(link.Port, 0);

    ParseADOConnectString("Provider=MySQLProv;Data Source=db1;PORT=13306;Extended Properties=\"\"", link);
    EXPECT_EQ(link.Port, 13306);
}

TEST(ConnectionTypes, AQuotedPasswordComesBackWhole)
{
    TDBLink link;
    EXPECT_EQ(ParseADOConnectString("Provider=MSDASQL.1;Password=\"p;w=1 \"\"x\";User ID=a=b;Data Source=dsn", link),
              "OLDBODBC");
    EXPECT_EQ(link.Password, "p;w=1 \"x");
    EXPECT_EQ(link.User, "a=b");
    EXPECT_EQ(link.Server, "dsn");

    // A link that names no provider is an ODBC link, as ADO takes it.
    EXPECT_EQ(ParseADOConnectString("Driver={PostgreSQL Unicode};Server=h;Port=5432;Database=d", link), "OLDBODBC");
    EXPECT_EQ(link.Server, "");
    EXPECT_EQ(link.Port, 5432);
    EXPECT_EQ(ParseADOConnectString("", link), "");

    // An unclosed quote names nothing to connect to.
    link.Server = "kept?";
    EXPECT_EQ(ParseADOConnectString("Provider=MSDASQL.1;Password=\"open", link), "");
    EXPECT_EQ(link.Server, "");
}

}  // namespace
