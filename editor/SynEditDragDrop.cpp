// Text dropped on the editor: a selection dragged within the editor or from another editor,
// and text dragged in from another program. The dropped text ends up selected with the caret
// at its start, and one undo step takes the drop back.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

namespace {

// Whether A lies after B; an equal position counts when the text is copied, since a copy
// onto the selection's own edge still adds text there.
bool LiesAfter(const TBufferCoord& a, const TBufferCoord& b, bool copying)
{
    return a.Line > b.Line || (a.Line == b.Line && (a.Char > b.Char || (copying && a.Char == b.Char)));
}

}  // namespace

bool TCustomSynEdit::DropSelection(TCustomSynEdit& source, int x, int y, bool ctrlHeld, bool shiftHeld)
{
    if (ReadOnly() || !source.SelAvail())
        return false;
    TPaintLockGuard lock(*this);
    ComputeCaret(x, y);
    TBufferCoord drop = CaretXY();
    const bool sameEditor = &source == this;
    bool move = shiftHeld;
    bool after = false;
    if (sameEditor) {
        move = !ctrlHeld;
        const TBufferCoord start = BlockBegin(), end = BlockEnd();
        after = LiesAfter(drop, end, !move);
        // A move onto the selection itself or its edges changes nothing.
        if (!after && !LiesAfter(start, drop, !move))
            return false;
    }
    undoList_->BeginBlock();
    const TBufferCoord start = source.BlockBegin(), end = source.BlockEnd();
    const AnsiString text = source.SelText();
    if (move) {
        source.SetSelText({});
        if (sameEditor && after) {
            if (drop.Line == end.Line)
                drop.Char += start.Char - end.Char;
            drop.Line -= end.Line - start.Line;
        }
    }
    InsertDropped(text, drop, sameEditor ? urDragDropInsert : urInsert);
    undoList_->EndBlock();
    return true;
}

bool TCustomSynEdit::DropText(const AnsiString& text, int x, int y)
{
    if (ReadOnly() || text.empty())
        return false;
    TPaintLockGuard lock(*this);
    ComputeCaret(x, y);
    undoList_->BeginBlock();
    InsertDropped(text, CaretXY(), urInsert);
    undoList_->EndBlock();
    return true;
}

void TCustomSynEdit::InsertDropped(const AnsiString& text, TBufferCoord drop, TSynUndoReason reason)
{
    {
        // The caret may stand where the text ends up, past the end of a short line.
        TOptionGuard pastEol(*this, eoScrollPastEol, true);
        InternalSetCaretXY(drop);
        SetBlockBegin(drop);
        SetSelTextAs(text, reason);
    }
    SetBlockEnd(CaretXY());
    CommandProcessor(ecSelGotoXY, 0, &drop);
}
