// The completion popup window: painting, the list's keys and mouse, the scroll bar beside
// the rows and the sizing edge. The window never takes the focus from the editor, so the
// bar and the edge work by the mouse alone.
#include "editor/view/SynCompletionProposal.h"

#include "editor/SynEditKeyCmds.h"
#include "platform/controls/Messages.h"
#include "platform/text/Cp950.h"

#include <QScrollBar>
#include <QWidget>

namespace {

const char* const HeightProbe = "CompletionProposal";

}  // namespace

TSynBaseCompletionProposalForm::TSynBaseCompletionProposalForm(TComponent* owner) : TCustomControl(owner)
{
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    TitleFont.SetName("MS Sans Serif");
    TitleFont.SetSize(8);
    TitleFont.SetStyle(TFontStyles{fsBold});
    TitleFont.SetColor(clBtnText);
    SetVisible(false);
    List.OnChange = [this](int index) { SelectionMoved(index); };
    List.OnRowsChanged = [this] {
        topRow_ = 0;
        LayoutScrollBar();
    };
}

void TSynBaseCompletionProposalForm::CreateWnd()
{
    TCustomControl::CreateWnd();
    // A tool window of its own that never takes the focus from the editor.
    QWidget* w = Handle();
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    w->setMouseTracking(true);  // the sizing cursor over the edge
    scrollBar_ = new QScrollBar(Qt::Vertical, w);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setCursor(Qt::ArrowCursor);
    QObject::connect(scrollBar_, &QScrollBar::valueChanged, w, [this](int value) { SetTopRow(value); });
    LayoutScrollBar();
}

// A window of its own has no parent to show it: it shows and hides itself with Visible.
void TSynBaseCompletionProposalForm::Dispatch(TMessage& message)
{
    TCustomControl::Dispatch(message);
    if (message.Msg != CM_VISIBLECHANGED || Parent())
        return;
    if (Visible())
        Handle()->show();
    else if (HandleAllocated())
        Handle()->hide();
}

void TSynBaseCompletionProposalForm::SetResizeable(bool value)
{
    if (value == resizeable_)
        return;
    const int rows = VisibleRows();
    resizeable_ = value;
    if (DisplayType == ctCode)
        SetBounds(Left(), Top(), Width(), HeightForRows(rows));
    LayoutScrollBar();
    Invalidate();
}

int TSynBaseCompletionProposalForm::RowHeight()
{
    if (ItemHeight > 0)
        return ItemHeight;
    Canvas()->Font()->Assign(*Font());
    return Canvas()->TextHeight(HeightProbe);
}

int TSynBaseCompletionProposalForm::TitleHeight()
{
    if (Title.empty())
        return 0;
    Canvas()->Font()->Assign(TitleFont);
    return Canvas()->TextHeight(HeightProbe) + 4;
}

int TSynBaseCompletionProposalForm::VisibleRows()
{
    return std::max(1, (Height() - 2 * FrameWidth() - TitleHeight()) / std::max(RowHeight(), 1));
}

int TSynBaseCompletionProposalForm::HeightForRows(int rows)
{
    return std::max(1, rows) * RowHeight() + TitleHeight() + 2 * FrameWidth();
}

// The rows end where the scroll bar begins.
int TSynBaseCompletionProposalForm::RowsRight() const
{
    return Width() - FrameWidth() - (scrollBar_ && !scrollBar_->isHidden() ? kScrollBarWidth : 0);
}

void TSynBaseCompletionProposalForm::LayoutScrollBar()
{
    if (!scrollBar_)
        return;
    if (DisplayType != ctCode) {
        scrollBar_->hide();
        return;
    }
    const int frame = FrameWidth(), top = frame + TitleHeight();
    scrollBar_->setGeometry(Width() - frame - kScrollBarWidth, top, kScrollBarWidth, std::max(0, Height() - frame - top));
    const int visible = VisibleRows(), beyond = List.ShownCount() - visible;
    // All rows in view: a disabled bar with nowhere to go.
    scrollBar_->setRange(0, std::max(0, beyond));
    scrollBar_->setPageStep(visible);
    scrollBar_->setEnabled(beyond > 0);
    topRow_ = std::clamp(topRow_, 0, std::max(0, beyond));
    scrollBar_->setValue(topRow_);
    scrollBar_->show();
}

void TSynBaseCompletionProposalForm::Resize()
{
    TCustomControl::Resize();
    LayoutScrollBar();
    KeepSelectionVisible();
}

void TSynBaseCompletionProposalForm::SetTopRow(int row)
{
    if (row == topRow_)
        return;
    topRow_ = row;
    if (scrollBar_)
        scrollBar_->setValue(row);
    Invalidate();
}

