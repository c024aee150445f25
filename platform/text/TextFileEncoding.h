// Text files that are not code page 950: a file that starts with a UTF-8 or UTF-16
// byte-order mark, that is plainly UTF-16 (a NUL in every other byte of its ASCII text), or
// that is valid UTF-8 holding characters beyond ASCII, is read as what it is and converted
// to the system's code page.
#pragma once

#include "platform/text/System.h"

#include <string_view>

enum class TTextFileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TDecodedText {
    AnsiString Text;  // code page 950, the byte-order mark left out
    TTextFileEncoding Encoding = TTextFileEncoding::Ansi;
    int Unrepresentable = 0;  // characters that became "?" (none for code page 950 bytes)
};

TTextFileEncoding DetectTextFileEncoding(std::string_view bytes);
// Code page 950 bytes come back unchanged.
TDecodedText DecodeTextFile(std::string_view bytes);
// The same, keeping the buffer of code page 950 bytes instead of copying it.
TDecodedText DecodeTextFile(AnsiString&& bytes);
// "UTF-8", "UTF-16LE", "UTF-16BE", or "950".
const char* TextFileEncodingName(TTextFileEncoding encoding);

// What a text without a byte-order mark is as UTF-8: plain ASCII (which reads the same in
// every code page), valid UTF-8 holding other characters, or no UTF-8. Code page 950 text
// of any length is seldom valid UTF-8: its trail bytes would have to follow lead bytes in
// exactly UTF-8's pattern.
enum class TUtf8Scan { Ascii, Utf8, NotUtf8 };
TUtf8Scan ScanUtf8(std::string_view bytes);
// Joins the scans of consecutive pieces of one text cut at ASCII bytes (lines).
TUtf8Scan JoinUtf8Scans(TUtf8Scan before, TUtf8Scan next);
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
