#include "editor/SynCompletionTokens.h"

#include "platform/text/Cp950.h"

TSynCharSet DefaultWordBreakChars() { return CharSet("!\"'()*+,-./:;=?[\\]^{|}"); }

TCompletionInput CurrentInput(const AnsiString& line, int caretX, const TSynCharSet& endSet)
{
    const size_t end = static_cast<size_t>(std::max(caretX, 1) - 1);
    if (end > line.size())
        return {AnsiString(), caretX};
    // One pass from the line's start: a backward walk must find each character's start from the
    // front again, which on a line of 64K bytes costs seconds per key.
    size_t start = 0;
    for (size_t i = 0; i < end; i += CharLength(line, i)) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (CharLength(line, i) == 1 && (c < 33 || endSet.test(c)))
            start = i + 1;
    }
    return {line.substr(start, end - start), static_cast<int>(start) + 1};
}

int CharCount(const AnsiString& text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        ++count;
    return count;
}
