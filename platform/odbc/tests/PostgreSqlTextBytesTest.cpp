// PostgreSQL text read as the bytes the server sent: only through the driver that hands them
// over unchanged, only in a session whose text is UTF-8, and only for the types whose bytes
// are their text; every other link and type reads as before, and reads right.
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/TestServers.h"
#include "platform/text/Cp950.h"

#include <unistd.h>

namespace {

class PostgreSqlTextBytesTest : public ::testing::Test {
protected:
    std::optional<testdb::Server> server = testdb::PostgreSql();
    TOdbcConnection conn;

    void SetUp() override { VESK_REQUIRE_SERVER(server, "PostgreSQL") }

    std::string Link(const char* driver) const
    {
        return std::string("Driver={") + driver + "};Server=127.0.0.1;Port=" + server->port +
               ";Database=" + server->database + ";UID=" + server->user + ";PWD={" + server->password + "}";
    }
};

TEST_F(PostgreSqlTextBytesTest, OnlyTheUnicodeDriverInAUtf8SessionHandsTextOverAsItsBytes)
{
    const struct {
        const char* name;
        const char* driver;
        bool bytes;
    } cases[] = {
        {"the Unicode driver", "PostgreSQL Unicode", true},
        // It may be set to the encoding of a code page.
        {"the ANSI driver", "PostgreSQL ANSI", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn.Connect(Link(c.driver), 10, {server->password});
        for (const char* type : {"text", "varchar"})
            EXPECT_EQ(conn.TextBytesAreUtf8(type), c.bytes) << type;
        // A uuid arrives as its sixteen bytes, a name, json or "char" not at all.
        for (const char* type : {"char", "uuid", "name", "json", "numeric", "bytea", ""})
            EXPECT_FALSE(conn.TextBytesAreUtf8(type)) << type;
        conn.Disconnect();
        EXPECT_FALSE(conn.TextBytesAreUtf8("text"));
    }
}

// Types that come as text but not as their bytes read as the driver converts them; text of
// every kind read as its bytes, whole, in a row with them.
TEST_F(PostgreSqlTextBytesTest, EveryTypeOfARowReadsAsItsText)
{
    conn.Connect(Link("PostgreSQL Unicode"), 10, {server->password});
    TOdbcStatement st(conn);
    st.ExecDirect(Ansi("select '中x'::text, '中x'::varchar(10), '中x'::char(4), 'a中'::name, '{\"中\": 1}'::json, "
                  "'00000000-0000-0000-0000-000000000001'::uuid, 1.50::numeric, ''::text, null::text, "
                  "'a'::\"char\", repeat('中文', 100000)"));
    const std::vector<TOdbcColumn> columns = st.DescribeColumns();
    ASSERT_TRUE(st.FetchRow());
    std::string longText;
    for (int i = 0; i < 100000; ++i)
        longText += "中文";
    const std::optional<std::string> want[] = {"中x", "中x", "中x  ", "a中", "{\"中\": 1}",
                                               "00000000-0000-0000-0000-000000000001", "1.50", "", std::nullopt,
                                               "a", longText};
    ASSERT_EQ(columns.size(), std::size(want));
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].shape.typeName);
        std::string got;
        const bool bytes = conn.TextBytesAreUtf8(columns[i].shape.typeName);
        const bool present = bytes ? OdbcGetTextBytes(st, int(i + 1), got) : OdbcGetWideAsUtf8(st, int(i + 1), got);
        ASSERT_EQ(present, want[i].has_value()) << i;
        if (present) {
            EXPECT_TRUE(got == *want[i]) << i << ": " << got.substr(0, 40);
        }
    }
}

}  // namespace
