// Scrolling, the scroll bars and invalidation: what part of the window shows which rows and
// columns, and which rectangles must be painted again. Window calls go through the host;
// without a window only the model's state changes.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

int MulDiv(int a, int b, int c)
{
    return c == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

void TCustomSynEdit::SetTopLine(int value)
{
    const int most = HasOption(eoScrollPastEof) ? DisplayLineCount() : DisplayLineCount() - linesInWindow_ + 1;
    value = std::max(1, std::min(value, most));
    if (value == topLine_)
        return;
    const int delta = topLine_ - value;
    topLine_ = value;
    if (HandleAllocated()) {
        if (std::abs(delta) < linesInWindow_)
            host_->ScrollWindow(0, delta * textHeight_, {0, 0, clientWidth_, clientHeight_});
        else
            Invalidate();
    }
    UpdateScrollBars();
    StatusChanged(scTopLine);
}

void TCustomSynEdit::SetLeftChar(int value)
{
    int most = 1;
    if (wordWrap_) {  // wrapped rows always start at the first column
        value = 1;
    } else if (!HasOption(eoScrollPastEol)) {
        const int longest = lines_->LongestLineLength();
        most = longest > charsInWindow_ ? longest - charsInWindow_ + 1 : 1;
    } else if (HasOption(eoAutoSizeMaxScrollWidth)) {
        most = INT_MAX - charsInWindow_;
    } else {
        most = HorizontalExtent() - charsInWindow_ + 1;
    }
    value = ClampValue(value, 1, std::max(1, most));
    if (value == leftChar_)
        return;
    const int delta = leftChar_ - value;
    leftChar_ = value;
    textOffset_ = gutterWidth_ + 2 - (leftChar_ - 1) * charWidth_;
    if (HandleAllocated()) {
        if (std::abs(delta) < charsInWindow_)
            host_->ScrollWindow(delta * charWidth_, 0, {gutterWidth_ + 2, 0, clientWidth_, clientHeight_});
        else
            InvalidateLines(-1, -1);
    }
    if (HasOption(eoScrollPastEol) && HasOption(eoAutoSizeMaxScrollWidth) &&
        leftChar_ + charsInWindow_ > maxScrollWidth_)
        SetMaxScrollWidth(leftChar_ + charsInWindow_);
    else
        UpdateScrollBars();
    StatusChanged(scLeftChar);
}

void TCustomSynEdit::SetMaxScrollWidth(int value)
{
    value = ClampValue(value, 1, INT_MAX - 1);
    if (value == maxScrollWidth_)
        return;
    maxScrollWidth_ = value;
    if (HasOption(eoScrollPastEol))
        UpdateScrollBars();
}

void TCustomSynEdit::SetScrollBars(TScrollStyle value)
{
    if (value == scrollBars_)
        return;
    scrollBars_ = value;
    UpdateScrollBars();
    Invalidate();
}

void TCustomSynEdit::SetWordWrap(bool value)
{
    if (value == WordWrap())
        return;
    Invalidate();
    const bool shown = CaretInView();
    const int topLine = RowToLine(topLine_);
    if (value) {
        wordWrap_ = std::make_unique<TSynWordWrapPlugin>(this);
        SetLeftChar(1);
    } else {
        wordWrap_.reset();
    }
    SetTopLine(LineToRow(topLine));
    UpdateScrollBars();
    if (HasOption(eoScrollPastEol)) {
        InternalSetCaretXY(CaretXY());
        PlaceSelectionAgain();
    }
    if (shown)
        EnsureCursorPosVisible();
}

// The selection's ordered ends set again where the caret may now stand. Both are read first:
// setting the beginning collapses the selection.
void TCustomSynEdit::PlaceSelectionAgain()
{
    const TBufferCoord begin = BlockBegin(), end = BlockEnd();
    SetBlockBegin(begin);
    SetBlockEnd(end);
}

void TCustomSynEdit::EnsureCursorPosVisibleEx(bool forceToMiddle)
{
    TPaintLockGuard lock(*this);
    const TDisplayCoord caret = DisplayXY();
    const int x = caret.Column, y = caret.Row;
    if (x < leftChar_)
        SetLeftChar(x);
    else if (x >= leftChar_ + charsInWindow_ && charsInWindow_ > 0)
        SetLeftChar(x - charsInWindow_ + 1);
    else
        SetLeftChar(leftChar_);
    if (!forceToMiddle) {
        if (y < topLine_)
            SetTopLine(y);
        else if (y > topLine_ + std::max(1, linesInWindow_) - 1)
            SetTopLine(y - (linesInWindow_ - 1));
        else
            SetTopLine(topLine_);
    } else if (y < topLine_ - 1) {
        SetTopLine(std::max(1, y - linesInWindow_ / 2 + 1));
    } else if (y > topLine_ + linesInWindow_ - 2) {
        SetTopLine(y - (linesInWindow_ - 1) + linesInWindow_ / 2);
    }
}

bool TCustomSynEdit::CaretInView() const
{
    const TDisplayCoord caret = DisplayXY();
    return caret.Column >= leftChar_ && caret.Column <= leftChar_ + charsInWindow_ && caret.Row >= topLine_ &&
           caret.Row <= topLine_ + linesInWindow_;
}

void TCustomSynEdit::UpdateScrollBars()
{
    if (!HandleAllocated() || paintLock_ > 0) {
        stateFlags_ |= esScrollBarsChanged;
        return;
    }
    stateFlags_ &= static_cast<uint16_t>(~esScrollBarsChanged);
    host_->SetScrollBars(ScrollBarInfo(sbHorizontal), ScrollBarInfo(sbVertical));
}

// With eoScrollPastEol the view reaches the scroll width, or the end of a longer line.
int TCustomSynEdit::HorizontalExtent() const { return std::max(maxScrollWidth_, lines_->LongestLineLength()); }

// The columns or rows a bar spans: the scroll width or the longest line across, the rows
// (and a window's worth more past the end with eoScrollPastEof) down.
int TCustomSynEdit::ScrollBarCount(TScrollBarKind bar) const
{
    if (bar == sbHorizontal)
        return HasOption(eoScrollPastEol) ? HorizontalExtent() : std::max(1, lines_->LongestLineLength());
    return DisplayLineCount() + (HasOption(eoScrollPastEof) ? linesInWindow_ - 1 : 0);
}

// A bar's range scaled to 32767 when larger, shown unless it may hide and everything fits,
// its arrows enabled as far as there is somewhere to go.
TSynScrollBarInfo TCustomSynEdit::ScrollBarInfo(TScrollBarKind kind) const
{
    TSynScrollBarInfo bar;
    const bool horizontal = kind == sbHorizontal;
    const bool wanted = horizontal ? (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) && !wordWrap_
                                   : scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    if (!wanted)
        return bar;
    const int n = ScrollBarCount(kind);
    const int page = horizontal ? charsInWindow_ : linesInWindow_;
    const int position = horizontal ? leftChar_ : topLine_;
    const bool atEnd = horizontal ? n <= leftChar_ + charsInWindow_ - 1
                                  : topLine_ + linesInWindow_ - 1 == DisplayLineCount();
    if (n > ScrollRangeLimit) {
        bar.Min = 0;
        bar.Max = ScrollRangeLimit;
        bar.Page = MulDiv(ScrollRangeLimit, page, n);
        bar.Position = MulDiv(ScrollRangeLimit, position, n);
    } else {
        bar.Min = 1;
        bar.Max = std::max(1, n);
        bar.Page = page;
        bar.Position = position;
    }
    bar.Visible = !(HasOption(eoHideShowScrollbars) && n <= ScrollRangeLimit && n <= page);
    if (!HasOption(eoDisableScrollArrows) && n > page) {
        bar.EnableFirstArrow = bar.EnableSecondArrow = true;
    } else if (position < 2 && n <= position + page - 1) {
        bar.EnableFirstArrow = bar.EnableSecondArrow = false;
    } else {
        bar.EnableFirstArrow = position >= 2;
        bar.EnableSecondArrow = !(position >= 2) || !atEnd;
    }
    return bar;
}

// A thumb position back to a column or row. A scaled bar spreads its 32767 positions over
// the same count its own position was scaled from, so a thumb dropped where it stands keeps
// the view.
int TCustomSynEdit::ThumbToValue(TScrollBarKind bar, int position) const
{
    const int n = ScrollBarCount(bar);
    return n > ScrollRangeLimit ? MulDiv(n, position, ScrollRangeLimit) : position;
}

void TCustomSynEdit::HorzScrollRequest(TScrollCode code, int position)
{
    const int page = charsInWindow_ - (HasOption(eoScrollByOneLess) ? 1 : 0);
    switch (code) {
    case SB_LINELEFT: SetLeftChar(leftChar_ - 1); break;
    case SB_LINERIGHT: SetLeftChar(leftChar_ + 1); break;
    case SB_PAGELEFT: SetLeftChar(leftChar_ - page); break;
    case SB_PAGERIGHT: SetLeftChar(leftChar_ + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        isScrolling_ = true;
        SetLeftChar(ThumbToValue(sbHorizontal, position));
        break;
    case SB_LEFT: SetLeftChar(1); break;
    case SB_RIGHT:
        SetLeftChar(HasOption(eoScrollPastEol) ? HorizontalExtent() - charsInWindow_ + 1 : lines_->LongestLineLength());
        break;
    case SB_ENDSCROLL: isScrolling_ = false; break;
    }
    UpdateCaret();
    if (OnScroll)
        OnScroll(this, sbHorizontal);
}

void TCustomSynEdit::VertScrollRequest(TScrollCode code, int position)
{
    const int page = linesInWindow_ - (HasOption(eoScrollByOneLess) ? 1 : 0);
    switch (code) {
    case SB_LINEUP: SetTopLine(topLine_ - 1); break;
    case SB_LINEDOWN: SetTopLine(topLine_ + 1); break;
    case SB_PAGEUP: SetTopLine(topLine_ - page); break;
    case SB_PAGEDOWN: SetTopLine(topLine_ + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        isScrolling_ = true;
        SetTopLine(ThumbToValue(sbVertical, position));
        if (HasOption(eoShowScrollHint) && HandleAllocated())
            host_->ShowScrollHint(ScrollHintText());
        break;
    case SB_TOP: SetTopLine(1); break;
    case SB_BOTTOM: SetTopLine(DisplayLineCount()); break;
    case SB_ENDSCROLL:
        isScrolling_ = false;
        // Also when eoShowScrollHint went off during the drag: no hint outlives its drag.
        if (HandleAllocated())
            host_->ShowScrollHint({});
        break;
    }
    UpdateCaret();
    if (HandleAllocated())
        host_->UpdateWindow();
    if (OnScroll)
        OnScroll(this, sbVertical);
}

AnsiString TCustomSynEdit::ScrollHintText() const
{
    const int top = RowToLine(topLine_);
    if (scrollHintFormat_ == shfTopToBottom) {
        const int bottom = RowToLine(topLine_ + std::min(linesInWindow_, DisplayLineCount() - topLine_));
        return std::to_string(top) + " - " + std::to_string(bottom);
    }
    return "Top Line: " + std::to_string(top);
}

// ---- Invalidation ----

void TCustomSynEdit::InvalidateRect(const TRect& rect, bool)
{
    if (stateFlags_ & esLinesChanging) {
        // Collected while the line store is inside an update and painted once at its end.
        if (invalidRect_.Right <= invalidRect_.Left || invalidRect_.Bottom <= invalidRect_.Top)
            invalidRect_ = rect;
        else
            invalidRect_ = {std::min(invalidRect_.Left, rect.Left), std::min(invalidRect_.Top, rect.Top),
                            std::max(invalidRect_.Right, rect.Right), std::max(invalidRect_.Bottom, rect.Bottom)};
        return;
    }
    if (HandleAllocated())
        host_->InvalidateRect(rect);
}

void TCustomSynEdit::Invalidate() { InvalidateRect({0, 0, clientWidth_, clientHeight_}, false); }

void TCustomSynEdit::InvalidateLines(int firstLine, int lastLine)
{
    if (firstLine == -1 && lastLine == -1) {
        InvalidateRect({gutterWidth_, 0, clientWidth_, clientHeight_}, false);
        return;
    }
    int a = std::max(1, std::min(firstLine, lastLine)), b = std::max(1, std::max(firstLine, lastLine));
    if (b >= lines_->Count())
        b = INT_MAX;
    if (wordWrap_) {  // lines to rows: every row of the last line too
        a = LineToRow(a);
        if (b != INT_MAX)
            b = LineToRow(b + 1) - 1;
    }
    a = std::max(a, topLine_);
    b = std::min(b, topLine_ + linesInWindow_);
    if (b >= a)
        InvalidateRect({gutterWidth_, (a - topLine_) * textHeight_, clientWidth_, (b - topLine_ + 1) * textHeight_},
                       false);
}

void TCustomSynEdit::InvalidateGutterLines(int firstLine, int lastLine)
{
    if (firstLine == -1 && lastLine == -1) {
        InvalidateRect({0, 0, gutterWidth_, clientHeight_}, false);
        return;
    }
    int a = std::min(firstLine, lastLine), b = std::max(firstLine, lastLine);
    if (b > lines_->Count())
        b = INT_MAX;
    if (wordWrap_) {
        a = LineToRow(a);
        if (b != INT_MAX)
            b = LineToRow(b);
    }
    a = std::max(a, topLine_);
    b = std::min(b, topLine_ + linesInWindow_);
    if (b >= a)
        InvalidateRect({0, (a - topLine_) * textHeight_, gutterWidth_, (b - topLine_ + 1) * textHeight_}, false);
}

void TCustomSynEdit::InvalidateLine(int line)
{
    if (line < 1 || line > lines_->Count())
        return;
    if (wordWrap_) {
        InvalidateLines(line, line);
    } else if (line >= topLine_ && line <= topLine_ + linesInWindow_) {
        const int top = (line - topLine_) * textHeight_;
        InvalidateRect({gutterWidth_, top, clientWidth_, top + textHeight_}, false);
    }
}

void TCustomSynEdit::InvalidateSelection() { InvalidateLines(BlockBegin().Line, BlockEnd().Line); }
