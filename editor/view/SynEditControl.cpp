#include "editor/view/SynEditControl.h"

#include "platform/controls/Messages.h"
#include "platform/text/Cp950.h"

#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBlinkMs = 500;
constexpr int kWheelStep = 120;  // one notch of the wheel
constexpr int kWheelLines = 3;

void ApplyBar(QScrollBar* bar, const TSynScrollBarInfo& info)
{
    bar->setRange(info.Min, std::max(info.Min, info.Max - info.Page + 1));
    bar->setPageStep(std::max(1, info.Page));
    bar->setValue(info.Position);
}

struct TRegistration {
    TRegistration() { RegisterSynEditFormProperties(); }
};
const TRegistration registration;

}  // namespace

TSynEditControl::TSynEditControl(TComponent* owner)
    : TCustomControl(owner), editor_(std::make_unique<TSynEdit>()),
      wordWrapGlyph_(std::make_unique<TSynGlyph>("SynEditWrapped", kEditorPictureMask))
{
    wordWrapGlyph_->OnChange = TNotifyEvent(this, &TSynEditControl::WordWrapGlyphChanged);
    SetTabStop(true);
    SetColor(clWindow);
    Font()->SetName("DejaVu Sans Mono");
    Font()->SetHeight(-13);
    MeasureCell();
    editor_->SetHost(this);
}

TSynEditControl::~TSynEditControl()
{
    editor_->SetHost(nullptr);
}

void TSynEditControl::CreateWnd()
{
    TCustomControl::CreateWnd();
    QWidget* w = Handle();
    vertBar_ = new QScrollBar(Qt::Vertical, w);
    horzBar_ = new QScrollBar(Qt::Horizontal, w);
    for (QScrollBar* bar : {vertBar_, horzBar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        const bool vertical = bar == vertBar_;
        QObject::connect(bar, &QScrollBar::valueChanged, w, [this, vertical](int value) {
            if (syncingBars_)
                return;
            const TSynScrollBarInfo& info = vertical ? vertInfo_ : horzInfo_;
            // A bar scaled to 32767 maps back to the whole range.
            const int count = vertical ? editor_->DisplayLineCount() : editor_->Lines().LongestLineLength();
            const int position = info.Min == 0 && count > info.Max ? static_cast<int>(static_cast<long long>(value) * count / info.Max) : value;
            if (vertical)
                editor_->SetTopLine(position);
            else
                editor_->SetLeftChar(position);
        });
    }
    blinkTimer_ = new QTimer(w);
    QObject::connect(blinkTimer_, &QTimer::timeout, w, [this] {
        caretBlinkOn_ = !caretBlinkOn_;
        InvalidateCaret();
    });
    scrollTimer_ = new QTimer(w);
    InstallInputFilter();
    ApplyGeometry();
}

void TSynEditControl::Dispatch(TMessage& message)
{
    if (message.Msg == CM_FONTCHANGED)
        MeasureCell();
    TCustomControl::Dispatch(message);
}

// The cell every byte advances by: the widest and tallest over the plain and bold faces, so
// that bold tokens stay on the grid.
void TSynEditControl::MeasureCell()
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(*Font());
    int width = canvas->TextWidth("W"), height = canvas->TextHeight("Wg");
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    width = std::max(width, canvas->TextWidth("W"));
    height = std::max(height, canvas->TextHeight("Wg"));
    canvas->SetFont(*Font());
    editor_->SetCharCell(width, height);
}

void TSynEditControl::ApplyGeometry()
{
    const bool vert = vertInfo_.Visible, horz = horzInfo_.Visible;
    const int width = std::max(0, Width() - (vert ? kScrollBarSize : 0));
    const int height = std::max(0, Height() - (horz ? kScrollBarSize : 0));
    if (vertBar_) {
        vertBar_->setGeometry(width, 0, kScrollBarSize, height);
        horzBar_->setGeometry(0, height, width, kScrollBarSize);
        vertBar_->setVisible(vert);
        horzBar_->setVisible(horz);
    }
    if (width != editor_->ClientWidth() || height != editor_->ClientHeight())
        editor_->SetClientSize(width, height);
}

void TSynEditControl::Resize()
{
    TCustomControl::Resize();
    ApplyGeometry();
}

void TSynEditControl::ScrollWindow(int dx, int dy, const TRect& area)
{
    if (QWidget* w = TCustomControl::HandleAllocated() ? Handle() : nullptr)
        w->scroll(dx, dy, QRect(area.Left, area.Top, area.Width(), area.Height()));
}

