#include "platform/system/ThemeServices.h"

#include <gtest/gtest.h>

TEST(ThemeServices, ThemesAreOffUntilTheRecordingServiceIsInstalled)
{
    EXPECT_FALSE(ThemeServices().ThemesEnabled());
    {
        TRecordingThemeServices themes;
        themes.ColorAnswer = RGB(1, 2, 3);
        EXPECT_TRUE(ThemeServices().ThemesEnabled());
        EXPECT_EQ(ThemeServices().GetThemeColor("EDIT", 0, 2, TMT_BORDERCOLOR), RGB(1, 2, 3));
        const TRecordingThemeServices::TColorQuery asked{"EDIT", 0, 2, TMT_BORDERCOLOR};
        ASSERT_EQ(themes.ColorQueries.size(), 1u);
        EXPECT_EQ(themes.ColorQueries[0], asked);
    }
    EXPECT_FALSE(ThemeServices().ThemesEnabled());
}
