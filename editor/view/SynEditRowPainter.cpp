#include "editor/view/SynEditRowPainter.h"

#include "editor/SynEditHighlighter.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

// The glyphs of the special-character display: the characters meant (middle dot, guillemet,
// pilcrow), not their code page 1252 bytes, which are lead bytes in code page 950.
constexpr char16_t kBlankGlyph = u'\u00B7';
constexpr char16_t kTabGlyph = u'\u00BB';
constexpr char16_t kLineEndGlyph = u'\u00B6';
// Holds the line-end glyph's cell in a run; never drawn as a byte.
constexpr char kLineEndCell = '\x7F';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TSynRowPainter::TSynRowPainter(TSynEdit& editor, TheTextDrawer& drawer, const TRect& clip, int firstCol, int lastCol,
                               const TFont& font, TColor editorColor, bool showSelection)
    : e_(editor), drawer_(drawer), clip_(clip), firstCol_(firstCol), lastCol_(lastCol), fontColor_(font.Color()),
      fontStyle_(static_cast<TSynFontStyles>(font.Style().Bits())), plainBg_(editorColor),
      showSpecial_(editor.HasOption(eoShowSpecialChars)), defaultFgOnSpecial_(editor.HasOption(eoSpecialLineDefaultFg))
{
    if (TSynCustomHighlighter* hl = e_.Highlighter())
        if (TSynHighlighterAttributes* space = hl->GetDefaultAttribute(4); space && space->Background() != clNone)
            plainBg_ = space->Background();
    if (!showSelection || !e_.SelAvail())
        return;
    hasSelection_ = true;
    selBegin_ = e_.BufferToDisplayPos(e_.BlockBegin());
    selEnd_ = e_.BufferToDisplayPos(e_.BlockEnd());
    selMode_ = e_.ActiveSelectionMode();
    if (selMode_ == smColumn && selBegin_.Column > selEnd_.Column)
        std::swap(selBegin_.Column, selEnd_.Column);
}

void TSynRowPainter::PaintRow(int row)
{
    const int line = e_.RowToLine(row);
    const AnsiString lineText = e_.Lines().ExpandedLine(line - 1);
    // A wrapped row shows its own slice of the line from its first cell.
    text_ = lineText;
    rowStart_ = 0;
    bool lineEndInRow = true;
    if (const ISynRowMapper* wrap = e_.WordWrapMapper(); wrap && row <= wrap->TotalRows()) {
        rowStart_ = std::clamp(wrap->DisplayToBufferPos({1, row}).Char - 1, 0, static_cast<int>(lineText.size()));
        text_ = lineText.substr(static_cast<size_t>(rowStart_), static_cast<size_t>(wrap->RowLengthOf(row)));
        lineEndInRow = e_.LineToRow(line + 1) - 1 == row;
    }
    lineEndColumn_ = showSpecial_ && lineEndInRow ? static_cast<int>(text_.size()) + 1 : 0;

    caretLine_ = line == e_.CaretY();
    editorBg_ = caretLine_ && e_.ActiveLineColor() != clNone ? e_.ActiveLineColor() : plainBg_;
    fg_ = fontColor_;
    bg_ = editorBg_;
    special_ = e_.DoOnSpecialLineColors(line, fg_, bg_);
    // Selected text on a special line shows the special colours swapped.
    selFg_ = special_ ? bg_ : e_.SelectedColor().Foreground();
    selBg_ = special_ ? fg_ : e_.SelectedColor().Background();
    ComputeRowSelection(row);

    const int top = (row - e_.TopLine()) * e_.TextHeight();
    rowRect_ = {clip_.Left, top, clip_.Right, top + e_.TextHeight()};
    tokenRect_ = rowRect_;
    acc_.clear();
    TSynCustomHighlighter* hl = e_.Highlighter();
    if (hl && hl->Enabled())
        WalkTokens(line, lineText);
    else {
        AddToken(std::string_view(text_).substr(0, static_cast<size_t>(std::max(0, lastCol_))), 0, nullptr);
        if (lineEndColumn_ > 0 && lineEndColumn_ - 1 < lastCol_)
            AddToken(std::string_view(&kLineEndCell, 1), lineEndColumn_ - 1, nullptr);
    }
    PaintAccumulated(true);
}

