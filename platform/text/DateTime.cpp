#include "platform/text/DateTime.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kDaysTo1899_12_30 = 693593;  // days from 0001-01-01 to 1899-12-30
constexpr double kMsPerDay = 86400000.0;

std::function<TDateTime()>& clockOverride()
{
    static std::function<TDateTime()> clock;
    return clock;
}

std::function<uint32_t()>& ticksOverride()
{
    static std::function<uint32_t()> ticks;
    return ticks;
}

int64_t DayNumber(int y, int m, int d)
{
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + before[m - 1] + d - 1;
    if (m > 2 && IsLeapYear(y)) ++days;
    return days;
}

// Splits into whole days and milliseconds of the day, rounding to the millisecond the way
// the system does, so that 23:59:59.9996 does not show as 24:00:00.
void Split(TDateTime dt, int64_t& days, int64_t& ms)
{
    int64_t total = static_cast<int64_t>(std::llround(dt * kMsPerDay));
    if (dt < 0) {
        // Negative values count the date backwards but the time forwards.
        double whole = std::trunc(dt);
        days = static_cast<int64_t>(whole);
        ms = static_cast<int64_t>(std::llround(std::fabs(dt - whole) * kMsPerDay));
    } else {
        days = total / 86400000;
        ms = total % 86400000;
    }
}

AnsiString Pad(int v, int width)
{
    AnsiString s = IntToStr(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    date = static_cast<double>(DayNumber(year, month, day) - kDaysTo1899_12_30);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    int64_t days, ms;
    Split(dt, days, ms);
    int64_t n = days + kDaysTo1899_12_30;  // days since 0001-01-01
    int64_t y400 = n / 146097; n %= 146097;
    int64_t y100 = n / 36524; if (y100 == 4) y100 = 3; n -= y100 * 36524;
    int64_t y4 = n / 1461; n %= 1461;
    int64_t y1 = n / 365; if (y1 == 4) y1 = 3; n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    month = 1;
    while (n >= DaysInMonth(year, month)) {
        n -= DaysInMonth(year, month);
        ++month;
    }
    day = static_cast<int>(n) + 1;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec)
{
    int64_t days, ms;
    Split(dt, days, ms);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime dt)
{
    int64_t days, ms;
    Split(dt, days, ms);
    int64_t w = (days + kDaysTo1899_12_30 + 1) % 7;  // 0001-01-01 was a Monday
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

AnsiString FormatDateTime(std::string_view pattern, TDateTime dt)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    AnsiString out;
    bool lastWasHour = false;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        char lc = static_cast<char>(c | 0x20);
        if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t n;
        switch (lc) {
        case 'y':
            n = run('y');
            out += n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            break;
        case 'm':
            n = run('m');
            out += lastWasHour ? Pad(mi, n >= 2 ? 2 : 1) : Pad(mo, n >= 2 ? 2 : 1);
            break;
        case 'd':
            n = run('d');
            if (n == 5) out += FormatDateTime(ShortDateFormat, dt);
            else out += Pad(d, n >= 2 ? 2 : 1);
            break;
        case 'h':
            n = run('h');
            out += Pad(h, n >= 2 ? 2 : 1);
            break;
        case 'n':
            n = run('n');
            out += Pad(mi, n >= 2 ? 2 : 1);
            break;
        case 's':
            n = run('s');
            out += Pad(s, n >= 2 ? 2 : 1);
            break;
        case 'z':
            n = run('z');
            out += Pad(ms, n >= 3 ? 3 : 1);
            break;
        case 't':
            n = run('t');
            out += FormatDateTime(n >= 2 ? LongTimeFormat : std::string_view("hh:nn"), dt);
            break;
        case 'c':
            n = 1;
            out += DateTimeToStr(dt);
            break;
        default:
            // A double-byte character is copied whole: its trail byte may be a pattern letter.
            n = CharLength(pattern, i);
            out.append(pattern.substr(i, n));
            break;
        }
        if (lc != ' ' && lc != ':' )
            lastWasHour = lc == 'h';
        i += n;
    }
    return out;
}

// The system's own formats are written digit by digit: a walk over a large result formats
// one per cell, where the pattern interpreter builds several strings. Years FormatDateTime
// would not write in four digits go through it.
namespace {

char* Put2(char* p, int v)
{
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
    return p + 2;
}

bool PutDate(char* p, TDateTime dt)  // "yyyy/mm/dd"
{
    int y, mo, d;
    DecodeDate(dt, y, mo, d);
    if (y < 0 || y > 9999)
        return false;
    p = Put2(Put2(p, y / 100), y % 100);
    *p++ = '/';
    p = Put2(p, mo);
    *p++ = '/';
    Put2(p, d);
    return true;
}

void PutTime(char* p, int h, int mi, int s)  // "hh:nn:ss"
{
    p = Put2(p, h);
    *p++ = ':';
    p = Put2(p, mi);
    *p++ = ':';
    Put2(p, s);
}

}  // namespace

