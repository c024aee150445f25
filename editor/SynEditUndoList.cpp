#include "editor/SynEditUndoList.h"

#include <utility>

void TSynEditUndoItem::Assign(const TSynEditUndoItem& source)
{
    Reason = source.Reason;
    SelectionMode = source.SelectionMode;
    StartPos = source.StartPos;
    EndPos = source.EndPos;
    ChangedText = source.ChangedText;
    Number = source.Number;
}

void TSynEditUndoList::AdvanceChangeNumber()
{
    // 0 means "no open block", so the number wraps to 1.
    if (++nextChangeNumber_ == 0)
        nextChangeNumber_ = 1;
}

void TSynEditUndoList::AddChange(TSynUndoReason reason, const TBufferCoord& start, const TBufferCoord& end,
                                 AnsiString changedText, TSynSelectionMode selectionMode)
{
    if (lockCount_ > 0)
        return;
    auto item = std::make_unique<TSynEditUndoItem>();
    item->Reason = reason;
    item->SelectionMode = selectionMode;
    item->StartPos = start;
    item->EndPos = end;
    item->ChangedText = std::move(changedText);
    if (BlockChangeNumber != 0) {
        item->Number = BlockChangeNumber;
    } else {
        item->Number = nextChangeNumber_;
        AdvanceChangeNumber();
    }
    PushItem(std::move(item));
}

void TSynEditUndoList::BeginBlock()
{
    ++blockCount_;
    BlockChangeNumber = nextChangeNumber_;
}

void TSynEditUndoList::EndBlock()
{
    if (blockCount_ <= 0)
        return;
    if (--blockCount_ > 0)
        return;
    uint32_t blockNumber = BlockChangeNumber;
    BlockChangeNumber = 0;
    AdvanceChangeNumber();
    if (!items_.empty() && items_.back()->Number == blockNumber && OnAddedUndo)
        OnAddedUndo(this);
}

void TSynEditUndoList::AddGroupBreak()
{
    if (LastChangeReason() != urGroupBreak)
        AddChange(urGroupBreak, {}, {}, {}, smNormal);
}

void TSynEditUndoList::PushItem(std::unique_ptr<TSynEditUndoItem> item)
{
    if (!item)
        return;
    TSynUndoReason reason = item->Reason;
    items_.push_back(std::move(item));
    Trim();
    if (reason != urGroupBreak && OnAddedUndo)
        OnAddedUndo(this);
}

std::unique_ptr<TSynEditUndoItem> TSynEditUndoList::PopItem()
{
    if (items_.empty())
        return nullptr;
    std::unique_ptr<TSynEditUndoItem> item = std::move(items_.back());
    items_.pop_back();
    return item;
}

TSynEditUndoItem* TSynEditUndoList::PeekItem() const { return items_.empty() ? nullptr : items_.back().get(); }

TSynUndoReason TSynEditUndoList::LastChangeReason() const
{
    return items_.empty() ? urNone : items_.back()->Reason;
}

void TSynEditUndoList::Unlock()
{
    if (lockCount_ > 0)
        --lockCount_;
}

void TSynEditUndoList::Clear()
{
    items_.clear();
    full_ = false;
}

void TSynEditUndoList::Trim()
{
    size_t limit = static_cast<size_t>(maxUndoActions_);
    if (items_.size() <= limit)
        return;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(items_.size() - limit));
    full_ = true;
}

void TSynEditUndoList::SetMaxUndoActions(int value)
{
    if (value < 0)
        value = 0;
    if (value == maxUndoActions_)
        return;
    maxUndoActions_ = value;
    Trim();
}

bool TSynEditUndoList::SavedState() const
{
    if (items_.empty())
        return savedMark_ == 0;
    return savedMark_ == static_cast<int64_t>(items_.back()->Number);
}

void TSynEditUndoList::SetSavedState(bool value)
{
    if (value)
        savedMark_ = items_.empty() ? 0 : static_cast<int64_t>(items_.back()->Number);
    else if (SavedState())
        savedMark_ = -1;
}

void TSynEditUndoList::Assign(const TSynEditUndoList& source)
{
    if (&source == this)
        return;
    items_.clear();
    for (const auto& item : source.items_) {
        auto copy = std::make_unique<TSynEditUndoItem>();
        copy->Assign(*item);
        items_.push_back(std::move(copy));
    }
    BlockChangeNumber = source.BlockChangeNumber;
    blockCount_ = source.blockCount_;
    full_ = source.full_;
    lockCount_ = source.lockCount_;
    maxUndoActions_ = source.maxUndoActions_;
    nextChangeNumber_ = source.nextChangeNumber_;
    RedoInProgress = source.RedoInProgress;
}
