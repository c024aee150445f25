// The mouse over the editor's window: presses place the caret and start selections (a
// column selection with Alt where eoAltSetsColumnMode asks for it), a press on the selection
// may drag it, presses left of the text are gutter clicks, the view scrolls on a timer while
// the mouse selects or drags beyond the text, and the cursor tells what a press would do.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Timers.h"
#include "platform/controls/WidgetBridge.h"

#include <QWidget>

#include <cstdlib>

void TSynEditControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    mousePos_ = {x, y};
    const bool onSelection = button == mbLeft && editor_->SelAvail();
    if (button == mbLeft)
        mouseDown_ = {x, y};
    TCustomControl::MouseDown(button, shift, x, y);
    // The second press of a double click: DblClick has selected the word.
    if (button == mbLeft && shift.Contains(ssDouble))
        return;
    editor_->KbdHandler().ExecuteMouseDown(this, button, shift, x, y);
    TSynEdit& e = *editor_;
    const bool inText = InTextArea(x);
    if (inText && button == mbLeft) {
        e.ComputeCaret(x, y);
    } else if (inText && button == mbRight) {
        // The context menu acts on the selection: a right press leaves it where it is.
        if (!e.HasOption(eoRightMouseMovesCursor))
            return;
        if (e.SelAvail() && e.IsPointInSelection(e.DisplayToBufferPos(e.PixelsToRowColumn(x, y))))
            return;
        e.InvalidateSelection();
        e.SetBlockEnd(e.SelectionAnchor());
        e.ComputeCaret(x, y);
    }
    bool dragMayStart = false;
    if (button == mbLeft) {
        captured_ = true;
        dragMayStart = onSelection && inText && e.HasOption(eoDragDropEditing) && e.SelectionMode() == smNormal &&
                       e.IsPointInSelection(e.DisplayToBufferPos(e.PixelsToRowColumn(x, y)));
        dragPending_ = dragMayStart;
    }
    if (!dragMayStart && !doubleClicked_) {
        if (shift.Contains(ssShift)) {
            e.SetBlockEnd(e.CaretXY());
        } else {
            if (e.HasOption(eoAltSetsColumnMode) && e.ActiveSelectionMode() != smLine)
                e.SetSelectionMode(shift.Contains(ssAlt) ? smColumn : smNormal);
            e.SetBlockBegin(e.CaretXY());
        }
    }
    if (!inText) {
        if (button == mbRight)
            e.DoOnGutterClick(button, x, y);
        else
            gutterClickPending_ = true;
    }
    if (CanFocus() && !Focused())
        SetFocus();
    UpdateMouseCursor();
}

void TSynEditControl::MouseMove(TShiftState shift, int x, int y)
{
    mousePos_ = {x, y};
    TCustomControl::MouseMove(shift, x, y);
    if (captured_ && dragPending_) {
        if (std::abs(x - mouseDown_.X) >= kDragThreshold || std::abs(y - mouseDown_.Y) >= kDragThreshold) {
            dragPending_ = false;
            captured_ = false;  // the drag has the mouse now
            BeginDrag(true);
        }
        return;
    }
    if (captured_ && shift.Contains(ssLeft)) {
        editor_->ComputeScroll(x, y, true);
        editor_->MouseSelectTo(x, y);
    }
    UpdateMouseCursor();
}

void TSynEditControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    mousePos_ = {x, y};
    TCustomControl::MouseUp(button, shift, x, y);
    editor_->KbdHandler().ExecuteMouseUp(this, button, shift, x, y);
    editor_->ComputeScroll(x, y, false);
    if (button == mbLeft)
        captured_ = false;
    if (gutterClickPending_ && x < editor_->GutterWidth() && button != mbRight) {
        gutterClickPending_ = dragPending_ = doubleClicked_ = false;
        editor_->DoOnGutterClick(button, x, y);
        UpdateMouseCursor();
        return;
    }
    if (button == mbLeft) {
        // A press on the selection that did not become a drag is a click there after all.
        if (dragPending_ && !doubleClicked_) {
            editor_->ComputeCaret(x, y);
            if (!shift.Contains(ssShift))
                editor_->SetBlockBegin(editor_->CaretXY());
            editor_->SetBlockEnd(editor_->CaretXY());
        }
        dragPending_ = false;
    }
    doubleClicked_ = false;
    gutterClickPending_ = false;
    UpdateMouseCursor();
}

