#include "platform/graphics/DrawTextLayout.h"

#include "platform/text/Cp950.h"

#include <algorithm>

AnsiString StripMnemonic(std::string_view text, size_t* mnemonicIndex)
{
    AnsiString out;
    size_t mnemonic = AnsiString::npos;
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLength(text, i);
        if (text[i] == '&') {
            if (i + 1 >= text.size())
                break;
            if (text[i + 1] == '&') {
                out += '&';
                i += 2;
                continue;
            }
            if (mnemonic == AnsiString::npos)
                mnemonic = out.size();
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    if (mnemonicIndex)
        *mnemonicIndex = mnemonic;
    return out;
}

namespace {

struct Measure {
    const TFontMetrics& m;
    bool expandTabs;
    int tabPixels;

    // Width of Text drawn from the line's start, with its tabs, split into runs when asked.
    int Width(std::string_view text, std::vector<TTextRun>* runs = nullptr) const
    {
        int x = 0;
        size_t runStart = 0;
        int runX = 0;
        for (size_t i = 0; i < text.size();) {
            size_t len = CharLength(text, i);
            if (text[i] == '\t' && expandTabs) {
                if (runs && i > runStart)
                    runs->push_back({runX, AnsiString(text.substr(runStart, i - runStart))});
                x = tabPixels > 0 ? (x / tabPixels + 1) * tabPixels : x;
                runStart = i + 1;
                runX = x;
            } else {
                x += m.CharWidth(text.substr(i, len));
            }
            i += len;
        }
        if (runs && text.size() > runStart)
            runs->push_back({runX, AnsiString(text.substr(runStart))});
        return x;
    }
};

bool IsDoubleByteAt(std::string_view s, size_t i) { return CharLength(s, i) == 2; }

// A line may break before position B: after a run of blanks, or next to a double-byte character.
bool IsBreakPoint(std::string_view s, size_t b)
{
    if (b == 0 || b >= s.size())
        return false;
    if (s[b - 1] == ' ' && s[b] != ' ')
        return true;
    if (s[b] != ' ' && IsDoubleByteAt(s, b))
        return true;
    size_t prev = PrevCharStart(s, b);
    return IsDoubleByteAt(s, prev) && s[b] != ' ';
}

std::string_view TrimTrailingBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

struct Span {
    size_t start, end;
};

// Greedy wrapping: a line breaks at the last break point before the character that overflows;
// a word longer than the width is never split and overflows to its end.
std::vector<Span> WrapParagraph(std::string_view p, const Measure& measure, int maxWidth)
{
    std::vector<Span> spans;
    size_t lineStart = 0;
    while (true) {
        size_t lastBreak = AnsiString::npos;
        bool overflow = false;
        size_t i = lineStart;
        size_t breakAt = AnsiString::npos;
        for (; i < p.size();) {
            if (i > lineStart && IsBreakPoint(p, i)) {
                if (overflow) {
                    breakAt = i;
                    break;
                }
                lastBreak = i;
            }
            size_t len = CharLength(p, i);
            if (p[i] != ' ' && i > lineStart && measure.Width(p.substr(lineStart, i + len - lineStart)) > maxWidth) {
                if (lastBreak != AnsiString::npos) {
                    breakAt = lastBreak;
                    break;
                }
                overflow = true;
            }
            i += len;
        }
        if (breakAt == AnsiString::npos) {
            spans.push_back({lineStart, p.size()});
            return spans;
        }
        spans.push_back({lineStart, lineStart + TrimTrailingBlanks(p.substr(lineStart, breakAt - lineStart)).size()});
        lineStart = breakAt;
    }
}

std::vector<std::string_view> SplitParagraphs(std::string_view text, bool singleLine)
{
    std::vector<std::string_view> out;
    if (singleLine) {
        out.push_back(text);
        return out;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    out.push_back(text.substr(start));
    return out;
}

AnsiString WithEndEllipsis(std::string_view line, const Measure& measure, int maxWidth)
{
    if (measure.Width(line) <= maxWidth)
        return AnsiString(line);
    const int dots = measure.Width("...");
    size_t end = line.size();
    while (end > 0 && measure.Width(line.substr(0, end)) + dots > maxWidth)
        end = PrevCharStart(line, end);
    return AnsiString(line.substr(0, end)) + "...";
}

}  // namespace

TDrawTextLayout LayoutDrawText(const TFontMetrics& metrics, std::string_view text, const TRect& rect, unsigned flags)
{
    const bool singleLine = flags & DT_SINGLELINE;
    const int tabChars = (flags & DT_TABSTOP) ? static_cast<int>((flags >> 8) & 0xFF) : 8;
    Measure measure{metrics, (flags & DT_EXPANDTABS) != 0, tabChars * metrics.AveCharWidth()};
    const int maxWidth = rect.Width();

    TDrawTextLayout layout;
    layout.LineHeight = metrics.Height() + ((flags & DT_EXTERNALLEADING) ? metrics.ExternalLeading() : 0);

    AnsiString stripped;
    size_t mnemonic = AnsiString::npos;
    if (flags & DT_NOPREFIX)
        stripped = AnsiString(text);
    else
        stripped = StripMnemonic(text, &mnemonic);
    if (flags & DT_HIDEPREFIX)
        mnemonic = AnsiString::npos;

    std::string_view all(stripped);
    int maxLineWidth = 0;
    for (std::string_view para : SplitParagraphs(all, singleLine)) {
        const size_t paraOffset = static_cast<size_t>(para.data() - all.data());
        std::vector<Span> spans;
        if ((flags & DT_WORDBREAK) && !singleLine)
            spans = WrapParagraph(para, measure, maxWidth);
        else
            spans.push_back({0, para.size()});
        for (const Span& span : spans) {
            TTextLayoutLine line;
            std::string_view lineText = para.substr(span.start, span.end - span.start);
            if ((flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && !(flags & DT_CALCRECT))
                line.Text = WithEndEllipsis(lineText, measure, maxWidth);
            else
                line.Text = AnsiString(lineText);
            line.Width = measure.Width(line.Text, &line.Runs);
            const size_t lineBegin = paraOffset + span.start;
            if (mnemonic != AnsiString::npos && mnemonic >= lineBegin && mnemonic < lineBegin + line.Text.size()) {
                size_t local = mnemonic - lineBegin;
                line.MnemonicX = measure.Width(std::string_view(line.Text).substr(0, local));
                line.MnemonicWidth = measure.Width(std::string_view(line.Text).substr(local, CharLength(line.Text, local)));
            }
            maxLineWidth = std::max(maxLineWidth, line.Width);
            layout.Lines.push_back(std::move(line));
        }
    }

    int y = rect.Top;
    const int total = static_cast<int>(layout.Lines.size()) * layout.LineHeight;
    if (singleLine) {
        if (flags & DT_VCENTER)
            y = rect.Top + (rect.Height() - layout.LineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = rect.Bottom - layout.LineHeight;
    }
    layout.Result = (y - rect.Top) + total;
    for (TTextLayoutLine& line : layout.Lines) {
        int x = rect.Left;
        if (flags & DT_CENTER)
            x = rect.Left + (maxWidth - line.Width) / 2;
        else if (flags & DT_RIGHT)
            x = rect.Right - line.Width;
        line.X = x;
        line.Y = y;
        if (line.MnemonicX >= 0)
            line.MnemonicX += x;
        y += layout.LineHeight;
    }
    layout.Bounds = {rect.Left, rect.Top, rect.Left + maxLineWidth, rect.Top + total};
    return layout;
}
