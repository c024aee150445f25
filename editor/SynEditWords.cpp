// Words and brackets around a text position: the characters that make a word, the moves
// from word to word, and the bracket that matches another.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

constexpr std::string_view kBrackets = "()[]{}<>";

}  // namespace

TSynCharSet TCustomSynEdit::WordChars() const
{
    if (highlighter_)
        return highlighter_->GetIdentChars() & ~highlighter_->WordBreakChars();
    TSynCharSet set = CharRange('0', '9') | CharRange('A', 'Z') | CharRange('a', 'z') | CharSet("_") |
                      CharRange(192, 255);
    set.reset(215);
    set.reset(247);
    return set;
}

TSynCharSet TCustomSynEdit::IdentChars() const
{
    return highlighter_ ? highlighter_->GetIdentChars() : CharRange(33, 255);
}

TBufferCoord TCustomSynEdit::NextWordPosEx(const TBufferCoord& xy)
{
    if (xy.Line < 1 || xy.Line > lines_->Count())
        return xy;
    const TSynCharSet word = WordChars();
    const AnsiString line = lines_->Get(xy.Line - 1);
    const int length = static_cast<int>(line.size());
    int cx = xy.Char;
    if (cx >= 1 && cx <= length) {
        if (IsWordCharAt(line, static_cast<size_t>(cx - 1), word))
            cx = ScanForWordChar(line, cx, word, false);
        if (cx > 0)
            cx = ScanForWordChar(line, cx, word, true);
        return {cx == 0 ? length + 1 : cx, xy.Line};
    }
    if (xy.Line < lines_->Count()) {
        const AnsiString next = lines_->Get(xy.Line);
        const int start = ScanForWordChar(next, 1, word, true);
        return {start == 0 ? 1 : start, xy.Line + 1};
    }
    return xy;
}

TBufferCoord TCustomSynEdit::PrevWordPosEx(const TBufferCoord& xy)
{
    if (xy.Line < 1 || xy.Line > lines_->Count())
        return xy;
    const TSynCharSet word = WordChars();
    const AnsiString line = lines_->Get(xy.Line - 1);
    const int length = static_cast<int>(line.size());
    int cx = std::min(xy.Char, length + 1);
    auto endOfPreviousLine = [&]() -> TBufferCoord {
        return {static_cast<int>(lines_->Get(xy.Line - 2).size()) + 1, xy.Line - 1};
    };
    if (cx > 1) {
        const size_t before = PrevCharStart(line, static_cast<size_t>(cx - 1));
        if (!IsWordCharAt(line, before, word))
            cx = ScanBackForWordChar(line, cx - 1, word, true);
        if (cx > 0)
            cx = ScanBackForWordChar(line, cx - 1, word, false) + 1;
        if (cx == 0)
            return xy.Line >= 2 ? endOfPreviousLine() : TBufferCoord{1, xy.Line};
        return {cx, xy.Line};
    }
    if (xy.Line >= 2)
        return endOfPreviousLine();
    return {cx, xy.Line};
}

TBufferCoord TCustomSynEdit::WordStartEx(const TBufferCoord& xy)
{
    if (xy.Line < 1 || xy.Line > lines_->Count())
        return xy;
    const AnsiString line = lines_->Get(xy.Line - 1);
    const TSynCharSet word = WordChars();
    int cx = std::min(xy.Char, static_cast<int>(line.size()) + 1);
    if (cx > 1 && IsWordCharAt(line, PrevCharStart(line, static_cast<size_t>(cx - 1)), word))
        cx = ScanBackForWordChar(line, cx - 1, word, false) + 1;
    return {cx, xy.Line};
}

TBufferCoord TCustomSynEdit::WordEndEx(const TBufferCoord& xy)
{
    if (xy.Line < 1 || xy.Line > lines_->Count())
        return xy;
    const AnsiString line = lines_->Get(xy.Line - 1);
    const int end = ScanForWordChar(line, xy.Char, WordChars(), false);
    return {end == 0 ? static_cast<int>(line.size()) + 1 : end, xy.Line};
}