void TSynEditControl::DblClick()
{
    // The double click's first press stands where it happened: the word under it.
    const TPoint p = mouseDown_;
    if (InTextArea(p.X)) {
        editor_->ComputeCaret(p.X, p.Y);
        if (!editor_->HasOption(eoNoSelection))
            editor_->SetWordBlock(editor_->CaretXY());
    }
    TCustomControl::DblClick();
    doubleClicked_ = true;
    dragPending_ = false;
    captured_ = false;
}

void TSynEditControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TCustomControl::DragOver(source, x, y, state, accept);
    if (!dynamic_cast<TSynEditControl*>(source) || editor_->ReadOnly())
        return;
    accept = true;
    mousePos_ = {x, y};
    ShowDragCursor(source, KeyboardShiftState().Contains(ssCtrl));
    if (source != this) {
        if (state == dsDragLeave)
            UpdateMouseCursor();
        else
            editor_->ComputeCaret(x, y);
        return;
    }
    // The caret shows the drop point; leaving the window puts it back at the press.
    if (state == dsDragLeave) {
        editor_->ComputeCaret(mouseDown_.X, mouseDown_.Y);
        return;
    }
    editor_->ComputeCaretInView(x, y);
    editor_->ComputeScroll(x, y, true);
}

void TSynEditControl::DragDrop(TObject* source, int x, int y)
{
    auto* from = dynamic_cast<TSynEditControl*>(source);
    if (!from || editor_->ReadOnly() || !from->Editor().SelAvail()) {
        TCustomControl::DragDrop(source, x, y);
        return;
    }
    TCustomControl::DragDrop(source, x, y);
    const TShiftState shift = KeyboardShiftState();
    editor_->DropSelection(from->Editor(), x, y, shift.Contains(ssCtrl), shift.Contains(ssShift));
    if (from != this)
        UpdateMouseCursor();
}

void TSynEditControl::DoEndDrag(TObject* target, int x, int y)
{
    if (!target)
        DragCanceled();
    TCustomControl::DoEndDrag(target, x, y);
    UpdateMouseCursor();
}

void TSynEditControl::DragCanceled() { editor_->ComputeScroll(0, 0, false); }

void TSynEditControl::ScrollTimerElapsed(TObject*)
{
    editor_->ScrollTimerTick(mousePos_, KeyboardShiftState().Contains(ssShift), captured_);
    editor_->ComputeScroll(mousePos_.X, mousePos_.Y, captured_ || Dragging());
}

bool TSynEditControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint)
{
    editor_->DoMouseWheel(wheelDelta, shift.Contains(ssCtrl));
    Update();
    editor_->UpdateCaret();
    return true;
}

// ---- Cursor ----

void TSynEditControl::UpdateMouseCursor()
{
    if (!TCustomControl::HandleAllocated() || Dragging())
        return;
    TSynEdit& e = *editor_;
    const TPoint p = mousePos_;
    if (p.X < e.GutterWidth()) {
        SetWidgetCursor(e.Gutter().Cursor());
        return;
    }
    const TBufferCoord position = e.DisplayToBufferPos(e.PixelsToRowColumn(p.X, p.Y));
    TCursor cursor = Cursor();
    if (e.HasOption(eoDragDropEditing) && !captured_ && e.IsPointInSelection(position))
        cursor = crArrow;
    if (e.OnMouseCursor)
        e.OnMouseCursor(&e, position, cursor);
    e.KbdHandler().ExecuteMouseCursor(this, position, cursor);
    SetWidgetCursor(cursor);
}

// The drag cursor shows on the editor under the mouse and on the source, which holds the
// mouse while the button is down.
void TSynEditControl::ShowDragCursor(TObject* source, bool copying)
{
    const TCursor cursor = copying ? crMultiDrag : crDrag;
    SetWidgetCursor(cursor);
    if (auto* from = dynamic_cast<TSynEditControl*>(source); from && from != this)
        from->SetWidgetCursor(cursor);
}

// The shape shown now; the control's Cursor property stays what it was set to.
void TSynEditControl::SetWidgetCursor(TCursor cursor)
{
    if (TCustomControl::HandleAllocated())
        Handle()->setCursor(ToQtCursor(cursor));
}
