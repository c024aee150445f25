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
    // The gutter, the lines and the space below them fill every pixel of each paint, so the
    // caret's blink repaints the editor alone, not the page behind it.
    controlStyle_.Include(csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
    scrollTimer_ = new TTimer(this);
    scrollTimer_->SetEnabled(false);
    scrollTimer_->OnTimer = TNotifyEvent(this, &TSynEditControl::ScrollTimerElapsed);
    Font()->SetName("DejaVu Sans Mono");
    Font()->SetHeight(-13);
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

// A proportional font is replaced by a fixed-pitch one of the same name, size, style and
// colour; where the system keeps a proportional face, the drawer widens the cell to its
// widest character.
void TSynEditControl::FontChanged()
{
    if (Font()->Pitch() != fpFixed && !Font()->IsFixedPitch()) {
        fontDummy_.Assign(*Font());
        fontDummy_.SetPitch(fpFixed);
        Font()->Assign(fontDummy_);  // comes back here with the fixed pitch
        return;
    }
    RecalcCharExtent();
}

TheTextDrawer& TSynEditControl::Drawer()
{
    if (!textDrawer_)
        textDrawer_ = std::make_unique<TheTextDrawer>(0, *Font());
    return *textDrawer_;
}

void TSynEditControl::RecalcCharExtent()
{
    // Bold and italic change a glyph's extent; underline and strike-out do not.
    constexpr int kMeasured = synStyleBold | synStyleItalic;
    bool used[4] = {};
    const TSynCustomHighlighter* highlighter = editor_->Highlighter();
    if (highlighter && highlighter->GetAttribCount() > 0) {
        for (int i = 0; i < highlighter->GetAttribCount(); ++i)
            used[highlighter->GetAttribute(i)->Style() & kMeasured] = true;
    } else {
        used[static_cast<int>(Font()->Style().Bits()) & kMeasured] = true;
    }
    TheTextDrawer& drawer = Drawer();
    drawer.SetCharExtra(0);
    drawer.SetBaseFont(Font());
    int width = 0, height = 0;
    for (int style : {0, 2, 1, 3}) {  // plain, italic, bold, bold italic
        if (!used[style])
            continue;
        drawer.SetBaseStyle(style);
        width = std::max(width, drawer.GetCharWidth());
        height = std::max(height, drawer.GetCharHeight());
    }
    editor_->SetCharCell(width, height);
}

int TSynEditControl::MeasureCharWidth(const TFont& font)
{
    TheTextDrawer& drawer = Drawer();
    const int extra = drawer.CharExtra();
    drawer.SetCharExtra(0);
    drawer.SetBaseFont(&font);
    const int width = drawer.GetCharWidth();
    drawer.SetBaseFont(Font());
    drawer.SetCharExtra(extra);
    return width;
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
    if (!caretShown_ || !caretBlinkOn_)
        return {};
    return {caretPixel_.X, caretPixel_.Y, caretPixel_.X + caretSize_.cx, caretPixel_.Y + caretSize_.cy};
}

void TSynEditControl::InvalidateCaret()
{
    if (TCustomControl::HandleAllocated() && caretShown_)
        TCustomControl::InvalidateRect(
            {caretPixel_.X, caretPixel_.Y, caretPixel_.X + caretSize_.cx, caretPixel_.Y + caretSize_.cy});
}

void TSynEditControl::RestartBlink()
{
    caretBlinkOn_ = true;
    if (blinkTimer_)
        blinkTimer_->start(kBlinkMs);
}

void TSynEditControl::CreateCaret(int width, int height)
{
    InvalidateCaret();
    caretShown_ = false;
    caretSize_ = {width, height};
}

void TSynEditControl::SetCaretPos(const TPoint& pixel)
{
    InvalidateCaret();
    caretPixel_ = pixel;
    RestartBlink();
    InvalidateCaret();
}

bool TSynEditControl::SetCaretShown(bool shown)
{
    if (caretSize_.cx <= 0 || caretSize_.cy <= 0)
        return false;
    if (!shown)
        InvalidateCaret();
    caretShown_ = shown;
    if (shown) {
        RestartBlink();
        InvalidateCaret();
    }
    return true;
}

void TSynEditControl::DoEnter()
{
    TCustomControl::DoEnter();
    editor_->CommandProcessor(ecGotFocus, 0, nullptr);
    editor_->InitializeCaret();
    editor_->Invalidate();  // a hidden selection returns
}

void TSynEditControl::DoExit()
{
    TCustomControl::DoExit();
    editor_->CommandProcessor(ecLostFocus, 0, nullptr);
    ShowPreedit({});
    // A completion list taking the focus keeps the caret (AlwaysShowCaret).
    if (!editor_->AlwaysShowCaret()) {
        editor_->HideCaret();
        if (blinkTimer_)
            blinkTimer_->stop();
    }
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
