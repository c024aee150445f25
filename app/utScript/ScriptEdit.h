// The script editor of a page until the editor control arrives: a plain multi-line editor
// with the editor control's names for what the page uses (lines, caret and selection in
// bytes of the code page, selection mode, clipboard, undo, status changes), so that the
// page keeps its code when the class is swapped.
#pragma once

#include "editor/SynEditTypes.h"
#include "platform/text/Sets.h"
#include "platform/controls/StdCtrls.h"

enum TSynStatusChange { scAll, scCaretX, scCaretY, scLeftChar, scTopLine, scInsertMode, scModified, scSelection };
using TSynStatusChanges = TSet<TSynStatusChange>;
using TStatusChangeEvent = TMethodPtr<void(TObject* Sender, TSynStatusChanges Changes)>;

class TScriptEdit : public TMemo {
public:
    explicit TScriptEdit(TComponent* owner);

    // Caret column (bytes, 1-based) and line (1-based).
    int CaretX() const;
    int CaretY() const;
    void SetCaretXY(int x, int y);
    // The selection, in bytes; it runs from the caret's anchor to the caret.
    int SelLength() const;
    void SetSelLength(int value);
    AnsiString SelText() const;
    TSynSelectionMode SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(TSynSelectionMode value);

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    void Redo();

    TStatusChangeEvent OnStatusChange;

private:
    TSynSelectionMode selectionMode_ = smNormal;
};
