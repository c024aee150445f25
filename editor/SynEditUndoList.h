// The editor's undo and redo lists: bounded stacks of change records. Records of one user
// action share a change number so that the editor undoes the action in one step.
#pragma once

#include "editor/SynEditTypes.h"
#include "platform/text/System.h"

#include <cstdint>
#include <memory>
#include <vector>

// The editor names and replays the reasons; the list itself knows only these.
using TSynUndoReason = uint8_t;
inline constexpr TSynUndoReason urAutoCompleteBegin = 10;
inline constexpr TSynUndoReason urAutoCompleteEnd = 11;
inline constexpr TSynUndoReason urNone = 20;
inline constexpr TSynUndoReason urGroupBreak = 21;

class TSynEditUndoItem : public TObject {
public:
    void Assign(const TSynEditUndoItem& source);

    TSynUndoReason Reason = urNone;
    TSynSelectionMode SelectionMode = smNormal;
    TBufferCoord StartPos;
    TBufferCoord EndPos;
    AnsiString ChangedText;
    uint32_t Number = 0;
};

class TSynEditUndoList : public TObject {
public:
    static constexpr int DefaultMaxUndoActions = 1024;

    // The text is taken over: a whole script deleted at once is not copied again.
    void AddChange(TSynUndoReason reason, const TBufferCoord& start, const TBufferCoord& end, AnsiString changedText,
                   TSynSelectionMode selectionMode);
    void BeginBlock();
    void EndBlock();
    void AddGroupBreak();
    void PushItem(std::unique_ptr<TSynEditUndoItem> item);
    std::unique_ptr<TSynEditUndoItem> PopItem();
    TSynEditUndoItem* PeekItem() const;
    TSynUndoReason LastChangeReason() const;
    bool HasItems() const { return !items_.empty(); }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int BlockNesting() const { return blockCount_; }
    const TSynEditUndoItem& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    void Lock() { ++lockCount_; }
    void Unlock();
    void Clear();
    void Assign(const TSynEditUndoList& source);

    int MaxUndoActions() const { return maxUndoActions_; }
    void SetMaxUndoActions(int value);
    bool Full() const { return full_; }
    bool SavedState() const;
    void SetSavedState(bool value);

    // The editor sets it while it redoes a group, so that the redone items keep one number.
    uint32_t BlockChangeNumber = 0;
    bool RedoInProgress = false;
    TNotifyEvent OnAddedUndo;

private:
    void Trim();
    void AdvanceChangeNumber();

    int blockCount_ = 0;
    bool full_ = false;
    std::vector<std::unique_ptr<TSynEditUndoItem>> items_;
    int lockCount_ = 0;
    int maxUndoActions_ = DefaultMaxUndoActions;
    uint32_t nextChangeNumber_ = 1;
    // The change number of the newest item when the text was saved; 0 for an empty list.
    int64_t savedMark_ = -1;
};