AnsiString DateToStr(TDateTime dt)
{
    char text[10];
    return PutDate(text, dt) ? AnsiString(text, sizeof text) : FormatDateTime(ShortDateFormat, dt);
}

AnsiString TimeToStr(TDateTime dt)
{
    int h, mi, s, ms;
    DecodeTime(dt, h, mi, s, ms);
    char text[8];
    PutTime(text, h, mi, s);
    return AnsiString(text, sizeof text);
}

AnsiString DateTimeToStr(TDateTime dt)
{
    char text[DateTimeTextMax];
    return AnsiString(text, DateTimeText(text, dt));
}

size_t DateTimeText(char* out, TDateTime dt)
{
    int h, mi, s, ms;
    DecodeTime(dt, h, mi, s, ms);
    const bool midnight = !h && !mi && !s && !ms;
    if (PutDate(out, dt)) {
        if (midnight)
            return 10;
        out[10] = ' ';
        PutTime(out + 11, h, mi, s);
        return 19;
    }
    // A year the fixed form cannot write goes through the pattern, which stays short.
    const AnsiString text = midnight ? DateToStr(dt) : DateToStr(dt) + " " + TimeToStr(dt);
    const size_t n = std::min(text.size(), DateTimeTextMax);
    std::memcpy(out, text.data(), n);
    return n;
}

int FixedDigits(std::string_view text, size_t at, size_t count)
{
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

namespace {

// The spelling databases write, "yyyy-mm-dd" with " hh:nn:ss" or "Thh:nn:ss" after it or not
// ("/" for "-" as well), read without the scanner: a result's date column is read once per
// row. Answers whether Text has that shape; Valid then says whether it is a real moment.
bool PlainStamp(std::string_view text, TMicroStamp& stamp, bool& valid)
{
    if (text.size() != 10 && text.size() != 19)
        return false;
    const char sep = text[4];
    if ((sep != '-' && sep != '/') || text[7] != sep)
        return false;
    const int y = FixedDigits(text, 0, 4), mo = FixedDigits(text, 5, 2), d = FixedDigits(text, 8, 2);
    int h = 0, mi = 0, sec = 0;
    if (text.size() == 19) {
        if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')
            return false;
        h = FixedDigits(text, 11, 2), mi = FixedDigits(text, 14, 2), sec = FixedDigits(text, 17, 2);
    }
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0)
        return false;
    TDateTime date;
    valid = TryEncodeDate(y, mo, d, date) && h <= 23 && mi <= 59 && sec <= 59;
    if (valid)
        stamp = static_cast<int64_t>(date) * kMicrosPerDay + ((h * 60 + mi) * 60 + sec) * int64_t(1000000);
    return true;
}

}  // namespace

bool TryStrToTimeOfDay(std::string_view text, int64_t& micros)
{
    AnsiString timeText = Trim(text);
    int h = 0, mi = 0, got = 0, sec = 0;
    if (std::sscanf(timeText.c_str(), "%d:%d%n", &h, &mi, &got) != 2)
        return false;
    int64_t fraction = 0;
    std::string_view tail = std::string_view(timeText).substr(static_cast<size_t>(got));
    if (!tail.empty()) {
        if (tail[0] != ':')
            return false;
        AnsiString secText(tail.substr(1));
        double secs;
        if (!TryStrToFloat(secText, secs) || secs < 0 || secs >= 60)
            return false;
        sec = static_cast<int>(secs);
        fraction = std::min<int64_t>(std::llround((secs - sec) * 1e6), 999999);
    }
    if (h < 0 || h > 23 || mi < 0 || mi > 59)
        return false;
    micros = ((h * 60 + mi) * 60 + sec) * int64_t(1000000) + fraction;
    return true;
}

bool TryStrToMicroStamp(std::string_view text, TMicroStamp& stamp)
{
    if (bool valid = false; PlainStamp(text, stamp, valid))
        return valid;
    AnsiString s = Trim(text);
    int y = 0, mo = 0, d = 0;
    int64_t micros = 0;
    char sep1 = 0, sep2 = 0;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c%d%n", &y, &sep1, &mo, &sep2, &d, &consumed) != 5 ||
        sep1 != sep2 || (sep1 != '/' && sep1 != '-'))
        return false;
    TDateTime date;
    if (!TryEncodeDate(y, mo, d, date))
        return false;
    std::string_view rest = std::string_view(s).substr(static_cast<size_t>(consumed));
    if (!rest.empty()) {
        if (rest[0] != ' ' && rest[0] != 'T')
            return false;
        if (!TryStrToTimeOfDay(rest.substr(1), micros))
            return false;
    }
    stamp = static_cast<int64_t>(date) * kMicrosPerDay + micros;
    return true;
}

