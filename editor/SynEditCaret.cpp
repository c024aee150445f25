// Coordinates, the caret, the paint lock, caret moves, words and brackets. The caret and
// the moving selection end stay off the trail byte of a double-byte character, and a column
// inside the run of a tab maps to the tab.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

namespace {

constexpr std::string_view kBrackets = "()[]{}<>";

}  // namespace

bool TCustomSynEdit::IsTrailByteAt(int line, int charIndex) const
{
    if (line < 1 || line > lines_->Count() || charIndex < 1)
        return false;
    const AnsiString& text = lines_->Get(line - 1);
    return charIndex <= static_cast<int>(text.size()) && ByteType(text, static_cast<size_t>(charIndex - 1)) == mbTrailByte;
}

// ---- Conversions ----

TDisplayCoord TCustomSynEdit::BufferToDisplayPos(const TBufferCoord& p) const
{
    TDisplayCoord result{p.Char, p.Line};
    if (p.Line >= 1 && p.Line <= lines_->Count()) {
        const AnsiString s = lines_->Get(p.Line - 1);
        const int length = static_cast<int>(s.size());
        int x = 0;
        for (int i = 1; i < p.Char; ++i) {
            if (i <= length && s[static_cast<size_t>(i - 1)] == '\t')
                x += tabWidth_ - x % tabWidth_;
            else
                ++x;
        }
        result.Column = x + 1;
    }
    if (wordWrap_ && result.Column >= 1 && result.Row >= 1)
        result = wordWrap_->BufferToDisplayPos({result.Column, result.Row});
    return result;
}

// The byte index of a display column; a column inside the run of a tab gives the tab.
static int ColumnToChar(std::string_view s, int column, int tabWidth)
{
    const int length = static_cast<int>(s.size());
    int i = 0, x = 0;
    while (x < column) {
        ++i;
        if (i <= length && s[static_cast<size_t>(i - 1)] == '\t')
            x += tabWidth - x % tabWidth;
        else
            ++x;
    }
    return i;
}

// A cell turned into a text position without stepping off a trail byte: through the
// word-wrap rows first, then through the tabs of the line.
static TBufferCoord CellToText(const TCustomSynEdit& e, const TDisplayCoord& p)
{
    TBufferCoord result{p.Column, p.Row};
    if (const ISynRowMapper* wrap = e.WordWrapMapper(); wrap && p.Column >= 1 && p.Row >= 1)
        result = wrap->DisplayToBufferPos(p);
    if (result.Line >= 1 && result.Line <= e.Lines().Count())
        result.Char = ColumnToChar(e.Lines().Get(result.Line - 1), result.Char, e.TabWidth());
    return result;
}

TBufferCoord TCustomSynEdit::DisplayToBufferPos(const TDisplayCoord& p) const
{
    TBufferCoord result = CellToText(*this, p);
    if (IsTrailByteAt(result.Line, result.Char))
        ++result.Char;
    return result;
}

int TCustomSynEdit::LineColumnOf(const TBufferCoord& p) const
{
    if (p.Line < 1 || p.Line > lines_->Count())
        return p.Char;
    return CharIndexToColumn(p.Char, tabWidth_, lines_->Line(p.Line - 1));
}

int TCustomSynEdit::CharAtLineColumn(int line, int column) const
{
    if (line < 1 || line > lines_->Count())
        return column;
    int result = ColumnToChar(lines_->Line(line - 1), column, tabWidth_);
    if (IsTrailByteAt(line, result))
        ++result;
    return result;
}

int TCustomSynEdit::LineToRow(int line) const
{
    return wordWrap_ && line >= 1 ? BufferToDisplayPos({1, line}).Row : line;
}

int TCustomSynEdit::RowToLine(int row) const
{
    return wordWrap_ && row >= 1 ? DisplayToBufferPos({1, row}).Line : row;
}

// With word wrap the rows of the map; lines the map does not hold (a window too narrow
// for one cell) count one row each.
int TCustomSynEdit::DisplayLineCount() const
{
    if (!wordWrap_ || lines_->Count() == 0)
        return lines_->Count();
    return LineToRow(lines_->Count() + 1) - 1;
}

TPoint TCustomSynEdit::RowColumnToPixels(const TDisplayCoord& rowCol) const
{
    return {(rowCol.Column - 1) * charWidth_ + textOffset_, (rowCol.Row - topLine_) * textHeight_};
}

TDisplayCoord TCustomSynEdit::PixelsToRowColumn(int x, int y) const
{
    return {std::max(1, leftChar_ + (x - gutterWidth_ - 2) / charWidth_), std::max(1, topLine_ + y / textHeight_)};
}

