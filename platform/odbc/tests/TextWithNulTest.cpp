// Text that holds a NUL byte, line breaks or tabs reads whole through the block reader, as
// the grid and the exports read it, in every shape of text column on SQLite and MariaDB
// (PostgreSQL's text holds no NUL): short columns read in blocks, long ones row by row.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>

namespace {

using namespace std::string_literals;

// NULs at the start, inside, at the end and alone, beside Chinese; line breaks and tabs; a
// long value with a NUL far past any bound buffer.
std::vector<std::string> AwkwardTexts()
{
    return {"a\0b"s, "\0"s, "\0\0end"s, "end\0"s, "中\0文"s, "\r\n\0\t'<,>"s, "cr\rlf\ncrlf\r\ntab\t"s, ""s,
            std::string(5000, 'x') + "\0"s + "y", "中文" + std::string(300, '\0') + "字"};
}

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (unsigned char c : bytes)
        hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
    return hex;
}

// A value's bytes, control characters spelt, a long one cut short, for a failure's message.
std::string Printed(const std::string& value)
{
    const std::string shown = ::testing::PrintToString(value.substr(0, 40));
    return value.size() <= 40 ? shown : shown + "...(" + std::to_string(value.size()) + " bytes)";
}

struct TLink {
    const char* name;
    std::function<std::optional<std::string>()> connection;  // nullopt: no server
    std::function<std::string(const std::string& hex)> text;  // the text of those bytes, as SQL
    std::vector<const char*> columns;                           // the text column shapes
    bool sizesHold;                                             // a column holds its declared size at most
};

class TextWithNul : public ::testing::Test {
protected:
    TTempFolder folder;
};

TEST_F(TextWithNul, EveryTextColumnReadsEveryByte)
{
    const TLink links[] = {
        {"SQLite",
         [&] { return std::optional<std::string>("Driver={SQLite3};StepAPI=1;Database=" + folder.File("n.db")); },
         [](const std::string& hex) { return "cast(x'" + hex + "' as text)"; },
         // Each kind of column SQLite gives a text to: the text comes as it is held.
         {"text", "varchar(10)", "integer", "real", "decimal(10,2)", "datetime", "blob"}, false},
        {"MariaDB",
         [] {
             const auto server = testdb::MariaDb();
             return server ? std::optional<std::string>("Driver={MariaDB Unicode};Server=127.0.0.1;Port=" +
                                                        server->port + ";Database=" + server->database + ";UID=" +
                                                        server->user + ";PWD={" + server->password + "}")
                           : std::nullopt;
         },
         [](const std::string& hex) { return "convert(x'" + hex + "' using utf8mb4)"; },
         {"varchar(6000)", "char(255)", "text", "longtext", "varchar(20) character set big5"}, true},
    };
    const std::vector<std::string> values = AwkwardTexts();
    const std::string table = "nul_" + std::to_string(getpid());
    for (const TLink& link : links) {
        SCOPED_TRACE(link.name);
        const std::optional<std::string> connection = link.connection();
        VESK_REQUIRE_SERVER(connection, link.name)
        TOdbcConnection conn;
        conn.Connect(*connection, 10, {});
        const auto exec = [&](const std::string& sql) {
            TOdbcStatement st(conn);
            st.ExecDirect(sql);
        };
        for (const char* shape : link.columns) {
            SCOPED_TRACE(shape);
            exec("drop table if exists " + table);
            exec("create table " + table + " (id integer, v " + shape + ")");
            std::vector<std::string> want;
            for (size_t i = 0; i < values.size(); ++i) {
                // MariaDB holds a column to its declared size; SQLite does not.
                const char* size = std::strchr(shape, '(');
                if (link.sizesHold && size && values[i].size() > std::strtoul(size + 1, nullptr, 10))
                    continue;
                exec("insert into " + table + " values (" + std::to_string(i) + ", " + link.text(Hex(values[i])) + ")");
                want.push_back(values[i]);
            }
            // In blocks of 3 and row by row, the column alone and beside a byte column, which
            // makes SQLite's reader go row by row.
            for (const char* list : {"v", "v, x'00'"}) {
                for (size_t block : {size_t(3), size_t(1)}) {
                    SCOPED_TRACE(std::string(list) + ", block " + std::to_string(block));
                    const AnsiString sql = "select " + std::string(list) + " from " + table + " order by id";
                    TOdbcStatement st(conn);
                    BeginReadingAsHeld(st, sql);
                    const std::vector<TOdbcColumn> columns = DescribeResult(st, sql);
                    const bool classes = ReadValuesAsHeld(st, sql, columns);
                    TOdbcBlockReader reader(st, columns, block, classes);
                    std::vector<std::string> got;
                    while (const size_t rows = reader.Fetch()) {
                        for (size_t r = 0; r < rows; ++r) {
                            std::string_view held;
                            if (reader.Held(r, 0, held) != THeld::No)
                                got.emplace_back(held);
                            else if (reader.Kind(0) == TFetchKind::Binary)
                                got.emplace_back(reader.Bytes(r, 0));
                            else
                                got.emplace_back(reader.Text(r, 0));
                        }
                    }
                    ASSERT_EQ(got.size(), want.size());
                    for (size_t i = 0; i < want.size(); ++i)
                        EXPECT_EQ(Printed(got[i]), Printed(want[i])) << "value " << i;
                }
            }
        }
        exec("drop table " + table);
    }
}

}  // namespace
