#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"

#include <gtest/gtest.h>

TEST(DateTime, EncodesTheSystemsDayCount)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2008, 3, 26), 39533.0);
    int y, m, d;
    DecodeDate(39533.75, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20080326);
    DecodeDate(EncodeDate(2000, 2, 29), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20000229);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7);
}

TEST(DateTime, FormatsWithFixedPatterns)
{
    TDateTime dt = EncodeDate(2008, 3, 6) + EncodeTime(9, 5, 7, 45);
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss", dt), "2008/03/06 09:05:07");
    EXPECT_EQ(FormatDateTime("yyyymmdd", dt), "20080306");
    EXPECT_EQ(FormatDateTime("hh:mm:ss.zzz", dt), "09:05:07.045");
    EXPECT_EQ(FormatDateTime("'at' h", dt), "at 9");
    // 卡 and 叮 end in the bytes "d" and "m": they are text, not day and month.
    EXPECT_EQ(FormatDateTime(Ansi("yyyy年m月d日 卡叮"), dt), Ansi("2008年3月6日 卡叮"));
    EXPECT_EQ(DateTimeToStr(dt), "2008/03/06 09:05:07");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2008, 3, 6)), "2008/03/06");
    // Rounding never shows 24:00:00.
    EXPECT_EQ(FormatDateTime("hh:nn:ss", EncodeDate(2008, 3, 6) + 0.9999999999), "00:00:00");
}

TEST(DateTime, ShortFormsAgreeWithTheirPatterns)
{
    // The short forms are written directly; they must say what the patterns say, at the ends
    // of the day and of the calendar and before 1899 as well.
    const TDateTime values[] = {0.0, EncodeDate(2008, 3, 6) + EncodeTime(9, 5, 7, 45), EncodeDate(1, 1, 1),
                                EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999), EncodeDate(2008, 3, 6) + 0.9999999999,
                                -1.25, -700000.5, EncodeDate(1200, 7, 4) + EncodeTime(0, 0, 0, 1), EncodeTime(12, 0, 0, 0)};
    // One buffer for every value, as a walk over a result keeps it: a short text after a long
    // one carries nothing of it.
    char text[DateTimeTextMax];
    for (TDateTime v : values) {
        EXPECT_EQ(DateToStr(v), FormatDateTime("yyyy/mm/dd", v)) << v;
        EXPECT_EQ(TimeToStr(v), FormatDateTime("hh:nn:ss", v)) << v;
        int h, mi, s, ms;
        DecodeTime(v, h, mi, s, ms);
        AnsiString whole = FormatDateTime(h || mi || s || ms ? "yyyy/mm/dd hh:nn:ss" : "yyyy/mm/dd", v);
        EXPECT_EQ(DateTimeToStr(v), whole) << v;
        EXPECT_EQ(std::string_view(text, DateTimeText(text, v)), whole) << v;
    }
}

TEST(DateTime, ParsesAndTheClockIsInjectable)
{
    EXPECT_EQ(StrToDateTime("2008-03-06 09:05:07"), EncodeDate(2008, 3, 6) + EncodeTime(9, 5, 7, 0));
    EXPECT_EQ(StrToDateTime("2008/03/06"), EncodeDate(2008, 3, 6));
    TDateTime dt;
    EXPECT_FALSE(TryStrToDateTime("2008-02-30", dt));
    SetClock([] { return 123.5; });
    EXPECT_EQ(Now(), 123.5);
    EXPECT_EQ(Date(), 123.0);
    SetClock(nullptr);
    EXPECT_GT(Now(), 40000.0);
}

TEST(DateTime, ReadsMomentsInEverySpellingItAccepts)
{
    const TMicroStamp day = TMicroStamp(EncodeDate(2008, 3, 6)) * 86400000000;
    const TMicroStamp at = day + ((9 * 60 + 5) * 60 + 7) * TMicroStamp(1000000);
    struct Case {
        const char* text;
        bool read;
        TMicroStamp stamp;
    } cases[] = {
        {"2008-03-06 09:05:07", true, at},     {"2008/03/06 09:05:07", true, at},
        {"2008-03-06T09:05:07", true, at},     {"2008-03-06", true, day},
        {" 2008-03-06 09:05:07 ", true, at},   {"2008-3-6 9:5:7", true, at},
        {"2008-03-06 09:05:07.5", true, at + 500000},
        {"2008-03-06 09:05", true, at - 7000000},
        {"2008-02-30 09:05:07", false, 0},     {"2008-13-06 09:05:07", false, 0},
        {"2008-03-06 24:05:07", false, 0},     {"2008-03-06 09:60:07", false, 0},
        {"2008-03-06 09:05:60", false, 0},     {"2008-03/06 09:05:07", false, 0},
        {"2008-03-06x09:05:07", false, 0},     {"2008-03-06 09-05-07", false, 0},
        {"20a8-03-06 09:05:07", false, 0},     {"", false, 0},
        {"0000-01-01", false, 0},              {"9999-12-31 23:59:59", true,
                                                TMicroStamp(EncodeDate(9999, 12, 31)) * 86400000000 + 86399 * TMicroStamp(1000000)},
    };
    for (const Case& c : cases) {
        TMicroStamp stamp = -1;
        EXPECT_EQ(TryStrToMicroStamp(c.text, stamp), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(stamp, c.stamp) << c.text;
        }
    }
}
