// Undo and redo. Every change of the text is recorded as one exact replacement: the span that
// holds the new text and the bytes it replaced, found by comparing the touched lines before
// and after the change. Undoing puts the old bytes back in that span and records the span
// they now fill with the bytes taken out, so redo is the same operation the other way and
// the two stay exact inverses whatever the selection mode, the tabs, the trimming or the
// double-byte characters of the lines.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

bool IsDeleteReason(TSynUndoReason r)
{
    return r == urDelete || r == urDeleteAfterCaret || r == urSilentDelete || r == urSilentDeleteAfterCaret;
}

bool IsAfterCaretReason(TSynUndoReason r) { return r == urDeleteAfterCaret || r == urSilentDeleteAfterCaret; }

bool IsSilentReason(TSynUndoReason r) { return r == urSilentDelete || r == urSilentDeleteAfterCaret; }

bool IsInsertReason(TSynUndoReason r) { return r == urInsert || r == urPaste || r == urDragDropInsert; }

// The reasons whose items hold a replacement of the text.
bool IsTextReason(TSynUndoReason r)
{
    return IsInsertReason(r) || IsDeleteReason(r) || r == urLineBreak || r == urUnindent;
}

}  // namespace

// ---- Exact spans ----

TBufferCoord TCustomSynEdit::ClampedToText(TBufferCoord p) const
{
    p.Line = ClampValue(p.Line, 1, std::max(1, lines_->Count()));
    const int length = p.Line <= lines_->Count() ? static_cast<int>(lines_->Line(p.Line - 1).size()) : 0;
    p.Char = ClampValue(p.Char, 1, length + 1);
    return p;
}

AnsiString TCustomSynEdit::TextBetween(const TBufferCoord& from, const TBufferCoord& to) const
{
    if (lines_->Count() == 0 || !(from < to))
        return {};
    const std::string_view first = lines_->Line(from.Line - 1);
    if (from.Line == to.Line)
        return AnsiString(first.substr(static_cast<size_t>(from.Char - 1), static_cast<size_t>(to.Char - from.Char)));
    size_t size = first.size() + 2 + static_cast<size_t>(to.Char - 1);
    for (int y = from.Line + 1; y < to.Line; ++y)
        size += lines_->Line(y - 1).size() + 2;
    AnsiString result;
    result.reserve(size);
    result.append(first, static_cast<size_t>(from.Char - 1));
    for (int y = from.Line + 1; y < to.Line; ++y) {
        result += "\r\n";
        result += lines_->Line(y - 1);
    }
    result += "\r\n";
    result.append(lines_->Line(to.Line - 1), 0, static_cast<size_t>(to.Char - 1));
    return result;
}

TBufferCoord TCustomSynEdit::ReplaceSpan(TBufferCoord from, TBufferCoord to, const AnsiString& text)
{
    TPaintLockGuard lock(*this);
    TLinesUpdate update(*lines_);
    if (lines_->Count() == 0)
        lines_->Add({});
    from = ClampedToText(from);
    to = ClampedToText(to);
    if (to < from)
        std::swap(from, to);
    const AnsiString left(lines_->Line(from.Line - 1).substr(0, static_cast<size_t>(from.Char - 1)));
    const AnsiString right(lines_->Line(to.Line - 1).substr(static_cast<size_t>(to.Char - 1)));
    if (to.Line > from.Line) {
        lines_->DeleteLines(from.Line, to.Line - from.Line);
        DoLinesDeleted(from.Line + 1, to.Line - from.Line);
    }
    // Recorded text is the lines joined by CR LF; only that pair ends a line again, so a NUL or
    // a lone CR inside a line comes back as it was.
    const size_t firstBreak = text.find("\r\n");
    if (firstBreak == AnsiString::npos) {
        lines_->Put(from.Line - 1, left + text + right);
        return {static_cast<int>(left.size() + text.size()) + 1, from.Line};
    }
    int breaks = 0;
    for (size_t at = firstBreak; at != AnsiString::npos; at = text.find("\r\n", at + 2))
        ++breaks;
    const size_t lastBreak = text.rfind("\r\n");
    lines_->Put(from.Line - 1, left + text.substr(0, firstBreak));
    const size_t middle = firstBreak + 2;
    AnsiString last = text.substr(lastBreak + 2);
    const TBufferCoord end{static_cast<int>(last.size()) + 1, from.Line + breaks};
    last += right;
    lines_->InsertText(from.Line, std::string_view(text).substr(middle, lastBreak > firstBreak ? lastBreak - middle : 0),
                       breaks - 1, std::move(last));
    DoLinesInserted(from.Line + 1, breaks);
    return end;
}