void TSynBaseCompletionProposalForm::SetCurrentString(const AnsiString& value)
{
    if (DisplayType != ctCode)
        return;
    List.SetCurrentString(value);
    Invalidate();
}

void TSynBaseCompletionProposalForm::SelectionMoved(int index)
{
    KeepSelectionVisible();
    if (Visible() && OnChange)
        OnChange(index);
}

void TSynBaseCompletionProposalForm::KeepSelectionVisible()
{
    const int row = List.Position();
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + VisibleRows())
        SetTopRow(row - VisibleRows() + 1);
    Invalidate();
}

void TSynBaseCompletionProposalForm::SendCommand(TSynEditorCommand command, char c)
{
    if (CurrentEditor)
        CurrentEditor->Editor().CommandProcessor(command, c, nullptr);
}

void TSynBaseCompletionProposalForm::RemoveLastChar(TSynEditorCommand command)
{
    const AnsiString typed = List.CurrentString();
    if (typed.empty()) {
        SendCommand(command);
        if (OnCancel)
            OnCancel();
        return;
    }
    SetCurrentString(typed.substr(0, typed.size() - CharLength(typed, PrevCharStart(typed, typed.size()))));
    SendCommand(command);
}

bool TSynBaseCompletionProposalForm::ListKeyDown(uint16_t key, TShiftState shift)
{
    if (DisplayType != ctCode)
        return false;
    const bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
    case VK_UP: ctrl ? List.SetPosition(0) : List.MoveLine(-1); break;
    case VK_DOWN: ctrl ? List.MoveLine(List.ShownCount()) : List.MoveLine(1); break;
    case VK_PRIOR: List.MoveLine(-VisibleRows()); break;
    case VK_NEXT: List.MoveLine(VisibleRows()); break;
    case VK_HOME: List.SetPosition(0); break;
    case VK_END: List.MoveLine(List.ShownCount()); break;
    case VK_RETURN:
        if (CompleteWithEnter && OnValidate)
            OnValidate({}, 0);
        break;
    case VK_TAB:
        if (CompleteWithTab && OnValidate)
            OnValidate({}, 0);
        break;
    case VK_ESCAPE:
        if (OnCancel)
            OnCancel();
        break;
    case VK_LEFT: RemoveLastChar(ecLeft); break;
    case VK_RIGHT: {
        if (!CurrentEditor)
            break;
        const TSynEdit& e = CurrentEditor->Editor();
        const AnsiString line = e.LineText();
        const size_t at = static_cast<size_t>(e.CaretX() - 1);
        const AnsiString next = at < line.size() ? line.substr(at, CharLength(line, at)) : AnsiString(" ");
        const auto c = static_cast<unsigned char>(next[0]);
        if (next.size() == 1 && (c == '\t' || c == ' ' || TokenEndSet.test(c))) {
            if (OnCancel)
                OnCancel();
        } else {
            SetCurrentString(List.CurrentString() + next);
        }
        SendCommand(ecRight);
        break;
    }
    case VK_BACK:
        if (shift.Empty())
            RemoveLastChar(ecDeleteLastChar);
        break;
    case VK_DELETE: SendCommand(ecDeleteChar); break;
    default: return false;
    }
    Invalidate();
    return true;
}

void TSynBaseCompletionProposalForm::ListKeyPress(char key)
{
    const auto c = static_cast<unsigned char>(key);
    if (c == 8) {
        if (OnKeyPress)
            OnKeyPress(key);
    } else if (c == 13 || c == 27) {
        // the key-down handling has acted
    } else if (c >= 32 && c <= 122) {
        if (TokenEndSet.test(c) && OnValidate)
            OnValidate({}, c == ' ' ? 0 : key);
        SetCurrentString(List.CurrentString() + key);
        if (OnKeyPress)
            OnKeyPress(key);
    }
    Invalidate();
}

int TSynBaseCompletionProposalForm::SizingEdgeAt(int x, int y) const
{
    if (!resizeable_ || DisplayType != ctCode)
        return 0;
    const int frame = FrameWidth();
    return (x >= Width() - frame ? 1 : 0) | (y >= Height() - frame ? 2 : 0);
}

void TSynBaseCompletionProposalForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && (sizingEdges_ = SizingEdgeAt(x, y)) != 0) {
        sizingGrab_ = {Width() - x, Height() - y};
        return;
    }
    const int top = FrameWidth() + TitleHeight();
    const int row = topRow_ + (y - top) / std::max(RowHeight(), 1);
    if (DisplayType == ctCode && y >= top && x < RowsRight() && row < List.ShownCount())
        List.SetPosition(row);
}

