// The editor kept in step with its line store and its highlighter: the store's events
// repaint what changed, rescan highlighter ranges only as far as the state changes, and
// move marks; a clear of the store resets the editor. Marks and bookmarks live here too.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "editor/SynEditRangeScan.h"

#include <algorithm>
#include <climits>

namespace {

// The lines an edit's rescan follows at once; more than a window shows.
constexpr int kEagerRescanLines = 1024;
// A text loaded whole with this many lines or more has the ranges past its first lines worked
// out beside the program (enough for spans side by side).
constexpr int kRangesBesideLines = 65536;

}  // namespace

// ---- The store's update bracket ----

void TCustomSynEdit::LinesChanging(TObject*) { stateFlags_ |= esLinesChanging; }

void TCustomSynEdit::LinesChanged(TObject*)
{
    stateFlags_ &= static_cast<uint16_t>(~esLinesChanging);
    UpdateScrollBars();
    // The selection collapses at the caret after every change of the lines.
    const TSynSelectionMode mode = activeSelectionMode_;
    SetBlockBegin(CaretXY());
    activeSelectionMode_ = mode;
    const TRect collected = invalidRect_;
    invalidRect_ = {};
    if (collected.Right > collected.Left && collected.Bottom > collected.Top)
        InvalidateRect(collected, false);
    if (gutter_->ShowLineNumbers() && gutter_->AutoSize())
        gutter_->FitDigitCount(lines_->Count());
    if (!HasOption(eoScrollPastEof))
        SetTopLine(topLine_);
}

void TCustomSynEdit::ListCleared(TObject*)
{
    if (wordWrap_)
        wordWrap_->Rebuild();
    ClearUndo();
    invalidRect_ = {};
    Invalidate();
    SetCaretXY({1, 1});
    SetTopLine(1);
    SetLeftChar(1);
    StatusChanged(scAll);
}

void TCustomSynEdit::ListDeleted(TObject*, int index, int numLines)
{
    if (wordWrap_)
        wordWrap_->NotifyLinesDeleted(index, numLines);
    if (highlighter_ && lines_->Count() > 0)
        ScanFrom(index);
    InvalidateLines(index + 1, INT_MAX);
    InvalidateGutterLines(index + 1, INT_MAX);
}

void TCustomSynEdit::ListInserted(TObject*, int index, int numLines)
{
    if (wordWrap_)
        wordWrap_->NotifyLinesInserted(index, numLines);
    if (highlighter_ && index < lines_->RangesKnown()) {
        int s = index;
        do
            s = ScanFrom(s) + 1;
        while (s < index + numLines);
    }
    if (index == 0 && numLines == lines_->Count() && numLines >= kRangesBesideLines)
        ScanLoadedRanges();
    InvalidateLines(index + 1, INT_MAX);
    InvalidateGutterLines(index + 1, INT_MAX);
    if (HasOption(eoAutoSizeMaxScrollWidth)) {
        int length = 0;
        for (int i = index; i < index + numLines && i < lines_->Count(); ++i)
            length = std::max(length, lines_->ExpandedLineLength(i));
        if (length > maxScrollWidth_)
            SetMaxScrollWidth(length);
    }
}

void TCustomSynEdit::ListPutted(TObject*, int index, int count)
{
    int last = index + 1;
    // A line that gained or lost rows moves every row below it.
    if (wordWrap_ && wordWrap_->NotifyLinesPut(index, count) != 0)
        last = INT_MAX;
    InvalidateGutterLines(index + 1, last);
    if (highlighter_)
        last = std::max(last, ScanFrom(index) + 1);
    InvalidateLines(index + 1, last);
    if (HasOption(eoAutoSizeMaxScrollWidth)) {
        const int length = lines_->ExpandedLineLength(index);
        if (length > maxScrollWidth_)
            SetMaxScrollWidth(length);
    }
}

// ---- Highlighter ranges ----

