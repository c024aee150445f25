// Helpers shared by the files of TCustomSynEdit; not part of its interface.
#pragma once

#include "editor/SynEdit.h"

#include <optional>

// Holds the paint lock for a scope: caret, scroll-bar and status updates happen once, when
// the outermost lock is released.
class TCustomSynEdit::TPaintLockGuard {
public:
    explicit TPaintLockGuard(TCustomSynEdit& editor) : editor_(editor) { editor_.IncPaintLock(); }
    ~TPaintLockGuard() { editor_.DecPaintLock(); }
    TPaintLockGuard(const TPaintLockGuard&) = delete;
    TPaintLockGuard& operator=(const TPaintLockGuard&) = delete;

private:
    TCustomSynEdit& editor_;
};

// An editing command between its two transient paints, however many changes it makes; the
// closing one fires also when the command throws, so the lock never stays raised.
class TCustomSynEdit::TTransientPaintScope {
public:
    explicit TTransientPaintScope(TCustomSynEdit& editor) : editor_(editor)
    {
        try {
            editor_.DoOnPaintTransientEx(ttBefore, true);
        } catch (...) {
            --editor_.paintTransientLock_;  // taken before the handler threw
            throw;
        }
    }
    ~TTransientPaintScope() { editor_.DoOnPaintTransientEx(ttAfter, true); }
    TTransientPaintScope(const TTransientPaintScope&) = delete;
    TTransientPaintScope& operator=(const TTransientPaintScope&) = delete;

private:
    TCustomSynEdit& editor_;
};

// Switches an option on for a scope and puts it back as it was.
class TCustomSynEdit::TOptionGuard {
public:
    TOptionGuard(TCustomSynEdit& editor, TSynEditorOption option, bool on)
        : editor_(editor), option_(option), was_(editor.options_.Contains(option))
    {
        if (on)
            editor_.options_.Include(option);
        else
            editor_.options_.Exclude(option);
    }
    ~TOptionGuard()
    {
        if (was_)
            editor_.options_.Include(option_);
        else
            editor_.options_.Exclude(option_);
    }
    TOptionGuard(const TOptionGuard&) = delete;
    TOptionGuard& operator=(const TOptionGuard&) = delete;

private:
    TCustomSynEdit& editor_;
    TSynEditorOption option_;
    bool was_;
};

// A store update for a scope, so that the line-change handler runs once at its end.
class TLinesUpdate {
public:
    explicit TLinesUpdate(TStrings& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~TLinesUpdate() { lines_.EndUpdate(); }
    TLinesUpdate(const TLinesUpdate&) = delete;
    TLinesUpdate& operator=(const TLinesUpdate&) = delete;

private:
    TStrings& lines_;
};

// Records one change of the text as an exact replacement. Made before the change with the
// lines it may touch (First..Last as they are before it) and, when known, the position where
// it starts (From) and where it ends (To), which only choose among equal spans; Record after
// the change adds the item, or nothing when the text is what it was. With a RemovalReason,
// text that was replaced by other text is recorded as its removal and then the insertion,
// two items as exact as one: a replaced selection so stops the merging of typed runs.
class TCustomSynEdit::TChangeRecorder {
public:
    TChangeRecorder(TCustomSynEdit& editor, int first, int last, std::optional<TBufferCoord> from = std::nullopt,
                    std::optional<TBufferCoord> to = std::nullopt);
    void Record(TSynUndoReason reason, std::optional<TSynUndoReason> removalReason = std::nullopt);

private:
    AnsiString Joined(int first, int last) const;
    size_t OffsetOf(const TBufferCoord& p) const;
    TBufferCoord PositionOf(size_t offset, bool& insideLineBreak) const;

    TCustomSynEdit& editor_;
    int first_ = 1;
    int last_ = 0;
    int oldCount_;
    AnsiString old_;
    size_t prefixCap_ = 0;
    size_t suffixCap_ = 0;
};

// Splits a text at CR, LF and CR LF (each ends one piece); a NUL byte ends the text.
std::vector<AnsiString> SplitTextLines(const AnsiString& text);

// The text without trailing blanks and tabs.
AnsiString TrimTrailingBlanks(const AnsiString& text);

inline bool operator<(const TBufferCoord& a, const TBufferCoord& b)
{
    return a.Line < b.Line || (a.Line == b.Line && a.Char < b.Char);
}
