#include "editor/view/SynEditControl.h"

#include "platform/controls/Messages.h"
#include "platform/controls/Timers.h"
#include "platform/text/Cp950.h"

#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBlinkMs = 500;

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
    SetCursor(crIBeam);
    scrollTimer_ = new TTimer(this);
    scrollTimer_->SetEnabled(false);
    scrollTimer_->OnTimer = TNotifyEvent(this, &TSynEditControl::ScrollTimerElapsed);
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
    CreateScrollBars();
    blinkTimer_ = new QTimer(w);
    QObject::connect(blinkTimer_, &QTimer::timeout, w, [this] {
        caretBlinkOn_ = !caretBlinkOn_;
        InvalidateCaret();
    });
    InstallInputFilter();
    ApplyGeometry();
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

void TSynEditControl::SetScrollTimer(int intervalMs)
{
    // A running timer keeps its phase: every mouse move asks again, and a restart on each
    // would hold the next tick off while the mouse moves.
    if (intervalMs <= 0) {
        scrollTimer_->SetEnabled(false);
    } else if (!scrollTimer_->Enabled() || scrollTimer_->Interval() != intervalMs) {
        scrollTimer_->SetInterval(intervalMs);
        scrollTimer_->SetEnabled(true);
    }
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