void TSynEditControl::SetScrollBars(const TSynScrollBarInfo& horizontal, const TSynScrollBarInfo& vertical)
{
    const bool shownChanged = horizontal.Visible != horzInfo_.Visible || vertical.Visible != vertInfo_.Visible;
    horzInfo_ = horizontal;
    vertInfo_ = vertical;
    if (!vertBar_)
        return;
    syncingBars_ = true;
    ApplyBar(horzBar_, horizontal);
    ApplyBar(vertBar_, vertical);
    syncingBars_ = false;
    if (shownChanged)
        ApplyGeometry();
}

void TSynEditControl::SetScrollTimer(int intervalMs)
{
    if (!scrollTimer_)
        return;
    if (intervalMs > 0)
        scrollTimer_->start(intervalMs);
    else
        scrollTimer_->stop();
}

// ---- Caret ----

TRect TSynEditControl::CaretRect() const
{
    if (!caretVisible_ || !caretBlinkOn_ || editor_->HasOption(eoNoCaret) ||
        !(const_cast<TSynEditControl*>(this)->Focused() || editor_->AlwaysShowCaret()))
        return {};
    const int w = editor_->CharWidth(), h = editor_->TextHeight();
    const TPoint p = caretPixel_;
    switch (editor_->InsertMode() ? editor_->InsertCaret() : editor_->OverwriteCaret()) {
    case ctVerticalLine: return {p.X - 1, p.Y, p.X + 1, p.Y + h - 2};
    case ctHorizontalLine: return {p.X, p.Y + h - 2, p.X + w, p.Y + h};
    case ctHalfBlock: return {p.X, p.Y + (h - 2) / 2, p.X + w, p.Y + (h - 2) / 2 + (h - 2) / 2};
    case ctBlock: return {p.X, p.Y, p.X + w, p.Y + h - 2};
    }
    return {};
}

void TSynEditControl::InvalidateCaret()
{
    if (!TCustomControl::HandleAllocated())
        return;
    // The widest shape at the caret's cell, whatever shape was drawn.
    const int w = editor_->CharWidth(), h = editor_->TextHeight();
    TCustomControl::InvalidateRect({caretPixel_.X - 1, caretPixel_.Y, caretPixel_.X + w + 1, caretPixel_.Y + h});
}

void TSynEditControl::RestartBlink()
{
    caretBlinkOn_ = true;
    if (blinkTimer_)
        blinkTimer_->start(kBlinkMs);
}

void TSynEditControl::SetCaretPos(const TPoint& pixel, bool visible)
{
    InvalidateCaret();
    caretPixel_ = pixel;
    caretVisible_ = visible && pixel.X >= editor_->GutterWidth();
    RestartBlink();
    InvalidateCaret();
}

void TSynEditControl::DoEnter()
{
    TCustomControl::DoEnter();
    editor_->CommandProcessor(ecGotFocus, 0, nullptr);
    RestartBlink();
    editor_->Invalidate();  // a hidden selection returns
}

void TSynEditControl::DoExit()
{
    TCustomControl::DoExit();
    editor_->CommandProcessor(ecLostFocus, 0, nullptr);
    ShowPreedit({});
    if (blinkTimer_)
        blinkTimer_->stop();
    pendingLead_ = 0;
    editor_->Invalidate();
}

// ---- Keyboard and mouse ----

void TSynEditControl::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key != 0)
        editor_->KbdHandler().ExecuteKeyDown(this, key, shift);  // the completion components
    if (key == 0)
        return;
    const TSynEditorCommand command = editor_->TranslateKeyCode(key, shift);
    if (command == ecNone)
        return;
    // Keys the editor leaves to the dialog: Tab and Enter unless it wants them.
    if ((command == ecTab || command == ecShiftTab) && !editor_->WantTabs())
        return;
    if (command == ecLineBreak && !editor_->WantReturns())
        return;
    key = 0;
    editor_->CommandProcessor(command, 0, nullptr);
}