// Dragging the right edge sets the width, the bottom edge the height in whole rows; the top
// left corner stays where it is.
void TSynBaseCompletionProposalForm::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!sizingEdges_) {
        static constexpr TCursor cursors[] = {crDefault, crSizeWE, crSizeNS, crSizeNWSE};
        SetCursor(cursors[SizingEdgeAt(x, y)]);
        return;
    }
    int width = Width(), height = Height();
    if (sizingEdges_ & 1)
        width = std::max(x + sizingGrab_.X, kScrollBarWidth + 2 * FrameWidth());
    if (sizingEdges_ & 2)
        height = HeightForRows((y + sizingGrab_.Y - 2 * FrameWidth() - TitleHeight()) / std::max(RowHeight(), 1));
    if (width != Width() || height != Height())
        SetBounds(Left(), Top(), width, height);
}

void TSynBaseCompletionProposalForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        sizingEdges_ = 0;
}

void TSynBaseCompletionProposalForm::DblClick()
{
    TCustomControl::DblClick();
    if (DisplayType == ctCode && OnValidate)
        OnValidate({}, 0);
}

bool TSynBaseCompletionProposalForm::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint)
{
    // Three rows a notch, or a whole window with Ctrl.
    const int rows = shift.Contains(ssCtrl) ? VisibleRows() : std::min(3, VisibleRows());
    List.MoveLine(wheelDelta > 0 ? -rows : rows);
    return true;
}

void TSynBaseCompletionProposalForm::PaintTitle(TCanvas& canvas)
{
    const int h = TitleHeight(), frame = FrameWidth();
    if (h == 0)
        return;
    const TRect r{frame, frame, Width() - frame, frame + h};
    canvas.Brush()->SetColor(ClTitleBackground);
    canvas.FillRect(r);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Right, r.Bottom - 1);
    canvas.Font()->Assign(TitleFont);
    canvas.Brush()->SetStyle(bsClear);
    const int x = TitleIsCentered ? std::max(2, (r.Width() - canvas.TextWidth(Title)) / 2) : 2;
    canvas.TextOut(r.Left + x, r.Top + 2, Title);
    canvas.Brush()->SetStyle(bsSolid);
}

void TSynBaseCompletionProposalForm::PaintRow(TCanvas& canvas, const TRect& rect, int index, const AnsiString& text,
                                              bool selected)
{
    canvas.Brush()->SetColor(selected ? ClSelect : ClBackground);
    canvas.FillRect(rect);
    canvas.Font()->Assign(*Font());
    if (selected)
        canvas.Font()->SetColor(ClSelectedText);
    bool customDraw = false;
    if (OnPaintItem)
        OnPaintItem(index, canvas, rect, customDraw);
    if (customDraw)
        return;
    const int top = rect.Top + (rect.Height() - canvas.TextHeight(HeightProbe)) / 2;
    const TRect textRect{rect.Left + Margin, top, rect.Right, rect.Bottom};
    if (UsePrettyText || DisplayType != ctCode) {
        PaintItemText(canvas, textRect, text, selected, Columns.empty() ? nullptr : &Columns, Images);
    } else {
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(textRect.Left, textRect.Top, text);
        canvas.Brush()->SetStyle(bsSolid);
    }
}

// The frame: a line in the shadow colour, and inside it, for a list that may be sized, the
// sizing frame in the face colour.
void TSynBaseCompletionProposalForm::Paint()
{
    TCanvas& canvas = *Canvas();
    const int frame = FrameWidth();
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(ClientRect());
    canvas.Brush()->SetColor(ClBackground);
    canvas.FillRect({frame, frame, Width() - frame, Height() - frame});
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(ClientRect());
    canvas.Brush()->SetStyle(bsSolid);
    PaintTitle(canvas);
    const int rowHeight = RowHeight(), bottom = Height() - frame;
    int y = frame + TitleHeight();
    if (DisplayType == ctCode) {
        for (int row = topRow_; row < List.ShownCount() && y < bottom; ++row, y += rowHeight)
            PaintRow(canvas, {frame, y, RowsRight(), std::min(y + rowHeight, bottom)}, List.ItemIndexOfRow(row),
                     List.ShownItem(row), row == List.Position());
        return;
    }
    for (int i = 0; i < List.ItemList().Count(); ++i, y += rowHeight) {
        const AnsiString item = List.ItemList().Get(i);
        PaintRow(canvas, {frame, y + Margin, Width() - frame, y + Margin + rowHeight}, i,
                 DisplayType == ctParams ? BoldCurrentParam(item, CurrentParamIndex) : item, false);
    }
}
