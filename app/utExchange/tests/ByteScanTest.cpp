// The word-at-a-time searches agree with a plain byte loop wherever the byte stands in its
// word, and whatever the bytes around it.
#include "app/utExchange/ByteScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes one bit away from CR or LF: 0x0C, 0x0E, 0x0B, and 0x8A, 0x8D with the high bit.
const std::string Backgrounds[] = {"a", "\x0C\x0E\x0B", "\x8A\x8D", "a\x8D\x0C"};

std::string Filled(const std::string& background, size_t size)
{
    std::string s;
    for (size_t i = 0; i < size; ++i)
        s += background[i % background.size()];
    return s;
}

TEST(ByteScanTest, FindsTheFirstLineBreak)
{
    for (const std::string& background : Backgrounds)
        for (size_t size = 0; size <= 20; ++size)
            for (size_t at = 0; at <= size; ++at)
                for (char mark : {'\r', '\n'}) {
                    std::string s = Filled(background, size);
                    if (at < size)
                        s[at] = mark;
                    const char* found = FindLineBreak(s.data(), s.data() + s.size());
                    EXPECT_EQ(size_t(found - s.data()), at) << size << " " << at;
                }
}

TEST(ByteScanTest, FindsAByteAboveAscii)
{
    for (size_t size = 0; size <= 20; ++size)
        for (size_t at = 0; at <= size; ++at)
            for (char mark : {'\x80', '\xFF', '\xA4'}) {
                std::string s = Filled("a\x7F\x0C", size);
                if (at < size)
                    s[at] = mark;
                EXPECT_EQ(IsAscii(s), at == size) << size << " " << at;
            }
}

}  // namespace
