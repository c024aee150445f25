#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

// Trail bytes that equal ASCII delimiters: 功 A5 5C "\", 尚 A9 7C "|", 設 B3 5D "]", 久 A4 5B "[".
TEST(Cp950, FindAnsiCharOfSkipsTrailBytes)
{
    struct Case {
        const char* text;  // UTF-8
        const char* chars;
        size_t from;
        size_t found;
    } cases[] = {
        {"尚未|b", "|", 0, 4},
        {"尚", "|", 0, std::string_view::npos},
        {"功\\x", "\\", 0, 2},
        {"a|b|c", "|", 2, 3},
        {"a|b", "|", 1, 1},
        {"[設]", "[]", 1, 3},
        {"久[", "[", 0, 2},
        {"", "|", 0, std::string_view::npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAnsiCharOf(Ansi(c.text), c.chars, c.from), c.found) << c.text << " from " << c.from;

    SetSingleByteMode(true);
    EXPECT_EQ(FindAnsiCharOf(Ansi("尚"), "|"), 1u);
    SetSingleByteMode(false);
}
