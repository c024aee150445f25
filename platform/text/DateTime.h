// TDateTime: days since 1899-12-30 with the time of day as the fraction, as the system's
// data and logs count it. Formatting uses fixed patterns, never the C locale.
// The clock is injectable so that tests can fix "now".
#pragma once

#include "platform/text/System.h"

#include <functional>
#include <string_view>

using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);  // raises EConvertError for an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(TDateTime dt);  // 1 Sunday .. 7 Saturday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The system's date and time formats: short date "yyyy/mm/dd", long time "hh:nn:ss".
inline constexpr std::string_view ShortDateFormat = "yyyy/mm/dd";
inline constexpr std::string_view LongTimeFormat = "hh:nn:ss";

// Patterns: yyyy yy, m mm (month; minutes right after h or hh), d dd, h hh, n nn, s ss, z zzz,
// "c" (short date + long time), "ddddd" (short date), "tt" (long time),
// quoted text in '...' or "...", every other character as it stands.
AnsiString FormatDateTime(std::string_view pattern, TDateTime dt);
AnsiString DateToStr(TDateTime dt);
AnsiString TimeToStr(TDateTime dt);
// Short date, then the long time unless the time of day is zero.
AnsiString DateTimeToStr(TDateTime dt);
// DateTimeToStr's text written into Out (DateTimeTextMax bytes at least), for a walk over many
// values that keeps one buffer; answers its length.
inline constexpr size_t DateTimeTextMax = 64;
size_t DateTimeText(char* out, TDateTime dt);
// The number written in Count digits at Text[At], or -1 where one is no digit or Text ends
// before them.
int FixedDigits(std::string_view text, size_t at, size_t count);
// Reads "yyyy/mm/dd", "yyyy-mm-dd" with an optional " hh:nn[:ss[.zzz]]" (or "T" separator);
// raises EConvertError "'<s>' is not a valid date and time".
TDateTime StrToDateTime(std::string_view s);
bool TryStrToDateTime(std::string_view s, TDateTime& dt);

// A moment exact to the microsecond at any date: microseconds since 1899-12-30 00:00,
// counted straight through (a TDateTime holds the microsecond only between about 1720 and
// 2079). Data sets keep date and time values so, to find rows by them again.
using TMicroStamp = int64_t;
inline constexpr int64_t kMicrosPerDay = 86400000000;
TMicroStamp MicroStampOf(TDateTime dt);  // rounded to the microsecond
TDateTime DateTimeOf(TMicroStamp stamp);
// Whole days since 1899-12-30 (negative before it) and microseconds into the day.
void SplitMicroStamp(TMicroStamp stamp, int64_t& days, int64_t& micros);
// As TryStrToDateTime, keeping up to six digits of the second's fraction.
bool TryStrToMicroStamp(std::string_view s, TMicroStamp& stamp);
// "hh:nn[:ss[.ffffff]]" as microseconds into the day.
bool TryStrToTimeOfDay(std::string_view s, int64_t& micros);
// Stamp as text in Like's layout ("yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss", "...Thh:nn", with a
// fraction or not; "hh:nn:ss..." when TimeOnly) where that layout holds the whole moment,
// otherwise in the shortest of those that does: a database that keeps dates as text
// compares them as text.
AnsiString StampTextLike(TMicroStamp stamp, bool timeOnly, std::string_view like);

TDateTime Now();
TDateTime Date();
TDateTime Time();

// Replaces the system clock; an empty function restores it.
void SetClock(std::function<TDateTime()> clock);

// Milliseconds since an arbitrary start, never going back (the tick count).
uint32_t GetTickCount();
// Replaces the tick count; an empty function restores it.
void SetTickCount(std::function<uint32_t()> ticks);
