// String routines over the system's 8-bit text. Case changes touch ASCII letters only and
// never a trail byte; searches step over double-byte characters. Positions that the
// system counts 1-based (Pos, LastDelimiter) say so; everything else is 0-based.
#pragma once

#include "platform/text/System.h"

#include <cstdint>
#include <string_view>

// Removes characters up to and including the blank (control characters too) at the ends.
AnsiString Trim(std::string_view s);
AnsiString TrimLeft(std::string_view s);
AnsiString TrimRight(std::string_view s);

AnsiString UpperCase(std::string_view s);
AnsiString LowerCase(std::string_view s);

// Compare decoded text; the Text forms ignore the case of ASCII letters.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// 1-based position of Sub in S at a character boundary, 0 when absent.
size_t Pos(std::string_view sub, std::string_view s, size_t from = 1);
// 0-based index of Sub in S at a character boundary from From, npos when absent.
size_t FindAnsi(std::string_view s, std::string_view sub, size_t from = 0);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsStr(std::string_view suffix, std::string_view s);

enum TReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
AnsiString StringReplace(std::string_view s, std::string_view from, std::string_view to, int flags);

AnsiString IntToStr(int64_t value);
AnsiString IntToHex(uint64_t value, int digits);
// Raises EConvertError "'<s>' is not a valid integer value".
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& value);

// The shortest text that reads back as the same double, with "." as decimal point
// (15 significant digits, as the system shows floating values).
AnsiString FloatToStr(double value);
double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, double& value);

// printf-style formatting, independent of the C locale for %d, %s, %x and %u.
AnsiString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

AnsiString QuotedStr(std::string_view s, char quote = '\'');