void TSynRowPainter::ComputeRowSelection(int row)
{
    selStart_ = selStop_ = 0;
    complex_ = false;
    if (hasSelection_ && row >= selBegin_.Row && row <= selEnd_.Row) {
        selStart_ = firstCol_;
        selStop_ = lastCol_ + 1;
        if (selMode_ == smColumn || (selMode_ == smNormal && row == selBegin_.Row)) {
            if (selBegin_.Column > lastCol_)
                selStart_ = selStop_ = 0;
            else if (selBegin_.Column > firstCol_) {
                selStart_ = selBegin_.Column;
                complex_ = true;
            }
        }
        if (selMode_ == smColumn || (selMode_ == smNormal && row == selEnd_.Row)) {
            if (selEnd_.Column < firstCol_)
                selStart_ = selStop_ = 0;
            else if (selEnd_.Column < lastCol_) {
                selStop_ = selEnd_.Column;
                complex_ = true;
            }
        }
        // A double-byte character is selected whole or not at all.
        if (selMode_ == smColumn) {
            auto onTrail = [this](int column) {
                return column > 1 && column <= static_cast<int>(text_.size()) &&
                       ByteType(text_, static_cast<size_t>(column - 1)) == mbTrailByte;
            };
            if (onTrail(selStart_))
                ++selStart_;
            if (onTrail(selStop_))
                ++selStop_;
        }
    }
    wholeRowSelected_ = !complex_ && selStart_ > 0;
}

// The highlighter's tokens of the row, cut to the row's slice of the line; what it leaves
// uncovered (a highlighter that stops early or stalls) is drawn without an attribute.
void TSynRowPainter::WalkTokens(int line, const AnsiString& lineText)
{
    TSynCustomHighlighter& hl = *e_.Highlighter();
    if (line == 1)
        hl.ResetRange();
    else
        hl.SetRange(e_.Lines().LineRange(line - 2));
    hl.SetLine(lineText, line - 1);
    const int rowEnd = rowStart_ + static_cast<int>(text_.size());
    int covered = 0;  // row columns covered by tokens so far
    bool reachedEnd = true;
    for (; !hl.GetEol(); hl.Next()) {
        const AnsiString token = hl.GetToken();
        if (token.empty())
            break;  // a stalled highlighter: the rest of the row is drawn plain
        const int pos = hl.GetTokenPos();
        const int from = std::max(pos, rowStart_), to = std::min(pos + static_cast<int>(token.size()), rowEnd);
        if (pos >= rowEnd && rowEnd > rowStart_)
            break;
        if (to <= from)
            continue;
        const int before = from - rowStart_;
        if (before + (to - from) >= firstCol_) {
            if (before >= lastCol_) {
                reachedEnd = false;
                break;
            }
            AddToken(std::string_view(lineText).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), before,
                     hl.GetTokenAttribute());
        }
        covered = to - rowStart_;
    }
    if (!reachedEnd || covered >= lastCol_)
        return;
    const int rest = std::min(static_cast<int>(text_.size()), lastCol_);
    if (covered < rest)
        AddToken(std::string_view(text_).substr(static_cast<size_t>(covered), static_cast<size_t>(rest - covered)), covered,
                 nullptr);
    if (lineEndColumn_ > 0 && lineEndColumn_ - 1 < lastCol_)
        AddToken(std::string_view(&kLineEndCell, 1), lineEndColumn_ - 1, nullptr);
}

void TSynRowPainter::AddToken(std::string_view text, int columnsBefore, TSynHighlighterAttributes* attr)
{
    TRunLook look{fg_, bg_, fontStyle_};
    if (attr)
        look = {attr->Foreground(), attr->Background(), attr->Style()};
    if (look.Bg == clNone || (caretLine_ && e_.ActiveLineColor() != clNone))
        look.Bg = editorBg_;
    if (look.Fg == clNone)
        look.Fg = fontColor_;
    if (!acc_.empty() && accBefore_ + static_cast<int>(acc_.size()) == columnsBefore) {
        // Blanks show only their background (and the lines of underline or strike-out), so
        // a run of them joins the next token and takes its look.
        constexpr TSynFontStyles lined = synStyleUnderline | synStyleStrikeOut;
        const bool blank = AccumulatedIsBlank();
        const bool sameStyle = look.Style == accLook_.Style || (!(look.Style & lined) && !(accLook_.Style & lined) && blank);
        const bool coloursMatter = !(special_ && !defaultFgOnSpecial_) && !wholeRowSelected_;
        const bool sameColours = !coloursMatter || (look.Bg == accLook_.Bg && (look.Fg == accLook_.Fg || blank));
        if (sameStyle && sameColours) {
            if (blank)
                accLook_ = {look.Fg, accLook_.Bg, look.Style};
            acc_.append(text);
            return;
        }
    }
    if (!acc_.empty())
        PaintAccumulated(false);
    acc_.assign(text);
    accBefore_ = columnsBefore;
    accLook_ = look;
}

bool TSynRowPainter::AccumulatedIsBlank() const
{
    // With the special-character display, blanks carry a glyph in the text colour.
    return !showSpecial_ && std::all_of(acc_.begin(), acc_.end(), IsBlank);
}