TDisplayCoord TCustomSynEdit::PixelsToNearestRowColumn(int x, int y) const
{
    const int limit = linesInWindow_ * textHeight_;
    if (y >= limit)
        y = std::max(0, limit - 1);
    // Halves go to the even neighbour, so a click in a cell's right half lands after it.
    const double cells = static_cast<double>(x - gutterWidth_ - 2) / charWidth_;
    const int column = leftChar_ + static_cast<int>(std::nearbyint(cells));
    return {std::max(1, column), std::max(1, topLine_ + y / textHeight_)};
}

void TCustomSynEdit::ComputeCaret(int x, int y)
{
    TDisplayCoord cell = PixelsToNearestRowColumn(x, y);
    cell.Row = ClampValue(cell.Row, 1, std::max(1, DisplayLineCount()));
    SetInternalDisplayXY(cell);
}

TDisplayCoord TCustomSynEdit::DisplayXY() const
{
    TDisplayCoord result = BufferToDisplayPos(CaretXY());
    // The caret at the end of a row shows there, not at the start of the next row.
    if (wordWrap_ && caretAtEOL_ && result.Column == 1 && result.Row > 1 && result.Row - 1 <= wordWrap_->TotalRows())
        result = {wordWrap_->RowLengthOf(result.Row - 1) + 1, result.Row - 1};
    return result;
}

// ---- The caret ----

void TCustomSynEdit::SetCaretXYEx(bool ensureVisible, TBufferCoord value)
{
    caretAtEOL_ = false;
    DoOnPaintTransient(ttBefore);
    int maxX = wordWrap_ ? INT_MAX : maxScrollWidth_ + 1;
    value.Line = std::min(value.Line, lines_->Count());
    if (value.Line >= 1) {
        // Past the end of a line the caret stops at the scroll width; a longer line's own end
        // is always reachable, so that End, selections and edits get to all of its text.
        const int lineEnd = static_cast<int>(lines_->Line(value.Line - 1).size()) + 1;
        maxX = HasOption(eoScrollPastEol) ? std::max(maxX, lineEnd) : lineEnd;
    } else {
        value.Line = 1;
        if (!HasOption(eoScrollPastEol))
            maxX = 1;
    }
    if (value.Char > maxX && !(HasOption(eoScrollPastEol) && HasOption(eoAutoSizeMaxScrollWidth)))
        value.Char = maxX;
    value.Char = std::max(value.Char, 1);
    // Whatever command sets it, the caret stands on a character's first byte: a key typed
    // on a trail byte would split the character. Off a trail byte it goes before the
    // character, as a selection end does.
    if (IsTrailByteAt(value.Line, value.Char))
        --value.Char;

    if (value == CaretXY()) {
        UpdateLastCaretX();
        DoOnPaintTransient(ttAfter);
        return;
    }
    {
        TPaintLockGuard lock(*this);
        if (value.Char != caretX_) {
            caretX_ = value.Char;
            statusChanges_.Include(scCaretX);
        }
        if (value.Line != caretY_) {
            if (activeLineColor_ != clNone) {
                InvalidateLine(value.Line);
                InvalidateLine(caretY_);
            }
            caretY_ = value.Line;
            statusChanges_.Include(scCaretY);
        }
        UpdateLastCaretX();
        if (ensureVisible)
            EnsureCursorPosVisible();
        stateFlags_ |= esCaretChanged | esScrollBarsChanged;
    }
    DoOnPaintTransient(ttAfter);
}

void TCustomSynEdit::InternalSetCaretXY(const TBufferCoord& value) { SetCaretXYEx(true, value); }

void TCustomSynEdit::SetCaretXY(const TBufferCoord& value)
{
    TPaintLockGuard lock(*this);
    statusChanges_.Include(scSelection);
    SetCaretXYEx(true, value);
    if (SelAvail())
        InvalidateSelection();
    blockBegin_ = CaretXY();
    blockEnd_ = CaretXY();
}

void TCustomSynEdit::UpdateLastCaretX()
{
    mbcsStepAside_ = false;
    lastCaretX_ = DisplayX();
}

void TCustomSynEdit::SetInternalDisplayXY(const TDisplayCoord& cell)
{
    {
        TPaintLockGuard lock(*this);
        InternalSetCaretXY(DisplayToBufferPos(cell));
        // A cell past the end of a wrapped row keeps the caret at that row's end.
        caretAtEOL_ = wordWrap_ && cell.Row >= 1 && cell.Row <= wordWrap_->TotalRows() &&
                      cell.Column > wordWrap_->RowLengthOf(cell.Row) && DisplayXY().Row != cell.Row;
    }
    UpdateLastCaretX();
}