// ---- Recording ----

TCustomSynEdit::TChangeRecorder::TChangeRecorder(TCustomSynEdit& editor, int first, int last,
                                                 std::optional<TBufferCoord> from, std::optional<TBufferCoord> to)
    : editor_(editor), oldCount_(editor.lines_->Count())
{
    if (oldCount_ == 0) {
        prefixCap_ = suffixCap_ = 0;
        return;
    }
    first_ = ClampValue(first, 1, oldCount_);
    last_ = ClampValue(last, first_, oldCount_);
    // One untouched line more, so that lines removed whole still leave their line break in
    // the compared text.
    if (last_ < oldCount_)
        ++last_;
    else if (first_ > 1)
        --first_;
    old_ = Joined(first_, last_);
    prefixCap_ = from ? OffsetOf(*from) : old_.size();
    suffixCap_ = to ? old_.size() - OffsetOf(*to) : old_.size();
}

AnsiString TCustomSynEdit::TChangeRecorder::Joined(int first, int last) const
{
    const TSynEditStringList& lines = *editor_.lines_;
    last = std::min(last, lines.Count());
    if (last < first)
        return {};
    return editor_.TextBetween({1, first}, {static_cast<int>(lines.Line(last - 1).size()) + 1, last});
}

size_t TCustomSynEdit::TChangeRecorder::OffsetOf(const TBufferCoord& p) const
{
    if (p.Line < first_)
        return 0;
    if (p.Line > last_)
        return old_.size();
    size_t offset = 0;
    for (int y = first_; y < p.Line; ++y)
        offset += editor_.lines_->Line(y - 1).size() + 2;
    return offset + std::min(static_cast<size_t>(std::max(0, p.Char - 1)), editor_.lines_->Line(p.Line - 1).size());
}

TBufferCoord TCustomSynEdit::TChangeRecorder::PositionOf(size_t offset, bool& insideLineBreak) const
{
    const TSynEditStringList& lines = *editor_.lines_;
    insideLineBreak = false;
    size_t base = 0;
    int y = first_;
    for (; y < lines.Count(); ++y) {
        const size_t length = lines.Line(y - 1).size();
        if (offset <= base + length)
            break;
        if (offset == base + length + 1) {
            insideLineBreak = true;
            break;
        }
        base += length + 2;
    }
    return {static_cast<int>(offset - base) + 1, y};
}

