#include "editor/SynCompletionTokens.h"

#include "platform/text/Cp950.h"

TSynCharSet DefaultWordBreakChars() { return CharSet("!\"'()*+,-./:;=?[\\]^{|}"); }

TCompletionInput CurrentInput(const AnsiString& line, int caretX, const TSynCharSet& endSet)
{
    const size_t end = static_cast<size_t>(std::max(caretX, 1) - 1);
    if (end > line.size())
        return {AnsiString(), caretX};
    size_t start = end;
    while (start > 0) {
        const size_t prev = PrevCharStart(line, start);
        const auto c = static_cast<unsigned char>(line[prev]);
        if (start - prev == 1 && (c < 33 || endSet.test(c)))
            break;
        start = prev;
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