// Releasing the paint lock: the work deferred while it was held happens once, at the
// outermost release. The status event is model work and fires with or without a window.
void TCustomSynEdit::DecPaintLock()
{
    assert(paintLock_ > 0 && "unbalanced EndUpdate");
    if (paintLock_ <= 0)
        return;
    if (--paintLock_ > 0)
        return;
    if (stateFlags_ & esScrollBarsChanged)
        UpdateScrollBars();
    // A wrapped caret never shows beyond the window: a line move puts it at the row's end.
    if (wordWrap_ && HandleAllocated() && (statusChanges_.Contains(scCaretX) || statusChanges_.Contains(scCaretY)) &&
        charsInWindow_ >= 1 && DisplayX() > charsInWindow_ + 1) {
        if (caretAtEOL_) {
            caretAtEOL_ = false;
        } else if (statusChanges_.Contains(scCaretY)) {
            caretX_ = DisplayToBufferPos({charsInWindow_ + 1, DisplayY()}).Char;
            statusChanges_.Include(scCaretX);
            UpdateLastCaretX();
        }
        stateFlags_ |= esCaretChanged;
    }
    if (stateFlags_ & esCaretChanged)
        UpdateCaret();
    if (!statusChanges_.Empty())
        DoOnStatusChange(statusChanges_);
}

// ---- Caret moves ----

void TCustomSynEdit::MoveCaretAndSelection(const TBufferCoord& before, const TBufferCoord& after,
                                           bool selectionCommand)
{
    if (HasOption(eoGroupUndo) && undoList_->HasItems())
        undoList_->AddGroupBreak();
    TPaintLockGuard lock(*this);
    if (selectionCommand) {
        if (!SelAvail())
            SetBlockBegin(before);
        SetBlockEnd(after);
    } else {
        SetBlockBegin(after);
    }
    InternalSetCaretXY(after);
}

void TCustomSynEdit::SetCaretAndSelection(const TBufferCoord& caret, const TBufferCoord& before,
                                          const TBufferCoord& after)
{
    TPaintLockGuard lock(*this);
    const TSynSelectionMode mode = activeSelectionMode_;
    InternalSetCaretXY(caret);
    SetBlockBegin(before);
    SetBlockEnd(after);
    SetActiveSelectionMode(mode);
}

void TCustomSynEdit::MoveCaretHorz(int dx, bool selectionCommand)
{
    // A wrapped caret first moves between the end of a row and the start of the next,
    // which are one place in the text.
    if (wordWrap_) {
        if (dx >= 1 && caretAtEOL_) {
            TPaintLockGuard lock(*this);
            caretAtEOL_ = false;
            UpdateLastCaretX();
            stateFlags_ |= esCaretChanged;
            return;
        }
        if (dx < 1 && !caretAtEOL_ && caretX_ >= 2 && DisplayX() == 1) {
            caretAtEOL_ = true;
            UpdateLastCaretX();
            if (DisplayX() > charsInWindow_ + 1) {
                SetInternalDisplayXY({charsInWindow_ + 1, DisplayY()});
            } else {
                TPaintLockGuard lock(*this);
                stateFlags_ |= esCaretChanged;
            }
            return;
        }
    }
    const TBufferCoord start = CaretXY();
    TBufferCoord target = start;
    const AnsiString s = LineText();
    const int n = static_cast<int>(s.size());
    const bool changeLines = !HasOption(eoScrollPastEol);
    if (changeLines && dx == -1 && start.Char == 1 && start.Line > 1) {
        target = {static_cast<int>(lines_->Get(start.Line - 2).size()) + 1, start.Line - 1};
    } else if (changeLines && dx == 1 && start.Char > n && start.Line < lines_->Count()) {
        target = {1, start.Line + 1};
    } else {
        target.Char = std::max(1, start.Char + dx);
        if (dx >= 1 && changeLines)
            target.Char = std::min(target.Char, n + 1);
        if (target.Char >= 2 && target.Char <= n && IsTrailByteAt(start.Line, target.Char))
            target.Char += target.Char < start.Char ? -1 : 1;
    }
    MoveCaretAndSelection(blockBegin_, target, selectionCommand);
    if (wordWrap_ && dx >= 1 && static_cast<int>(LineText().size()) > caretX_) {
        const TDisplayCoord shown = DisplayXY();
        if (shown.Column == 1 && shown.Row != LineToRow(caretY_)) {
            caretAtEOL_ = true;
            UpdateLastCaretX();
        } else if (shown.Column > charsInWindow_ + 1) {
            InternalSetCaretXY(DisplayToBufferPos({1, shown.Row + 1}));
        }
    }
}