AnsiString TCustomSynEdit::GetWordAtRowCol(const TBufferCoord& position) const
{
    auto* self = const_cast<TCustomSynEdit*>(this);
    const TBufferCoord s = self->WordStartEx(position), e = self->WordEndEx(position);
    if (s.Line != e.Line || s.Char >= e.Char || s.Line < 1 || s.Line > lines_->Count())
        return {};
    return lines_->Get(s.Line - 1).substr(static_cast<size_t>(s.Char - 1), static_cast<size_t>(e.Char - s.Char));
}

// ---- Brackets ----

TBufferCoord TCustomSynEdit::GetMatchingBracketEx(const TBufferCoord& position)
{
    if (position.Line < 1 || position.Line > lines_->Count())
        return {0, 0};
    int y = position.Line;
    AnsiString line = lines_->Get(y - 1);
    int x = position.Char;
    if (x < 1 || x > static_cast<int>(line.size()) || IsTrailByteAt(y, x))
        return {0, 0};
    const size_t which = kBrackets.find(line[static_cast<size_t>(x - 1)]);
    if (which == std::string_view::npos)
        return {0, 0};
    const char open = line[static_cast<size_t>(x - 1)];
    const char close = kBrackets[which ^ 1];
    const bool forward = which % 2 == 0;
    TSynHighlighterAttributes* stringAttr = highlighter_ ? highlighter_->GetDefaultAttribute(SYN_ATTR_STRING) : nullptr;
    TSynHighlighterAttributes* commentAttr = highlighter_ ? highlighter_->GetDefaultAttribute(SYN_ATTR_COMMENT) : nullptr;
    int depth = 1;
    auto counts = [&](int at) {
        if (!highlighter_)
            return true;
        AnsiString token;
        TSynHighlighterAttributes* attr = nullptr;
        GetHighlighterAttriAtRowCol({at, y}, token, attr);
        return attr != stringAttr && attr != commentAttr;
    };
    for (;;) {
        // The characters of the line in scan order, double-byte characters skipped whole.
        std::vector<int> positions;
        for (size_t i = 0; i < line.size(); i += CharLength(line, i))
            if (CharLength(line, i) == 1)
                positions.push_back(static_cast<int>(i) + 1);
        if (!forward)
            std::reverse(positions.begin(), positions.end());
        for (int at : positions) {
            if (forward ? at <= x : at >= x)
                continue;
            const char c = line[static_cast<size_t>(at - 1)];
            if ((c != open && c != close) || !counts(at))
                continue;
            depth += c == open ? 1 : -1;
            if (depth == 0)
                return {at, y};
        }
        if (forward ? y >= lines_->Count() : y <= 1)
            return {0, 0};
        y += forward ? 1 : -1;
        line = lines_->Get(y - 1);
        x = forward ? 0 : static_cast<int>(line.size()) + 1;
    }
}

void TCustomSynEdit::FindMatchingBracket()
{
    const TBufferCoord match = GetMatchingBracket();
    if (match.Char > 0 && match.Line > 0)
        InternalSetCaretXY(match);
}

bool TCustomSynEdit::GetHighlighterAttriAtRowCol(const TBufferCoord& position, AnsiString& token,
                                                 TSynHighlighterAttributes*& attri)
{
    int kind = 0, start = 0;
    return GetHighlighterAttriAtRowColEx(position, token, kind, start, attri);
}

bool TCustomSynEdit::GetHighlighterAttriAtRowColEx(const TBufferCoord& position, AnsiString& token, int& tokenKind,
                                                   int& start, TSynHighlighterAttributes*& attri)
{
    token.clear();
    attri = nullptr;
    const int index = position.Line - 1;
    if (!highlighter_ || index < 0 || index >= lines_->Count())
        return false;
    const AnsiString line = lines_->Get(index);
    if (index == 0)
        highlighter_->ResetRange();
    else
        highlighter_->SetRange(lines_->LineRange(index - 1));
    highlighter_->SetLine(line, index);
    if (position.Char < 1 || position.Char > static_cast<int>(line.size()))
        return false;
    for (; !highlighter_->GetEol(); highlighter_->Next()) {
        start = highlighter_->GetTokenPos() + 1;
        const AnsiString t = highlighter_->GetToken();
        if (position.Char >= start && position.Char < start + static_cast<int>(t.size())) {
            token = t;
            attri = highlighter_->GetTokenAttribute();
            tokenKind = highlighter_->GetTokenKind();
            return true;
        }
    }
    return false;
}