AnsiString StampTextLike(TMicroStamp stamp, bool timeOnly, std::string_view like)
{
    int64_t days, micros;
    SplitMicroStamp(stamp, days, micros);
    int y, m, d;
    DecodeDate(double(days), y, m, d);
    const int64_t seconds = micros / 1000000;
    char full[64];
    const int length = std::snprintf(full, sizeof full, "%04d-%02d-%02d %02d:%02d:%02d.%06d", y, m, d,
                                     int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60),
                                     int(micros % 1000000));
    std::string_view whole(full, size_t(length));
    if (timeOnly)
        whole.remove_prefix(11);
    // Like's own length where Like has this layout and the cut loses nothing.
    const size_t dateLength = timeOnly ? 0 : 10;
    auto keeps = [&](size_t cut) {
        for (size_t i = cut; i < whole.size(); ++i)
            if (whole[i] >= '1' && whole[i] <= '9')
                return false;
        return true;
    };
    bool sameLayout = like.size() <= whole.size() && like.size() >= (timeOnly ? 5 : 10) &&
                      (like.size() == whole.size() || !std::isdigit(static_cast<unsigned char>(whole[like.size()])));
    for (size_t i = 0; sameLayout && i < like.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(like[i]));
        sameLayout = digit == bool(std::isdigit(static_cast<unsigned char>(whole[i]))) &&
                     (digit || like[i] == whole[i] || (i == dateLength && like[i] == 'T'));
    }
    if (sameLayout && keeps(like.size())) {
        AnsiString text(whole.substr(0, like.size()));
        if (like.size() > dateLength && !timeOnly)
            text[dateLength] = like[dateLength];
        return text;
    }
    // The shortest of the usual layouts that holds the whole moment.
    static const std::vector<size_t> timeCuts = {8, 12, 15}, stampCuts = {10, 19, 23, 26};
    for (size_t cut : timeOnly ? timeCuts : stampCuts)
        if (keeps(cut))
            return AnsiString(whole.substr(0, cut));
    return AnsiString(whole);
}

bool TryStrToDateTime(std::string_view text, TDateTime& dt)
{
    TMicroStamp stamp;
    if (!TryStrToMicroStamp(text, stamp))
        return false;
    dt = DateTimeOf(stamp);
    return true;
}

void SplitMicroStamp(TMicroStamp stamp, int64_t& days, int64_t& micros)
{
    days = stamp / kMicrosPerDay;
    micros = stamp % kMicrosPerDay;
    if (micros < 0) {
        --days;
        micros += kMicrosPerDay;
    }
}

TMicroStamp MicroStampOf(TDateTime dt)
{
    // Before 1899-12-30 the date counts backwards and the time of day forwards.
    double whole = std::trunc(dt);
    int64_t days = static_cast<int64_t>(whole);
    int64_t micros = std::llround(std::fabs(dt - whole) * double(kMicrosPerDay));
    return days * kMicrosPerDay + micros;
}

TDateTime DateTimeOf(TMicroStamp stamp)
{
    int64_t days, micros;
    SplitMicroStamp(stamp, days, micros);
    double time = double(micros) / double(kMicrosPerDay);
    return days >= 0 ? double(days) + time : double(days) - time;
}

TDateTime StrToDateTime(std::string_view s)
{
    TDateTime dt;
    if (!TryStrToDateTime(s, dt))
        throw EConvertError("'" + AnsiString(s) + "' is not a valid date and time");
    return dt;
}

TDateTime Now()
{
    if (clockOverride())
        return clockOverride()();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, ms);
}

TDateTime Date() { return std::floor(Now()); }
TDateTime Time() { TDateTime n = Now(); return n - std::floor(n); }

void SetClock(std::function<TDateTime()> clock) { clockOverride() = std::move(clock); }

void SetTickCount(std::function<uint32_t()> ticks) { ticksOverride() = std::move(ticks); }

uint32_t GetTickCount()
{
    if (ticksOverride())
        return ticksOverride()();
    // The coarse clock, like Windows' own tick count (a step of a few milliseconds): loops
    // read it for every row, and a precise read costs several times more, most of all on a
    // virtual machine.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<uint32_t>(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}