void TSynEditControl::KeyPress(char& key)
{
    TCustomControl::KeyPress(key);
    if (key != 0 && !pendingLead_)
        editor_->KbdHandler().ExecuteKeyPress(this, key);
    const auto byte = static_cast<unsigned char>(key);
    if (byte < 0x20 || byte == 0x7F)
        return;
    if (pendingLead_) {
        // The trail byte completes a double-byte character: it goes in whole.
        const char text[3] = {pendingLead_, key, 0};
        pendingLead_ = 0;
        editor_->CommandProcessor(ecImeStr, 0, const_cast<char*>(text));
    } else if (IsLeadByte(byte)) {
        pendingLead_ = key;
    } else {
        editor_->CommandProcessor(ecChar, key, nullptr);
    }
    key = 0;
}

void TSynEditControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (CanFocus() && !Focused())
        SetFocus();
    // The second press of a double click: DblClick has selected the word.
    if (button != mbLeft || shift.Contains(ssDouble))
        return;
    mouseDown_ = {x, y};
    if (x < editor_->GutterWidth())
        return;
    doubleClicked_ = false;
    // A press on the selection may start dragging it; where the mouse is released without
    // a drag, the caret goes there then.
    if (editor_->HasOption(eoDragDropEditing) && editor_->SelectionMode() == smNormal &&
        editor_->ActiveSelectionMode() == smNormal && editor_->SelAvail() && !shift.Contains(ssShift) &&
        editor_->IsPointInSelection(editor_->DisplayToBufferPos(editor_->PixelsToRowColumn(x, y)))) {
        dragPending_ = true;
        SetMouseCapture(true);
        return;
    }
    const TBufferCoord before = editor_->CaretXY();
    editor_->ComputeCaret(x, y);
    if (shift.Contains(ssShift))
        editor_->SetCaretAndSelection(editor_->CaretXY(), editor_->SelAvail() ? editor_->SelectionAnchor() : before,
                                      editor_->CaretXY());
    else
        editor_->SetCaretAndSelection(editor_->CaretXY(), editor_->CaretXY(), editor_->CaretXY());
    selecting_ = true;
    SetMouseCapture(true);
}

void TSynEditControl::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (dragPending_) {
        if (std::abs(x - mouseDown_.X) >= kDragThreshold || std::abs(y - mouseDown_.Y) >= kDragThreshold) {
            dragPending_ = false;
            BeginDrag(true);
        }
        return;
    }
    if (!selecting_)
        return;
    const TBufferCoord anchor = editor_->SelectionAnchor();
    editor_->ComputeCaret(std::max(x, editor_->GutterWidth()), y);
    editor_->SetCaretAndSelection(editor_->CaretXY(), anchor, editor_->CaretXY());
}

void TSynEditControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (button == mbLeft && dragPending_ && !doubleClicked_) {
        dragPending_ = false;
        SetMouseCapture(false);
        editor_->ComputeCaret(x, y);
        editor_->SetCaretAndSelection(editor_->CaretXY(), editor_->CaretXY(), editor_->CaretXY());
    }
    if (button == mbLeft)
        doubleClicked_ = false;
    if (selecting_ && button == mbLeft) {
        selecting_ = false;
        SetMouseCapture(false);
    }
}

void TSynEditControl::DblClick()
{
    // The double click's first press stands where it happened: the word under it.
    const TPoint p = mouseDown_;
    if (p.X >= editor_->GutterWidth()) {
        editor_->ComputeCaret(p.X, p.Y);
        if (!editor_->HasOption(eoNoSelection))
            editor_->SetWordBlock(editor_->CaretXY());
    }
    TCustomControl::DblClick();
    doubleClicked_ = true;
    selecting_ = false;
    dragPending_ = false;
    SetMouseCapture(false);
}

void TSynEditControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TCustomControl::DragOver(source, x, y, state, accept);
    if (!dynamic_cast<TSynEditControl*>(source) || editor_->ReadOnly())
        return;
    accept = true;
    // The caret shows the drop point; leaving the window puts it back at the press.
    if (source == this && state == dsDragLeave)
        editor_->ComputeCaret(mouseDown_.X, mouseDown_.Y);
    else
        editor_->ComputeCaret(std::max(x, editor_->GutterWidth()), y);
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
}

bool TSynEditControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    // Whole notches scroll; the rest of a fine-grained wheel waits for more.
    wheelRest_ += wheelDelta;
    const int notches = wheelRest_ / kWheelStep;
    wheelRest_ -= notches * kWheelStep;
    const int lines = shift.Contains(ssCtrl) ? editor_->LinesInWindow() : kWheelLines;
    editor_->SetTopLine(editor_->TopLine() - notches * lines);
    editor_->UpdateCaret();
    return true;
}