void TCustomSynEdit::TChangeRecorder::Record(TSynUndoReason reason, std::optional<TSynUndoReason> removalReason)
{
    const int count = editor_.lines_->Count();
    if (count == 0 && oldCount_ == 0)
        return;
    const AnsiString now = Joined(first_, last_ + (count - oldCount_));
    const size_t common = std::min(old_.size(), now.size());
    size_t prefix = static_cast<size_t>(
        std::mismatch(old_.begin(), old_.begin() + static_cast<std::ptrdiff_t>(std::min(common, prefixCap_)),
                      now.begin())
            .first -
        old_.begin());
    // The span starts neither between CR and LF nor on the trail byte of a character.
    bool insideLineBreak = false;
    TBufferCoord start = PositionOf(prefix, insideLineBreak);
    if (insideLineBreak || editor_.IsTrailByteAt(start.Line, start.Char))
        start = PositionOf(--prefix, insideLineBreak);
    const size_t suffixLimit = std::min(suffixCap_, common - prefix);
    size_t suffix = 0;
    while (suffix < suffixLimit && old_[old_.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    TBufferCoord end = PositionOf(now.size() - suffix, insideLineBreak);
    if (insideLineBreak || editor_.IsTrailByteAt(end.Line, end.Char))
        end = PositionOf(now.size() - --suffix, insideLineBreak);
    if (prefix + suffix == old_.size() && prefix + suffix == now.size())
        return;  // the text is what it was
    start.Line = std::max(start.Line, 1);
    AnsiString removed = old_.substr(prefix, old_.size() - prefix - suffix);
    if (removalReason && !removed.empty() && start != end) {
        editor_.undoList_->AddChange(*removalReason, start, start, std::move(removed), smNormal);
        removed.clear();
    }
    editor_.undoList_->AddChange(reason, start, end, std::move(removed), smNormal);
}

void TCustomSynEdit::ChangeAsOneItem(int first, int last, TSynUndoReason reason, const std::function<void()>& change)
{
    TChangeRecorder recorder(*this, first, last);
    undoList_->Lock();
    try {
        change();
    } catch (...) {
        undoList_->Unlock();
        throw;
    }
    undoList_->Unlock();
    recorder.Record(reason);
}

// ---- Replay ----

void TCustomSynEdit::ClearUndo()
{
    undoList_->Clear();
    redoList_->Clear();
}

void TCustomSynEdit::LockUndo()
{
    undoList_->Lock();
    redoList_->Lock();
}

void TCustomSynEdit::UnlockUndo()
{
    undoList_->Unlock();
    redoList_->Unlock();
}

// Both lists report here: Modified follows the saved state, a new change ends redo, and a
// change outside an open block is announced.
void TCustomSynEdit::UndoRedoAdded(TObject* sender)
{
    const bool modified = !undoList_->SavedState();
    if (modified != modified_) {
        modified_ = modified;
        StatusChanged(scModified);
    }
    if (sender == undoList_.get() && !undoList_->RedoInProgress && undoList_->LastChangeReason() != urGroupBreak)
        redoList_->Clear();
    if (static_cast<TSynEditUndoList*>(sender)->BlockNesting() == 0)
        DoChange();
}

bool TCustomSynEdit::ContinuesRun(const TSynEditUndoItem& item, uint32_t number, TSynUndoReason previousReason) const
{
    if (item.Number == number)
        return true;
    return HasOption(eoGroupUndo) && item.Reason == previousReason && previousReason != urIndent &&
           previousReason != urUnindent;
}

void TCustomSynEdit::Undo()
{
    if (ReadOnly())
        return;
    if (undoList_->LastChangeReason() == urGroupBreak) {
        auto item = undoList_->PopItem();
        const uint32_t saved = redoList_->BlockChangeNumber;
        redoList_->BlockChangeNumber = item->Number;
        redoList_->AddGroupBreak();
        redoList_->BlockChangeNumber = saved;
    }
    TSynUndoReason reason = undoList_->LastChangeReason();
    const TSynUndoReason beginMarker =
        reason == urAutoCompleteEnd ? urAutoCompleteBegin : reason == urPasteEnd ? urPasteBegin : urNone;
    TSynEditUndoItem* newest = undoList_->PeekItem();
    if (!newest)
        return;
    const uint32_t number = newest->Number;
    const uint32_t savedBlock = redoList_->BlockChangeNumber;
    redoList_->BlockChangeNumber = number;
    bool stoppedAtMarker = false;
    {
        TPaintLockGuard lock(*this);
        for (;;) {
            const TSynUndoReason previous = undoList_->LastChangeReason();
            const uint32_t undone = undoList_->PeekItem()->Number;
            UndoItem();
            TSynEditUndoItem* next = undoList_->PeekItem();
            if (!next)
                break;
            if (beginMarker != urNone) {
                if (next->Reason == beginMarker) {
                    stoppedAtMarker = true;
                    break;
                }
                continue;
            }
            // An action's items go together: stopping between them would show a text that
            // never was, such as a block removed without what was typed over it.
            if (next->Number != undone && !ContinuesRun(*next, number, previous))
                break;
        }
        if (stoppedAtMarker) {
            UndoItem();  // the begin marker, kept for the redo
            const bool modified = !undoList_->SavedState();
            if (modified != modified_) {
                modified_ = modified;
                StatusChanged(scModified);
            }
        }
    }
    redoList_->BlockChangeNumber = savedBlock;
}

void TCustomSynEdit::UndoItem() { ReplayItem(*undoList_, *redoList_, true); }

void TCustomSynEdit::Redo()
{
    if (ReadOnly())
        return;
    TSynEditUndoItem* newest = redoList_->PeekItem();
    if (!newest)
        return;
    const uint32_t number = newest->Number;
    const uint32_t savedBlock = undoList_->BlockChangeNumber;
    undoList_->BlockChangeNumber = number;
    {
        TPaintLockGuard lock(*this);
        for (;;) {
            const TSynUndoReason previous = redoList_->LastChangeReason();
            if (previous == urGroupBreak)
                break;
            const uint32_t redone = redoList_->PeekItem()->Number;
            RedoItem();
            TSynEditUndoItem* next = redoList_->PeekItem();
            if (!next || (next->Number != redone && !ContinuesRun(*next, number, previous)))
                break;
        }
    }
    undoList_->BlockChangeNumber = savedBlock;
    if (redoList_->LastChangeReason() == urGroupBreak) {
        auto item = redoList_->PopItem();
        const uint32_t saved = undoList_->BlockChangeNumber;
        undoList_->BlockChangeNumber = item->Number;
        undoList_->AddGroupBreak();
        undoList_->BlockChangeNumber = saved;
    }
    const bool modified = !undoList_->SavedState();
    if (modified != modified_) {
        modified_ = modified;
        StatusChanged(scModified);
    }
}

void TCustomSynEdit::RedoItem()
{
    undoList_->RedoInProgress = true;
    try {
        ReplayItem(*redoList_, *undoList_, false);
    } catch (...) {
        undoList_->RedoInProgress = false;
        throw;
    }
    undoList_->RedoInProgress = false;
}

// Pops the newest item of From, replays it and records its inverse on To.
void TCustomSynEdit::ReplayItem(TSynEditUndoList& from, TSynEditUndoList& to, bool undoing)
{
    std::unique_ptr<TSynEditUndoItem> item = from.PopItem();
    if (!item)
        return;
    const TSynUndoReason reason = item->Reason;
    const bool marker = reason == urAutoCompleteBegin || reason == urAutoCompleteEnd || reason == urPasteBegin ||
                        reason == urPasteEnd;
    // A marker holds no mode: the selection keeps the one the items around it gave it.
    if (!marker) {
        activeSelectionMode_ = item->SelectionMode;
        ClampStreamEnds();
    }
    TPaintLockGuard lock(*this);
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    if (reason == urCaret) {
        to.AddChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
        InternalSetCaretXY(item->StartPos);
    } else if (reason == urSelection) {
        to.AddChange(urSelection, BlockBegin(), BlockEnd(), {}, activeSelectionMode_);
        blockBegin_ = item->StartPos;
        blockEnd_ = item->EndPos;
        ClampStreamEnds();  // the lines may have become shorter since
        InvalidateSelection();
        StatusChanged(scSelection);
    } else if (reason == urIndent) {
        SetCaretAndSelection(item->EndPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        to.AddChange(reason, item->StartPos, item->EndPos, item->ChangedText, item->SelectionMode);
    } else if (IsTextReason(reason)) {
        const TBufferCoord start = ClampedToText(item->StartPos);
        TBufferCoord end = ClampedToText(item->EndPos);
        if (end < start)
            end = start;
        const AnsiString replaced = TextBetween(start, end);
        const TBufferCoord newEnd = ReplaceSpan(start, end, item->ChangedText);
        to.AddChange(reason, start, newEnd, replaced, item->SelectionMode);
        PlaceAfterReplay(reason, start, newEnd, undoing);
    } else if (marker) {
        // The markers go over to the other list, so that a redone template or paste is still
        // one step apart from the keys typed after it. A template's markers hold where the
        // caret stood before and after the expansion, and put it back there.
        to.AddChange(reason, item->StartPos, item->EndPos, {}, item->SelectionMode);
        if ((undoing && reason == urAutoCompleteBegin) || (!undoing && reason == urAutoCompleteEnd))
            SetCaretXY(ClampedToText(item->StartPos));
    }
}

// Where the caret and the selection go once a replacement is replayed: text that undo
// brings back is selected unless the deletion was a silent one; redo leaves the caret after
// the text it puts in, and a dragged text selected again.
void TCustomSynEdit::PlaceAfterReplay(TSynUndoReason reason, const TBufferCoord& start, const TBufferCoord& end,
                                      bool undoing)
{
    const bool afterCaret = IsAfterCaretReason(reason);
    const bool restored = end != start;
    if (undoing && restored && (IsInsertReason(reason) || reason == urDelete || reason == urDeleteAfterCaret)) {
        if (afterCaret)
            SetCaretAndSelection(start, end, start);
        else
            SetCaretAndSelection(end, start, end);
    } else if (undoing && IsSilentReason(reason)) {
        SetCaretXY(afterCaret ? start : end);
    } else if (undoing) {
        SetCaretXY(start);
    } else if (reason == urDragDropInsert) {
        SetCaretAndSelection(start, end, start);
    } else {
        SetCaretXY(end);
    }
    activeSelectionMode_ = smNormal;
    ClampStreamEnds();
    EnsureCursorPosVisible();
}

