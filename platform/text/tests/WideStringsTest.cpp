#include "platform/text/WideStrings.h"

#include <gtest/gtest.h>

TEST(WideStrings, WideTrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(WideTrim(u" \t\r\n a b \x01"), u"a b");
    EXPECT_EQ(WideTrim(u"\u3000x"), u"\u3000x");  // only up to the blank
    EXPECT_EQ(WideTrim(u"  "), u"");
}