// Rescans from Index while the state at the lines' ends changes; answers where it stopped.
// Only lines whose ranges are known are kept right here: the rest are scanned when first
// asked for, from the last known line on. A change that reaches far (a quote typed above
// lines that each hold one) stops being followed after a window's worth of lines or so, and
// the lines below become unknown: a keystroke does not wait for the rest of a large script,
// which is worked out when looked at. Then every line below may have changed.
int TCustomSynEdit::ScanFrom(int index)
{
    if (!highlighter_ || index >= lines_->RangesKnown() || index < 0)
        return index;
    if (index == 0)
        highlighter_->ResetRange();
    else
        highlighter_->SetRange(lines_->LineRange(index - 1));
    for (const int first = index;; ++index) {
        if (index - first >= kEagerRescanLines) {
            lines_->SetRangesKnown(index);
            return lines_->Count() - 1;
        }
        highlighter_->SetLine(lines_->Get(index), index);
        highlighter_->NextToEol();
        const TSynEditRange range = highlighter_->GetRange();
        if (range == lines_->LineRange(index))
            return index;
        lines_->SetLineRange(index, range);
        if (index + 1 >= lines_->RangesKnown())
            return index;
    }
}

// A large script just loaded: its first lines' ranges are worked out now for the first paint,
// the rest beside the program while it builds and paints the page, so that a jump to the end
// afterwards finds them ready instead of scanning the whole script then. A keystroke before
// they are done stops the scan (the store sees to it).
void TCustomSynEdit::ScanLoadedRanges()
{
    if (!highlighter_ || lines_->RangesKnown() > 0)
        return;
    std::shared_ptr<const TSynCustomHighlighter> rules = highlighter_->RangeCopy();
    if (!rules)
        return;
    ScanRangesTo(nullptr, kEagerRescanLines - 1, 1);
    const int known = lines_->RangesKnown();
    TSynEditStringList* lines = lines_.get();
    lines_->ScanRangesBeside([lines, rules, range = lines_->LineRange(known - 1),
                              last = lines_->Count() - 1](int first, const std::atomic<bool>& stop) {
        TSynEditRange state = range;
        return ScanRangesSideBySide(*lines, *rules, first, last, state, &stop);
    });
}

// The store asks for the ranges of the lines from the last known one to Index when someone
// first wants one of them (a paint, a look at a token).
void TCustomSynEdit::ScanRangesTo(TObject*, int index, int)
{
    int i = lines_->RangesKnown();
    if (!highlighter_ || index < i)
        return;
    // Asked for in the middle of someone's use of the highlighter (a paint that sets the
    // range of the line before it): its range is left as it was.
    const TSynEditRange saved = highlighter_->GetRange();
    TSynEditRange range;
    if (i == 0) {
        highlighter_->ResetRange();
        range = highlighter_->GetRange();
    } else {
        range = lines_->LineRange(i - 1);
    }
    i = ScanRangesSideBySide(*lines_, *highlighter_, i, index, range);
    AnsiString line;  // one buffer for every line the tokens are scanned of
    for (; i <= index; ++i) {
        const std::string_view text = lines_->Line(i);
        if (!highlighter_->LineEndRange(text, range)) {
            highlighter_->SetRange(range);
            line.assign(text);
            highlighter_->SetLine(line, i);
            highlighter_->NextToEol();
            range = highlighter_->GetRange();
        }
        lines_->SetLineRange(i, range);
    }
    lines_->SetRangesKnown(index + 1);
    highlighter_->SetRange(saved);
}

// Every range is worked out again, when next asked for.
void TCustomSynEdit::ScanRanges() { lines_->SetRangesKnown(0); }