void TCustomSynEdit::MoveCaretVert(int dy, bool selectionCommand)
{
    const TDisplayCoord start = DisplayXY();
    TDisplayCoord cell = start;
    cell.Row += dy;
    if (dy >= 0) {
        if (RowToLine(cell.Row) > lines_->Count())
            cell.Row = std::max(1, DisplayLineCount());
    } else if (cell.Row < 1) {
        cell.Row = 1;
    }
    if (cell.Row != start.Row && HasOption(eoKeepCaretX))
        cell.Column = lastCaretX_;
    // The column itself, not moved past a trail byte: a vertical move steps aside to the
    // left and remembers it, so that moving up and down does not drift.
    TBufferCoord target = CellToText(*this, cell);
    bool stepAside = mbcsStepAside_;
    if (cell.Row != start.Row) {
        if (mbcsStepAside_ && !HasOption(eoKeepCaretX))
            ++target.Char;
        stepAside = IsTrailByteAt(target.Line, target.Char);
        if (stepAside)
            --target.Char;
    }
    // A wrapped row may begin inside the run of a tab, where no caret stands: going down,
    // the caret takes the character after the tab instead of staying on its row.
    if (wordWrap_ && dy > 0 && BufferToDisplayPos(target).Row < cell.Row)
        target.Char += IsTrailByteAt(target.Line, target.Char + 1) ? 2 : 1;
    const int savedLastCaretX = lastCaretX_;
    {
        TPaintLockGuard lock(*this);
        MoveCaretAndSelection(blockBegin_, target, selectionCommand);
        if (wordWrap_) {
            const TDisplayCoord shown = BufferToDisplayPos(target);
            caretAtEOL_ = shown.Column == 1 && shown.Row != cell.Row;
        }
    }
    // A run of vertical moves keeps aiming at the column it started from.
    mbcsStepAside_ = stepAside;
    lastCaretX_ = savedLastCaretX;
}

void TCustomSynEdit::HomeKey(bool selectionCommand)
{
    int newX = 1;
    const int firstRow = LineToRow(caretY_);
    if (HasOption(eoEnhanceHomeKey) && DisplayY() == firstRow) {
        const AnsiString s = LineText();
        // With word wrap only the first row counts: its blanks are what Home skips.
        int scanEnd = static_cast<int>(s.size());
        if (wordWrap_ && LineToRow(caretY_ + 1) - 1 > firstRow)
            scanEnd = std::min(scanEnd, DisplayToBufferPos({1, firstRow + 1}).Char - 1);
        int first = scanEnd + 1;
        for (int i = 1; i <= scanEnd; ++i)
            if (s[static_cast<size_t>(i - 1)] != ' ' && s[static_cast<size_t>(i - 1)] != '\t') {
                first = i;
                break;
            }
        newX = caretX_ == 1 || caretX_ > first ? first : 1;
    }
    if (!wordWrap_) {
        MoveCaretAndSelection(CaretXY(), {newX, caretY_}, selectionCommand);
        return;
    }
    // Home goes to the start of the caret's row.
    const TDisplayCoord cell{BufferToDisplayPos({newX, caretY_}).Column, DisplayY()};
    MoveCaretAndSelection(CaretXY(), DisplayToBufferPos(cell), selectionCommand);
}

void TCustomSynEdit::EndKey(bool selectionCommand)
{
    const AnsiString s = LineText();
    const int length = static_cast<int>(s.size());
    int newX = length + 1;
    const int row = DisplayY();
    // The line's last row that holds characters: trailing empty rows do not count.
    int lastRow = row;
    if (wordWrap_) {
        lastRow = LineToRow(caretY_ + 1) - 1;
        while (lastRow > LineToRow(caretY_) && lastRow <= wordWrap_->TotalRows() && wordWrap_->RowLengthOf(lastRow) == 0)
            --lastRow;
    }
    const bool enhanced = HasOption(eoEnhanceEndKey) && row >= lastRow;
    if (enhanced) {
        // With word wrap the scan stops before the caret row's first character.
        const int stop = wordWrap_ ? std::max(0, DisplayToBufferPos({1, row}).Char - 1) : 0;
        int last = length;
        while (last > stop && (s[static_cast<size_t>(last - 1)] == ' ' || s[static_cast<size_t>(last - 1)] == '\t'))
            --last;
        newX = last == caretX_ - 1 ? length + 1 : last + 1;
    }
    if (!wordWrap_) {
        MoveCaretAndSelection(CaretXY(), {newX, caretY_}, selectionCommand);
        return;
    }
    // End goes to the end of the caret's row, where the caret may stand.
    int column = enhanced ? BufferToDisplayPos({newX, caretY_}).Column
                          : (row <= wordWrap_->TotalRows() ? wordWrap_->RowLengthOf(row) : length) + 1;
    column = std::min(column, charsInWindow_ + 1);
    const TDisplayCoord cell{std::max(1, column), row};
    MoveCaretAndSelection(CaretXY(), DisplayToBufferPos(cell), selectionCommand);
    SetInternalDisplayXY(cell);
}

// ---- Words ----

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
