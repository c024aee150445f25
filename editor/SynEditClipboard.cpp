// Copy, cut and paste. The editor writes two formats in one opening: the plain text and its
// private block (one byte of the selection mode, the text, NUL), which it reads first, so a
// column copy pastes as a rectangle and a line copy as whole lines.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/system/Clipboard.h"

#include <algorithm>

namespace {

constexpr const char* SCopyFailed = "Clipboard copy operation failed";
constexpr const char* SPasteFailed = "Clipboard paste operation failed.";

// Registered once for the whole run, under the name other editors of its kind know.
TClipboardFormat SynEditClipboardFormat()
{
    static const TClipboardFormat format = RegisterClipboardFormat("SynEdit Control Block Type");
    return format;
}

// Opened for a scope; closed on every way out.
class TClipboardOpening {
public:
    explicit TClipboardOpening(IClipboardService& clipboard) : clipboard_(clipboard), open_(clipboard.Open()) {}
    ~TClipboardOpening()
    {
        if (open_)
            clipboard_.Close();
    }
    TClipboardOpening(const TClipboardOpening&) = delete;
    TClipboardOpening& operator=(const TClipboardOpening&) = delete;
    bool IsOpen() const { return open_; }

private:
    IClipboardService& clipboard_;
    bool open_;
};

struct TPrivateBlock {
    TSynSelectionMode Mode;
    AnsiString Text;
};

// Another program may have written anything under the private name: the block is taken
// only with a known mode byte and its terminating NUL inside the data.
std::optional<TPrivateBlock> ParsePrivateBlock(const AnsiString& block)
{
    if (block.empty() || static_cast<unsigned char>(block[0]) > smColumn)
        return std::nullopt;
    const size_t nul = block.find('\0', 1);
    if (nul == AnsiString::npos)
        return std::nullopt;
    return TPrivateBlock{static_cast<TSynSelectionMode>(block[0]), block.substr(1, nul - 1)};
}

// The plain-text block ends at its first NUL (or at the data's end).
AnsiString TextOfBlock(const AnsiString& block) { return block.substr(0, block.find('\0')); }

}  // namespace

void TCustomSynEdit::SetClipboardText(const AnsiString& text)
{
    if (text.empty())
        return;
    IClipboardService& clipboard = Clipboard();
    TClipboardOpening opening(clipboard);
    bool ok = opening.IsOpen();
    if (ok) {
        clipboard.Empty();
        ok = clipboard.SetData(CF_TEXT, text + '\0');
        if (ok) {
            AnsiString block;
            block.reserve(text.size() + 2);
            block += static_cast<char>(activeSelectionMode_);
            block += text;
            block += '\0';
            ok = clipboard.SetData(SynEditClipboardFormat(), block);
        }
    }
    if (!ok)
        throw ESynEditError(SCopyFailed);
}

void TCustomSynEdit::CopyToClipboard()
{
    if (!SelAvail())
        return;
    AnsiString text;
    if (activeSelectionMode_ == smColumn) {
        // A column copy is always a padded rectangle.
        TOptionGuard untrimmed(*this, eoTrimTrailingSpaces, false);
        text = SelText();
    } else {
        text = SelText();
    }
    SetClipboardText(text);
}

void TCustomSynEdit::CutToClipboard()
{
    if (ReadOnly() || !SelAvail())
        return;
    undoList_->BeginBlock();
    try {
        SetClipboardText(SelText());
        SetSelText({});
    } catch (...) {
        undoList_->EndBlock();
        throw;
    }
    undoList_->EndBlock();
}

bool TCustomSynEdit::CanPaste() const
{
    const IClipboardService& clipboard = Clipboard();
    return !ReadOnly() && (clipboard.HasFormat(CF_TEXT) || clipboard.HasFormat(SynEditClipboardFormat()));
}

void TCustomSynEdit::PasteFromClipboard()
{
    if (!CanPaste())
        return;
    IClipboardService& clipboard = Clipboard();
    DoOnPaintTransient(ttBefore);
    undoList_->BeginBlock();
    bool beganPaste = false;
    try {
        std::optional<TPrivateBlock> privateBlock;
        if (clipboard.HasFormat(SynEditClipboardFormat())) {
            TClipboardOpening opening(clipboard);
            std::optional<AnsiString> block = opening.IsOpen() ? clipboard.GetData(SynEditClipboardFormat())
                                                               : std::nullopt;
            if (!block)
                throw ESynEditError(SPasteFailed);
            privateBlock = ParsePrivateBlock(*block);
        }
        std::optional<AnsiString> plain;
        if (!privateBlock && clipboard.HasFormat(CF_TEXT)) {
            TClipboardOpening opening(clipboard);
            if (opening.IsOpen())
                if (std::optional<AnsiString> block = clipboard.GetData(CF_TEXT))
                    plain = TextOfBlock(*block);
        }
        // An empty text pasted without a selection changes nothing and leaves no step: a step
        // would end the redo list for nothing.
        const AnsiString* pasted = privateBlock ? &privateBlock->Text : plain ? &*plain : nullptr;
        if (pasted && (pasted->empty() || pasted->front() == '\0') && !SelAvail())
            pasted = nullptr;
        if (pasted) {
            undoList_->AddChange(urPasteBegin, BlockBegin(), BlockEnd(), {}, smNormal);
            beganPaste = true;
            const bool hadSelection = SelAvail();
            if (!hadSelection)
                CollapseEmptySelection();
            if (!hadSelection && !privateBlock)
                activeSelectionMode_ = selectionMode_;
            if (hadSelection) {
                const TBufferCoord start = BlockBegin();
                blockEnd_ = BlockEnd();
                blockBegin_ = start;
            }
            // Plain text pasted while line mode is active goes in as whole lines; in overwrite
            // mode pasted lines replace the lines from the caret on.
            const TSynSelectionMode mode = privateBlock ? privateBlock->Mode : activeSelectionMode_;
            ReplaceSelectionRecorded(mode, *pasted, urPaste);
        }
    } catch (...) {
        undoList_->EndBlock();
        throw;
    }
    if (beganPaste)
        undoList_->AddChange(urPasteEnd, BlockBegin(), BlockEnd(), {}, smNormal);
    undoList_->EndBlock();
    if (HasOption(eoHideShowScrollbars) && HandleAllocated()) {
        const int lock = paintLock_;
        paintLock_ = 0;
        UpdateScrollBars();
        paintLock_ = lock;
    }
    EnsureCursorPosVisible();
    StatusChanged(scSelection);
    DoOnPaintTransient(ttAfter);
}
