// What the mouse does to the model beyond placing the caret: clicks in the gutter, the wheel,
// and the scrolling that goes on while the mouse selects or drags beyond the text.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

#include <algorithm>

void TCustomSynEdit::DoOnGutterClick(TMouseButton button, int x, int y)
{
    if (!OnGutterClick)
        return;
    const int line = RowToLine(PixelsToRowColumn(x, y).Row);
    if (line > lines_->Count())
        return;
    // The marks are drawn side by side, Xoffset apart, in the order the line holds them.
    TSynEditMarkList::TSynEditMarks marks{};
    marks_->MarksForLine(line, marks);
    TSynEditMark* clicked = nullptr;
    int offset = 0;
    for (TSynEditMark* mark : marks) {
        if (!mark)
            continue;
        offset += bookMarkOptions_->Xoffset();
        if (offset > x) {
            clicked = mark;
            break;
        }
    }
    OnGutterClick(this, button, x, y, line, clicked);
}

namespace {

// How far a coordinate lies outside [low, high) in cells: 0 inside, at least one cell outside.
int CellsOutside(int value, int low, int high, int cell)
{
    if (value < low)
        return (value - low) / cell - 1;
    if (value >= high)
        return (value - high) / cell + 1;
    return 0;
}

}  // namespace

void TCustomSynEdit::ComputeScroll(int x, int y, bool tracking)
{
    if (!tracking) {
        scrollDeltaX_ = scrollDeltaY_ = 0;
        if (host_)
            host_->SetScrollTimer(0);
        return;
    }
    const int left = gutterWidth_, right = left + charsInWindow_ * charWidth_;
    const int bottom = linesInWindow_ * textHeight_;
    scrollDeltaX_ = CellsOutside(x, left, right, charWidth_);
    scrollDeltaY_ = CellsOutside(y, 0, bottom, textHeight_);
    if (host_)
        host_->SetScrollTimer(scrollDeltaX_ != 0 || scrollDeltaY_ != 0 ? ScrollTimerInterval : 0);
}

void TCustomSynEdit::ScrollTimerTick(TPoint mouse, bool shiftHeld, bool selecting)
{
    const int rows = std::max(1, DisplayLineCount());
    TDisplayCoord cell = PixelsToRowColumn(mouse.X, mouse.Y);
    cell.Row = ClampValue(cell.Row, 1, rows);
    if (scrollDeltaX_ != 0) {
        SetLeftChar(leftChar_ + scrollDeltaX_);
        cell.Column = leftChar_ + (scrollDeltaX_ > 0 ? charsInWindow_ : 0);
    }
    if (scrollDeltaY_ != 0) {
        SetTopLine(topLine_ + (shiftHeld ? scrollDeltaY_ * linesInWindow_ : scrollDeltaY_));
        cell.Row = ClampValue(topLine_ + (scrollDeltaY_ > 0 ? linesInWindow_ - 1 : 0), 1, rows);
    }
    const TBufferCoord position = DisplayToBufferPos(cell);
    if (position == CaretXY())
        return;
    TPaintLockGuard lock(*this);
    InternalSetCaretXY(position);
    if (selecting)
        SetBlockEnd(CaretXY());
}

void TCustomSynEdit::MouseSelectTo(int x, int y)
{
    TDisplayCoord cell = PixelsToNearestRowColumn(x, y);
    cell.Row = ClampValue(cell.Row, 1, std::max(1, DisplayLineCount()));
    // Where the timer scrolls, it moves the caret; the mouse must not pull it back.
    if (scrollDeltaX_ != 0)
        cell.Column = DisplayX();
    if (scrollDeltaY_ != 0)
        cell.Row = DisplayY();
    TPaintLockGuard lock(*this);
    SetInternalDisplayXY(cell);
    SetBlockEnd(CaretXY());
}

bool TCustomSynEdit::DoMouseWheel(int wheelDelta, bool ctrlHeld)
{
    constexpr int kLinesPerNotch = 3;
    int lines = kLinesPerNotch;
    if (ctrlHeld)
        lines = HasOption(eoHalfPageScroll) ? linesInWindow_ / 2 : linesInWindow_;
    // A touchpad sends fractions of a notch: they wait here until they make whole ones.
    mouseWheelAccumulator_ += wheelDelta;
    const int notches = mouseWheelAccumulator_ / WheelDelta;
    mouseWheelAccumulator_ %= WheelDelta;
    SetTopLine(topLine_ - notches * lines);
    if (OnScroll)
        OnScroll(this, sbVertical);
    return true;
}

void TCustomSynEdit::ComputeCaretInView(int x, int y)
{
    TDisplayCoord cell = PixelsToNearestRowColumn(x, y);
    cell.Column = ClampValue(cell.Column, leftChar_, std::max(leftChar_, leftChar_ + charsInWindow_ - 1));
    cell.Row = ClampValue(cell.Row, topLine_, std::max(topLine_, topLine_ + linesInWindow_ - 1));
    TPaintLockGuard lock(*this);
    InternalSetCaretXY(DisplayToBufferPos(cell));
}
