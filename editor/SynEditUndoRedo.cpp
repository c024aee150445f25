// Undo and redo: each item is replayed through the replacement routine and its inverse is
// recorded on the other list, so that redo mirrors undo exactly.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

#include <algorithm>

namespace {

bool IsDeleteReason(TSynUndoReason r)
{
    return r == urDelete || r == urDeleteAfterCaret || r == urSilentDelete || r == urSilentDeleteAfterCaret;
}

bool IsAfterCaretReason(TSynUndoReason r) { return r == urDeleteAfterCaret || r == urSilentDeleteAfterCaret; }

bool IsSilentReason(TSynUndoReason r) { return r == urSilentDelete || r == urSilentDeleteAfterCaret; }

}  // namespace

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
            if (!ContinuesRun(*next, number, previous))
                break;
        }
        if (stoppedAtMarker) {
            UndoItem();  // the begin marker: dropped
            const bool modified = !undoList_->SavedState();
            if (modified != modified_) {
                modified_ = modified;
                StatusChanged(scModified);
            }
        }
    }
    redoList_->BlockChangeNumber = savedBlock;
}

void TCustomSynEdit::UndoItem()
{
    std::unique_ptr<TSynEditUndoItem> item = undoList_->PopItem();
    if (!item)
        return;
    activeSelectionMode_ = item->SelectionMode;
    TPaintLockGuard lock(*this);
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    const TSynUndoReason reason = item->Reason;
    if (reason == urCaret) {
        redoList_->AddChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
        InternalSetCaretXY(item->StartPos);
    } else if (reason == urSelection) {
        redoList_->AddChange(urSelection, BlockBegin(), BlockEnd(), {}, activeSelectionMode_);
        blockBegin_ = item->StartPos;
        blockEnd_ = item->EndPos;
        InvalidateSelection();
        StatusChanged(scSelection);
    } else if (reason == urInsert || reason == urPaste || reason == urDragDropInsert) {
        SetCaretAndSelection(item->StartPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        const AnsiString removed = SelText();
        ReplaceSelection(activeSelectionMode_, item->ChangedText, false);
        redoList_->AddChange(reason, item->StartPos, item->EndPos, removed, item->SelectionMode);
        InternalSetCaretXY(item->StartPos);
    } else if (IsDeleteReason(reason)) {
        TBufferCoord at = item->EndPos < item->StartPos ? item->EndPos : item->StartPos;
        if (item->SelectionMode == smColumn)
            at = {std::min(item->StartPos.Char, item->EndPos.Char), std::min(item->StartPos.Line, item->EndPos.Line)};
        if (IsAfterCaretReason(reason) && at.Line > lines_->Count()) {
            InternalSetCaretXY({1, lines_->Count()});
            lines_->Add({});
        }
        SetCaretXY(at);
        activeSelectionMode_ = item->SelectionMode;
        ReplaceSelection(item->SelectionMode, item->ChangedText, false);
        const TBufferCoord target = IsAfterCaretReason(reason) ? item->StartPos : item->EndPos;
        if (IsSilentReason(reason))
            InternalSetCaretXY(target);
        else
            SetCaretAndSelection(target, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        redoList_->AddChange(reason, item->StartPos, item->EndPos, {}, item->SelectionMode);
        EnsureCursorPosVisible();
    } else if (reason == urLineBreak) {
        InternalSetCaretXY(item->StartPos);
        AnsiString line = LineText();
        const bool textHasLeadingBlank = !item->ChangedText.empty() && item->ChangedText.front() == ' ';
        if (static_cast<int>(line.size()) < caretX_ - 1 && !textHasLeadingBlank)
            line.append(static_cast<size_t>(caretX_ - 1) - line.size(), ' ');
        {
            TLinesUpdate update(*lines_);
            if (caretY_ >= 1 && caretY_ <= std::max(1, lines_->Count()))
                lines_->Put(caretY_ - 1, line + item->ChangedText);
            if (caretY_ < lines_->Count())
                lines_->Delete(caretY_);
            DoLinesDeleted(caretY_, 1);
        }
        redoList_->AddChange(urLineBreak, item->StartPos, item->EndPos, {}, item->SelectionMode);
    } else if (reason == urIndent) {
        SetCaretAndSelection(item->EndPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        redoList_->AddChange(reason, item->StartPos, item->EndPos, item->ChangedText, item->SelectionMode);
    } else if (reason == urUnindent) {
        const int column = item->SelectionMode == smColumn ? std::min(item->StartPos.Char, item->EndPos.Char) : 1;
        const TBufferCoord at{column, item->StartPos.Line};
        InsertBlock(at, at, item->ChangedText, false);
        SetCaretAndSelection(item->StartPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        redoList_->AddChange(reason, item->StartPos, item->EndPos, item->ChangedText, item->SelectionMode);
    }
    // The marker reasons do nothing and are dropped.
}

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
            RedoItem();
            TSynEditUndoItem* next = redoList_->PeekItem();
            if (!next || !ContinuesRun(*next, number, previous))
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
    std::unique_ptr<TSynEditUndoItem> item = redoList_->PopItem();
    if (!item)
        return;
    activeSelectionMode_ = item->SelectionMode;
    undoList_->RedoInProgress = true;
    TPaintLockGuard lock(*this);
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    const TSynUndoReason reason = item->Reason;
    if (reason == urCaret) {
        undoList_->AddChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
        InternalSetCaretXY(item->StartPos);
    } else if (reason == urSelection) {
        undoList_->AddChange(urSelection, BlockBegin(), BlockEnd(), {}, activeSelectionMode_);
        blockBegin_ = item->StartPos;
        blockEnd_ = item->EndPos;
        InvalidateSelection();
        StatusChanged(scSelection);
    } else if (reason == urInsert || reason == urPaste || reason == urDragDropInsert) {
        SetCaretAndSelection(item->StartPos, item->StartPos, item->StartPos);
        activeSelectionMode_ = item->SelectionMode;
        ReplaceSelection(item->SelectionMode, item->ChangedText, false);
        InternalSetCaretXY(item->EndPos);
        SetCaretAndSelection(item->EndPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        const AnsiString inserted = SelText();
        undoList_->AddChange(reason, item->StartPos, item->EndPos, inserted, item->SelectionMode);
        if (reason != urDragDropInsert)
            SetCaretXY(item->EndPos);
    } else if (IsDeleteReason(reason)) {
        SetCaretAndSelection(item->StartPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        const AnsiString removed = SelText();
        ReplaceSelection(item->SelectionMode, item->ChangedText, false);
        undoList_->AddChange(reason, item->StartPos, item->EndPos, removed, item->SelectionMode);
        // The deleted span has collapsed to its earlier end.
        InternalSetCaretXY(EarlierPoint(item->StartPos, item->EndPos));
    } else if (reason == urLineBreak) {
        SetCaretXY(item->StartPos);
        ExecuteCommand(ecLineBreak, '\r', nullptr);
    } else if (reason == urIndent) {
        SetCaretAndSelection(item->EndPos, item->StartPos, item->EndPos);
        activeSelectionMode_ = item->SelectionMode;
        undoList_->AddChange(reason, item->StartPos, item->EndPos, item->ChangedText, item->SelectionMode);
    } else if (reason == urUnindent) {
        const int column = item->SelectionMode == smColumn ? std::min(item->StartPos.Char, item->EndPos.Char) : 1;
        const std::vector<AnsiString> rows = SplitTextLines(item->ChangedText);
        {
            TLinesUpdate update(*lines_);
            int y = item->StartPos.Line;
            for (const AnsiString& row : rows) {
                if (y >= 1 && y <= lines_->Count()) {
                    AnsiString line = lines_->Get(y - 1);
                    if (column - 1 < static_cast<int>(line.size()))
                        line.erase(static_cast<size_t>(column - 1), row.size());
                    SetLineTrimmed(y - 1, line);
                }
                ++y;
            }
        }
        if (item->SelectionMode == smColumn)
            SetCaretAndSelection(item->StartPos, item->StartPos, item->EndPos);
        else
            SetCaretAndSelection(item->StartPos, {item->StartPos.Char - tabWidth_, item->StartPos.Line},
                                 {item->EndPos.Char - static_cast<int>(rows.back().size()), item->EndPos.Line});
        activeSelectionMode_ = item->SelectionMode;
        undoList_->AddChange(reason, item->StartPos, item->EndPos, item->ChangedText, item->SelectionMode);
    }
    undoList_->RedoInProgress = false;
}