void TSynRowPainter::PaintAccumulated(bool fillToRowEnd)
{
    const int c1 = std::max(firstCol_, accBefore_ + 1);
    const int c2 = std::min(lastCol_, accBefore_ + static_cast<int>(acc_.size()) + 1);
    if (!acc_.empty()) {
        bool before = false, after = false, selected = wholeRowSelected_, split = false;
        if (complex_) {
            before = c1 < selStart_;
            selected = c1 < selStop_ && c2 >= selStart_;
            after = c2 >= selStop_;
            split = selected && (before || after);
        }
        TColor fg = fg_, bg = bg_;
        if (!special_) {
            fg = accLook_.Fg;
            bg = accLook_.Bg;
        } else if (defaultFgOnSpecial_)
            fg = accLook_.Fg;
        drawer_.SetStyle(accLook_.Style);
        if (!split)
            PaintPart(c1, c2, selected, fg, bg);
        else {
            if (before)
                PaintPart(c1, selStart_, false, fg, bg);
            PaintPart(std::max(selStart_, c1), std::min(selStop_, c2), true, fg, bg);
            if (after)
                PaintPart(selStop_, c2, false, fg, bg);
        }
    }
    if (!fillToRowEnd || tokenRect_.Left >= rowRect_.Right)
        return;
    // Italic or bold glyphs may reach past their cell: the fill starts after that overhang.
    if (!acc_.empty() && accLook_.Style != 0) {
        const auto metrics = FontMetricsFor(drawer_.FontStock().CurrentFont());
        const int overhang = metrics->CharWidth(std::string_view(acc_).substr(acc_.size() - 1)) - e_.CharWidth();
        tokenRect_.Left += std::max(0, overhang);
    }
    const TColor unselected = special_ ? bg_ : editorBg_;
    if (complex_) {
        Fill(ColumnX(std::max(selStart_, firstCol_)), unselected);
        Fill(ColumnX(std::min(selStop_, lastCol_)), selBg_);
    }
    Fill(rowRect_.Right, complex_ ? unselected : wholeRowSelected_ ? selBg_ : unselected);
}

void TSynRowPainter::PaintPart(int first, int last, bool selected, TColor fg, TColor bg)
{
    drawer_.SetForeColor(selected ? selFg_ : fg);
    drawer_.SetBackColor(selected ? selBg_ : bg);
    tokenRect_.Right = ColumnX(last);
    PaintToken(first, last);
}

// Columns First .. Last (exclusive) of the run, over the token rectangle.
void TSynRowPainter::PaintToken(int first, int last)
{
    if (last < first || tokenRect_.Right <= tokenRect_.Left)
        return;
    const int cw = e_.CharWidth(), len = static_cast<int>(acc_.size());
    int x = ColumnX(first);
    int i = first - accBefore_;  // 1-based in the run
    std::string copy;
    if (i <= len) {
        if (i > 1 && ByteType(acc_, static_cast<size_t>(i - 1)) == mbTrailByte) {
            --i;
            x -= cw;
        }
        const int end = std::min(len, last - accBefore_);
        copy = acc_.substr(static_cast<size_t>(i - 1), static_cast<size_t>(std::max(0, end - i + 1)));
        for (char& c : copy)
            if (c == '\t' || c == kLineEndCell)
                c = ' ';
    }
    drawer_.ExtTextOut(x, tokenRect_.Top, ETO_OPAQUE | ETO_CLIPPED, tokenRect_, copy);
    if (showSpecial_) {
        const int tabWidth = e_.TabWidth();
        for (int k = 0; k < static_cast<int>(copy.size()); ++k) {
            const int index = i + k;  // 1-based in the run
            const int column = accBefore_ + index;
            const char c = acc_[static_cast<size_t>(index - 1)];
            if (column == lineEndColumn_ && c == kLineEndCell)
                drawer_.GlyphOut(ColumnX(column), tokenRect_.Top, tokenRect_, kLineEndGlyph);
            else if (c == ' ')
                drawer_.GlyphOut(ColumnX(column), tokenRect_.Top, tokenRect_, kBlankGlyph);
            else if (c == '\t') {
                // One guillemet per tab, at the middle of its cells up to the next tab stop.
                const int lineColumn = rowStart_ + column - 1;  // 0-based in the line
                if (index > 1 && acc_[static_cast<size_t>(index - 2)] == '\t' && lineColumn % tabWidth != 0)
                    continue;
                int n = 1;
                while ((lineColumn + n) % tabWidth != 0 && index + n <= len && acc_[static_cast<size_t>(index + n - 1)] == '\t')
                    ++n;
                drawer_.GlyphOut(ColumnX(column + n / 2 - 1) + (n % 2 == 0 ? cw / 2 : cw), tokenRect_.Top, tokenRect_,
                                 kTabGlyph);
            }
        }
    }
    tokenRect_.Left = tokenRect_.Right;
}

void TSynRowPainter::Fill(int right, TColor color)
{
    right = std::min(right, rowRect_.Right);
    if (right <= tokenRect_.Left)
        return;
    drawer_.SetBackColor(color);
    drawer_.ExtTextOut(tokenRect_.Left, tokenRect_.Top, ETO_OPAQUE, {tokenRect_.Left, rowRect_.Top, right, rowRect_.Bottom}, {});
    tokenRect_.Left = right;
}