void TCustomSynEdit::SetHighlighter(TSynCustomHighlighter* value)
{
    if (value == highlighter_)
        return;
    if (highlighter_) {
        highlighter_->RemoveAttributeChangeHandler(TNotifyEvent(this, &TCustomSynEdit::HighlighterAttrChanged));
        highlighter_->RemoveFreeNotification(this);
    }
    if (value) {
        value->AddAttributeChangeHandler(TNotifyEvent(this, &TCustomSynEdit::HighlighterAttrChanged));
        value->FreeNotification(this);
    }
    highlighter_ = value;
    if (!HasState(csDestroying)) {
        if (wordWrap_)  // rows break at what the highlighter does not count as a word
            wordWrap_->Rebuild();
        HighlighterAttrChanged(value);
    }
}

// The attributes' styles decide the cell: bold or italic text stays on the grid.
void TCustomSynEdit::HighlighterAttrChanged(TObject* sender)
{
    if (host_)
        host_->RecalcCharExtent();
    if (sender && dynamic_cast<TSynCustomHighlighter*>(sender)) {
        TLinesUpdate update(*lines_);
        ScanRanges();
    } else {
        Invalidate();
    }
    Invalidate();
}

void TCustomSynEdit::SetTabWidth(int value)
{
    value = ClampValue(value, 1, 256);
    if (value == tabWidth_)
        return;
    tabWidth_ = value;
    lines_->SetTabWidth(value);
    if (wordWrap_)
        wordWrap_->Rebuild();
    Invalidate();
}

// ---- Marks ----

void TCustomSynEdit::DoLinesInserted(int firstLine, int count)
{
    for (int i = 0; i < marks_->Count(); ++i) {
        TSynEditMark* mark = marks_->Items(i);
        if (mark->Line() >= firstLine)
            mark->SetLine(mark->Line() + count);
    }
}

void TCustomSynEdit::DoLinesDeleted(int firstLine, int count)
{
    for (int i = 0; i < marks_->Count(); ++i) {
        TSynEditMark* mark = marks_->Items(i);
        if (mark->Line() >= firstLine + count)
            mark->SetLine(mark->Line() - count);
        else if (mark->Line() > firstLine)
            mark->SetLine(firstLine);
    }
}

// ---- Bookmarks ----

void TCustomSynEdit::SetBookMark(int number, int x, int y)
{
    if (number < 0 || number > 9 || y < 1 || y > std::max(1, lines_->Count()))
        return;
    auto mark = std::make_unique<TSynEditMark>();
    mark->SetLine(y);
    mark->SetChar(x);
    mark->SetImageIndex(number);
    mark->BookmarkNumber = number;
    mark->SetVisible(true);
    mark->SetInternalImage(bookMarkOptions_->BookmarkImages() == nullptr);
    TSynEditMark* placed = mark.get();
    DoOnPlaceBookmark(placed);
    if (!placed)
        return;
    if (placed != mark.get())
        mark.reset(placed);  // the handler made a mark of its own: the editor owns it now
    if (IsBookmark(number))
        ClearBookMark(number);
    mark->OnChange = TSynEditMarkChangeEvent(this, &TCustomSynEdit::MarkChanged);
    bookMarks_[number] = mark.get();
    marks_->Add(std::move(mark));
}

void TCustomSynEdit::ClearBookMark(int number)
{
    if (!IsBookmark(number))
        return;
    TSynEditMark* mark = bookMarks_[number];
    DoOnClearBookmark(mark);
    marks_->Remove(bookMarks_[number]);
    bookMarks_[number] = nullptr;
}

void TCustomSynEdit::GotoBookMark(int number)
{
    if (!IsBookmark(number) || bookMarks_[number]->Line() > lines_->Count())
        return;
    const TSynEditMark& mark = *bookMarks_[number];
    TPaintLockGuard lock(*this);
    SetCaretXYEx(false, {mark.Char(), mark.Line()});
    EnsureCursorPosVisibleEx(true);
    if (SelAvail())
        InvalidateSelection();
    blockBegin_ = CaretXY();
    blockEnd_ = CaretXY();
}

bool TCustomSynEdit::GetBookMark(int number, int& x, int& y) const
{
    if (!IsBookmark(number))
        return false;
    x = bookMarks_[number]->Char();
    y = bookMarks_[number]->Line();
    return true;
}
