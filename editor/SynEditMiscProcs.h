// Routines that the editor's line store, painter and scanners share: tab expansion and
// scans that never take the second byte of a double-byte character for a character of
// its own. Positions are 1-based, as the editor counts them.
#pragma once

#include "editor/SynEditTypes.h"
#include "platform/text/System.h"

#include <bitset>
#include <string_view>

using TSynCharSet = std::bitset<256>;

// A set from the listed bytes, e.g. CharSet("!\"'()").
TSynCharSet CharSet(std::string_view chars);
TSynCharSet CharRange(unsigned char first, unsigned char last);

int ClampValue(int x, int lo, int hi);
template <class T>
void SwapValues(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}
TBufferCoord EarlierPoint(const TBufferCoord& a, const TBufferCoord& b);

// Whether S holds a tab, and how many characters stand before the first one.
bool HasTabs(std::string_view s, int& charsBefore);

using TConvertTabsProc = AnsiString (*)(std::string_view line, int tabWidth, bool& hasTabs);
AnsiString TabsToBlanks(std::string_view line, int tabWidth, bool& hasTabs);
AnsiString ExpandTabsByMask(std::string_view line, int tabWidth, bool& hasTabs);
AnsiString ExpandTabsByRemainder(std::string_view line, int tabWidth, bool& hasTabs);
bool TabWidthIsPowerOfTwo(int n);
TConvertTabsProc SelectTabConversion(int tabWidth);

int TabExpandedLength(std::string_view s, int tabWidth);
int CharIndexToColumn(int index, int tabWidth, std::string_view s);

// The first (last) position at or after (before) Start whose byte is in Set; a byte of a
// double-byte character never matches. 0 when none, or when Start lies outside 1 .. length.
int ScanForCharInSet(std::string_view s, int start, const TSynCharSet& set);
int ScanBackForCharInSet(std::string_view s, int start, const TSynCharSet& set);

// The one rule for words in code page 950: every double-byte character is one word
// character, whatever its lead byte; a single byte is one when WordChars holds it.
// Index is 0-based and must be the start of a character.
bool IsWordCharAt(std::string_view s, size_t index, const TSynCharSet& wordChars);
// The first (last) character at or after (before) Start that is a word character when Word
// is true, or is not one when Word is false; its 1-based position, 0 when none or when Start
// lies outside 1 .. length. A start on a trail byte moves to the next character.
int ScanForWordChar(std::string_view s, int start, const TSynCharSet& wordChars, bool word);
int ScanBackForWordChar(std::string_view s, int start, const TSynCharSet& wordChars, bool word);
int NextLeadBytePos(std::string_view s, int start);
int LastLeadBytePos(std::string_view s, int limit);
// Position of the first CR or LF, or one past the end of the text.
int FindLineEnd(std::string_view s);
