#include "platform/graphics/ColorNames.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

TEST(ColorNames, IdentifiersAndNumbersBothWays)
{
    EXPECT_EQ(StringToColor("clBtnFace"), clBtnFace);
    EXPECT_EQ(StringToColor("CLRED"), clRed);
    EXPECT_EQ(StringToColor("$0000FF00"), clLime);
    EXPECT_EQ(StringToColor("$00FF00"), clLime);
    EXPECT_EQ(StringToColor("16711680"), clBlue);
    EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
    EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), "$00030201");
    EXPECT_EQ(ColorToString(clNone), "clNone");
    EXPECT_THROW(StringToColor("clNoSuch"), EConvertError);
    EXPECT_THROW(StringToColor("$12G"), EConvertError);
}
