#include "editor/SynEditMiscProcs.h"

#include "platform/text/Cp950.h"

#include <algorithm>

TSynCharSet CharSet(std::string_view chars)
{
    TSynCharSet set;
    for (unsigned char c : chars)
        set.set(c);
    return set;
}

TSynCharSet CharRange(unsigned char first, unsigned char last)
{
    TSynCharSet set;
    for (int c = first; c <= last; ++c)
        set.set(static_cast<size_t>(c));
    return set;
}

int ClampValue(int x, int lo, int hi) { return std::max(lo, std::min(x, hi)); }

TBufferCoord EarlierPoint(const TBufferCoord& a, const TBufferCoord& b)
{
    if (a.Line < b.Line || (a.Line == b.Line && a.Char < b.Char))
        return a;
    return b;
}

bool HasTabs(std::string_view s, int& charsBefore)
{
    size_t tab = s.find('\t');
    charsBefore = static_cast<int>(tab == std::string_view::npos ? s.size() : tab);
    return tab != std::string_view::npos;
}

AnsiString TabsToBlanks(std::string_view line, int, bool& hasTabs)
{
    AnsiString result(line);
    hasTabs = false;
    for (char& c : result)
        if (c == '\t') {
            c = ' ';
            hasTabs = true;
        }
    return result;
}

namespace {

// Both expansions fill the gap up to the next stop with tab characters, one per column;
// the painter draws them as blanks and knows from them where a tab was.
template <class NextStop>
AnsiString ExpandTabs(std::string_view line, bool& hasTabs, NextStop nextStop)
{
    int before = 0;
    hasTabs = HasTabs(line, before);
    if (!hasTabs)
        return AnsiString(line);
    AnsiString result(line.substr(0, static_cast<size_t>(before)));
    for (size_t i = static_cast<size_t>(before); i < line.size(); ++i) {
        if (line[i] == '\t')
            result.append(static_cast<size_t>(nextStop(static_cast<int>(result.size())) - static_cast<int>(result.size())), '\t');
        else
            result += line[i];
    }
    return result;
}

}  // namespace

AnsiString ExpandTabsByMask(std::string_view line, int tabWidth, bool& hasTabs)
{
    int mask = tabWidth - 1;
    return ExpandTabs(line, hasTabs, [mask](int column) { return (column | mask) + 1; });
}

AnsiString ExpandTabsByRemainder(std::string_view line, int tabWidth, bool& hasTabs)
{
    return ExpandTabs(line, hasTabs, [tabWidth](int column) { return column + tabWidth - column % tabWidth; });
}

bool TabWidthIsPowerOfTwo(int n)
{
    return n >= 2 && n <= 65536 && (n & (n - 1)) == 0;
}

TConvertTabsProc SelectTabConversion(int tabWidth)
{
    if (tabWidth < 2)
        return &TabsToBlanks;
    return TabWidthIsPowerOfTwo(tabWidth) ? &ExpandTabsByMask : &ExpandTabsByRemainder;
}

int TabExpandedLength(std::string_view s, int tabWidth)
{
    if (tabWidth < 2)
        return static_cast<int>(s.size());
    int column = 0;
    for (char c : s)
        column = c == '\t' ? column + tabWidth - column % tabWidth : column + 1;
    return column;
}

int CharIndexToColumn(int index, int tabWidth, std::string_view s)
{
    if (index < 2)
        return 1;
    int before = 0;
    if (tabWidth < 2 || !HasTabs(s, before) || index <= before + 1)
        return index;
    int column = 0;
    for (int i = 0; i < index - 1; ++i) {
        if (i < static_cast<int>(s.size()) && s[static_cast<size_t>(i)] == '\t')
            column += tabWidth - column % tabWidth;
        else
            ++column;
    }
    return column + 1;
}

namespace {

// The byte at I stands for a character of its own (not part of a double-byte character).
bool IsSingleByteAt(std::string_view s, size_t i) { return CharLength(s, i) == 1 && ByteType(s, i) != mbTrailByte; }

}  // namespace

int ScanForCharInSet(std::string_view s, int start, const TSynCharSet& set)
{
    if (start < 1 || start > static_cast<int>(s.size()))
        return 0;
    size_t i = static_cast<size_t>(start - 1);
    if (ByteType(s, i) == mbTrailByte)
        ++i;
    for (; i < s.size(); i += CharLength(s, i))
        if (CharLength(s, i) == 1 && set[static_cast<unsigned char>(s[i])])
            return static_cast<int>(i) + 1;
    return 0;
}

int ScanBackForCharInSet(std::string_view s, int start, const TSynCharSet& set)
{
    if (start < 1 || start > static_cast<int>(s.size()))
        return 0;
    // From the line's start, so that a trail byte is never taken for a character.
    int found = 0;
    for (size_t i = 0; i < static_cast<size_t>(start); i += CharLength(s, i))
        if (CharLength(s, i) == 1 && set[static_cast<unsigned char>(s[i])])
            found = static_cast<int>(i) + 1;
    return found;
}

namespace {

// The same for an index known to start a character: no scan from the line's start is needed,
// which keeps a walk along a long line linear.
bool IsWordCharStartingAt(std::string_view s, size_t index, const TSynCharSet& wordChars)
{
    return CharLength(s, index) != 1 || wordChars[static_cast<unsigned char>(s[index])];
}

}  // namespace

bool IsWordCharAt(std::string_view s, size_t index, const TSynCharSet& wordChars)
{
    if (index >= s.size())
        return false;
    if (!IsSingleByteAt(s, index))
        return true;
    return wordChars[static_cast<unsigned char>(s[index])];
}

int ScanForWordChar(std::string_view s, int start, const TSynCharSet& wordChars, bool word)
{
    if (start < 1 || start > static_cast<int>(s.size()))
        return 0;
    size_t i = static_cast<size_t>(start - 1);
    if (ByteType(s, i) == mbTrailByte)
        ++i;
    for (; i < s.size(); i += CharLength(s, i))
        if (IsWordCharStartingAt(s, i, wordChars) == word)
            return static_cast<int>(i) + 1;
    return 0;
}

int ScanBackForWordChar(std::string_view s, int start, const TSynCharSet& wordChars, bool word)
{
    if (start < 1 || start > static_cast<int>(s.size()))
        return 0;
    int found = 0;
    for (size_t i = 0; i < static_cast<size_t>(start); i += CharLength(s, i))
        if (IsWordCharStartingAt(s, i, wordChars) == word)
            found = static_cast<int>(i) + 1;
    return found;
}

int NextLeadBytePos(std::string_view s, int start)
{
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (static_cast<int>(i) + 1 >= start && IsLeadByte(static_cast<unsigned char>(s[i])))
            return static_cast<int>(i) + 1;
    return 0;
}

int LastLeadBytePos(std::string_view s, int limit)
{
    int found = 0;
    for (size_t i = 0; i < s.size() && static_cast<int>(i) < limit; i += CharLength(s, i))
        if (IsLeadByte(static_cast<unsigned char>(s[i])))
            found = static_cast<int>(i) + 1;
    return found;
}

int FindLineEnd(std::string_view s)
{
    size_t end = s.find_first_of("\r\n");
    return static_cast<int>(end == std::string_view::npos ? s.size() : end) + 1;
}
