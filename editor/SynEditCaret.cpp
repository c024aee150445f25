// Coordinates, the caret, the paint lock and caret moves. The caret and the moving selection
// end stay off the trail byte of a double-byte character, and a column inside the run of a
// tab maps to the tab.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <optional>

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
    TDisplayCoord result{LineColumnOf(p), p.Line};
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

TBufferCoord TCustomSynEdit::AimedPlace(const TDisplayCoord& cell) const
{
    TBufferCoord result = CellToText(*this, cell);
    if (IsTrailByteAt(result.Line, result.Char))
        --result.Char;
    return result;
}

std::optional<TCustomSynEdit::TRowPlace> TCustomSynEdit::PlaceOnRow(const TBufferCoord& aimed, int row) const
{
    // A place on the next row's first cell also shows at this row's end, if the window has
    // room for the caret there.
    if (!wordWrap_ || row < 1 || row > wordWrap_->TotalRows())
        return std::nullopt;
    auto onRow = [&](const TBufferCoord& p) -> std::optional<TRowPlace> {
        const TDisplayCoord shown = BufferToDisplayPos(p);
        if (shown.Row == row)
            return TRowPlace{p, false};
        if (shown.Row == row + 1 && shown.Column == 1 && wordWrap_->RowLengthOf(row) <= charsInWindow_)
            return TRowPlace{p, true};
        return std::nullopt;
    };
    if (const auto place = onRow(aimed))
        return place;
    if (aimed.Line < 1 || aimed.Line > lines_->Count() || aimed.Char < 1)
        return std::nullopt;
    const AnsiString& text = lines_->Get(aimed.Line - 1);
    const int length = static_cast<int>(text.size());
    // Aimed past the end of a row whose end has no room for the caret: its last character.
    if (BufferToDisplayPos(aimed).Row > row) {
        if (aimed.Char < 2 || aimed.Char > length + 1)
            return std::nullopt;
        return onRow({static_cast<int>(PrevCharStart(text, static_cast<size_t>(aimed.Char - 1))) + 1, aimed.Line});
    }
    // The aimed character began on a row above and runs into this one (only a tab is that
    // wide): the first place of this row is the one after it.
    if (aimed.Char > length)
        return std::nullopt;
    return onRow({aimed.Char + static_cast<int>(CharLength(text, static_cast<size_t>(aimed.Char - 1))), aimed.Line});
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
    const bool wrappedRow = wordWrap_ && cell.Row <= wordWrap_->TotalRows();
    // A wrapped row wholly inside the run of a tab offers the caret no place: the move goes on
    // to the next row that does. A line's first row and its last always do.
    if (wrappedRow && dy != 0)
        while (cell.Row != start.Row && cell.Row > 1 && cell.Row < wordWrap_->TotalRows() &&
               !PlaceOnRow(AimedPlace(cell), cell.Row))
            cell.Row += dy > 0 ? 1 : -1;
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
    std::optional<TRowPlace> place;
    if (wrappedRow)
        place = PlaceOnRow(target, cell.Row);
    const int savedLastCaretX = lastCaretX_;
    {
        TPaintLockGuard lock(*this);
        MoveCaretAndSelection(blockBegin_, place ? place->Place : target, selectionCommand);
        if (place)
            caretAtEOL_ = place->AtRowEnd;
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
    if (!wordWrap_ || DisplayY() > wordWrap_->TotalRows()) {
        MoveCaretAndSelection(CaretXY(), {newX, caretY_}, selectionCommand);
        return;
    }
    // Home goes to the first place of the caret's row, which follows a tab that runs into it.
    MoveCaretOnRow({BufferToDisplayPos({newX, caretY_}).Column, DisplayY()}, selectionCommand);
}

void TCustomSynEdit::MoveCaretOnRow(const TDisplayCoord& cell, bool selectionCommand)
{
    const TBufferCoord aimed = AimedPlace(cell);
    const std::optional<TRowPlace> place = PlaceOnRow(aimed, cell.Row);
    TPaintLockGuard lock(*this);
    MoveCaretAndSelection(CaretXY(), place ? place->Place : aimed, selectionCommand);
    if (place && place->AtRowEnd) {
        caretAtEOL_ = true;
        UpdateLastCaretX();
        stateFlags_ |= esCaretChanged;
    }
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
        // With word wrap the scan stops before the caret row's first place: a tab that runs
        // into the row from the row above belongs to that row.
        int stop = 0;
        if (wordWrap_ && row <= wordWrap_->TotalRows()) {
            const TBufferCoord aimed = AimedPlace({1, row});
            const std::optional<TRowPlace> first = PlaceOnRow(aimed, row);
            stop = std::max(0, (first ? first->Place : aimed).Char - 1);
        }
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
    // A row before the line's last one ends at its last place; where its end has no room
    // for the caret (a double-byte character wider than the window), that is before its
    // last character. The line's own end is always reachable.
    if (row < LineToRow(caretY_ + 1) - 1) {
        MoveCaretOnRow(cell, selectionCommand);
        return;
    }
    MoveCaretAndSelection(CaretXY(), DisplayToBufferPos(cell), selectionCommand);
    SetInternalDisplayXY(cell);
}
