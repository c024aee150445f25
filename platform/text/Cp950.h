// Code page 950, the system's 8-bit text. A lead byte (0x81-0xFE) and the byte after it
// form one character; the trail byte may equal an ASCII delimiter, so every scan for a
// delimiter must step over double-byte characters whole. Conversions to Unicode happen
// only at the platform's edge (painting, Qt widgets, the clipboard, file names, databases).
#pragma once

#include "platform/text/System.h"

#include <string_view>

enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };

// True when B starts a double-byte character (never in single-byte mode).
bool IsLeadByte(unsigned char b);

// True when B may follow a lead byte as its trail byte (0x40-0x7E, 0xA1-0xFE). A lead byte
// before any other byte (";", a quote, a line break) stands alone.
bool IsTrailByte(unsigned char b);

// Tests of single-byte behaviour switch the lead-byte table off.
void SetSingleByteMode(bool on);
bool SingleByteMode();

// The type of the byte at Index (0-based), found by scanning S from its start.
TMbcsByteType ByteType(std::string_view s, size_t index);

// The number of bytes (1 or 2) of the character that starts at Index; 1 for a lead
// byte at the end of S.
size_t CharLength(std::string_view s, size_t index);

// Index of the start of the character before Index (0 when Index is 0).
size_t PrevCharStart(std::string_view s, size_t index);

// Index of the first byte at or after From that is one of Chars (ASCII delimiters) and
// starts a character, npos when none: a trail byte that equals "|" or "\" is never taken
// for one.
size_t FindAnsiCharOf(std::string_view s, std::string_view chars, size_t from = 0);

// Index of the first byte that begins no character of code page 950, npos when there is
// none: a byte no character starts with (0xFF), a lead byte at the end or before a byte
// that cannot follow it, or a pair the code page leaves empty. Each would decode to U+FFFD
// (a lead byte taking the byte after it along), so text holding one does not survive
// AnsiToWide; 0x80 does, as U+0080.
size_t FindUndefinedAnsi(std::string_view s);

// Whether S is plain ASCII, the same bytes in code page 950 and in UTF-8: a long value then
// needs no conversion, and the check runs a block of bytes at a time.
bool IsAscii(std::string_view s);

// Conversions. Characters code page 950 cannot hold become "?"; byte pairs that have no
// Unicode character, and a lead byte that stands alone, decode to U+FFFD. Each malformed UTF-8 sequence (cut short, overlong,
// an encoded surrogate, above U+10FFFF) becomes one "?" or U+FFFD, and what follows it
// is read on.
WideString AnsiToWide(std::string_view ansi);
AnsiString WideToAnsi(std::u16string_view wide);
std::string AnsiToUtf8(std::string_view ansi);
AnsiString Utf8ToAnsi(std::string_view utf8);
WideString Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
// Appends without a new string per call, for loops over many values.
void AppendWideAsUtf8(std::string& out, std::u16string_view wide);
// Writes Wide as UTF-8 at Out, which has room for MaxUtf8PerUnit bytes per unit, and answers
// the end: the conversion in place, for a reader that puts a long value's pieces where they
// are kept. A surrogate pair split between two calls would become two U+FFFD: a caller
// in pieces keeps a final high surrogate for the next one.
inline constexpr size_t MaxUtf8PerUnit = 3;
char* WriteWideAsUtf8(char* out, std::u16string_view wide);

// The one way the source's UTF-8 literals become the system's text: Ansi("訊息！").
AnsiString Ansi(std::string_view utf8Literal);
