// Statement text read by each database's own quotes and comments, a line at a time: what
// stays open at a line's end, and where the code ends.
#include "platform/odbc/DatabaseTraits.h"
#include "platform/odbc/SqlLexis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each line's last code character ("" when none), and whether a quote or comment is open
// after it, as "c" / "c+" (open).
std::string Read(const char* database, const std::vector<std::string>& lines)
{
    TSqlScan scan(DatabaseTraitsOf(database).lexis);
    std::string out;
    for (const std::string& line : lines) {
        const size_t last = scan.LastCodeChar(line);
        out += (out.empty() ? "" : " ") + (last == std::string::npos ? std::string("_") : line.substr(last, 1)) +
               (scan.Open() ? "+" : "");
    }
    return out;
}

TEST(SqlLexis, LinesAreReadOnFromWhereTheLastOneLeft)
{
    struct Case {
        const char* database;
        std::vector<std::string> lines;
        const char* read;
    };
    const Case cases[] = {
        {"SQLite", {"delete from t", "where id = 2;"}, "t ;"},
        {"SQLite", {"insert into t values ('a;", "b');"}, "(+ ;"},
        {"SQLite", {"select 1 /* a;", "b */ ;"}, "1+ ;"},
        {"SQLite", {"select 1 -- a;", "+ 1;"}, "1 ;"},
        {"SQLite", {"select [a;", "b] from t"}, "t+ t"},
        {"SQLite", {"select 'a\\';"}, ";"},  // no backslash escapes
        {"MariaDB", {"select 'a\\';", "';"}, "t+ ;"},
        {"MariaDB", {"select 'a\\", "';"}, "t+ ;"},  // the backslash escapes the line break
        {"MariaDB", {"select 1 # it's;", "/* ' */;"}, "1 ;"},
        {"MariaDB", {"select 1 --x;"}, ";"},
        {"MariaDB", {"select 1 /* a /* b */ c;"}, ";"},
        {"MariaDB", {"select `a``;` from t"}, "t"},
        {"PostgreSQL", {"select 1 /* a /* b */ c;", "*/;"}, "1+ ;"},
        {"PostgreSQL", {"select $f$ it's;", "$x$ ; $f$ as a;"}, "t+ ;"},
        {"PostgreSQL", {"select $$", "$$;"}, "t+ ;"},
        {"PostgreSQL", {"select E'a\\';", "';"}, "E+ ;"},
        {"PostgreSQL", {"select 'a\\';"}, ";"},
        {"PostgreSQL", {"select e'\\\\';"}, ";"},
        {"PostgreSQL", {"select x$a$ ;"}, ";"},  // no dollar quote after a word
        {"PostgreSQL", {"select $1;"}, ";"},
        {"PostgreSQL", {"select 1 # 2;"}, ";"},
        {"PostgreSQL", {"select \"a;\"\"", "\" from t"}, "t+ t"},
        // A trail byte equal to "\", "'" never does: 功 is A5 5C, 尼 A6 7C.
        {"MariaDB", {"select '\xA5\x5C';"}, ";"},
        {"PostgreSQL", {"select E'\xA5\x5C';"}, ";"},
        {"SQLite", {"select 1; -- done", ""}, "; _"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.database, c.lines), c.read) << c.database << ": " << ::testing::PrintToString(c.lines);
}

TEST(SqlLexis, PiecesAreCodeQuotesAndComments)
{
    const std::string sql = "select E'a''b' /* x /* y */ z */ $t$ q $t$ \"n\"";
    TSqlScan scan(DatabaseTraitsOf("PostgreSQL").lexis);
    std::string kinds;
    TSqlScan::TPiece kind;
    for (size_t i = 0; i < sql.size();) {
        const size_t end = scan.Next(sql, i, kind);
        ASSERT_GT(end, i);
        if (kind != TSqlScan::TPiece::Code)
            kinds += (kind == TSqlScan::TPiece::Quoted ? "Q[" : "C[") + sql.substr(i, end - i) + "]";
        i = end;
    }
    // The E is a word of its own before its quote.
    EXPECT_EQ(kinds, "Q['a''b']C[/* x /* y */ z */]Q[$t$ q $t$]Q[\"n\"]");
    EXPECT_FALSE(scan.Open());
}

}  // namespace
