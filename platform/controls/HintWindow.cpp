#include "platform/controls/HintWindow.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/DrawTextLayout.h"
#include "platform/graphics/Region.h"

#include <algorithm>

#include <QRegion>
#include <QWidget>

namespace {

// A tool-tip window: frameless, above the others, never taking the focus.
class THintWidget : public QWidget {
public:
    THintWidget() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
};

// The non-client border of a plain hint window.
constexpr int kBorder = 1;
// The text sits this far in from the client area's edges.
constexpr int kTextMargin = 2;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner)
{
    SetVisible(false);
    SetColor(clInfoBk);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetColor(clInfoText);
    HandleNeeded();
}

THintWindow::~THintWindow() { Destroying(); }

QWidget* THintWindow::CreateWidget() { return new THintWidget; }

TRect THintWindow::ClientBounds() const
{
    TRect r = Rect(kBorder, kBorder, Width() - kBorder, Height() - kBorder);
    const_cast<THintWindow*>(this)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&r));
    return r;
}

TRect THintWindow::ClientRect() const
{
    const TRect r = ClientBounds();
    return Rect(0, 0, r.Width(), r.Height());
}

TPoint THintWindow::ClientOrigin() const
{
    const TPoint window = TWinControl::ClientOrigin();
    const TRect r = ClientBounds();
    return {window.X + r.Left, window.Y + r.Top};
}

bool THintWindow::Active() const { return HandleAllocated() && const_cast<THintWindow*>(this)->Handle()->isVisible(); }

void THintWindow::ReleaseHandle()
{
    SetVisible(false);
    if (HandleAllocated())
        Handle()->hide();
}

TRect THintWindow::CalcHintRect(int maxWidth, const AnsiString& hint, void*)
{
    TRect r = Rect(0, 0, maxWidth, 0);
    Canvas()->SetFont(*Font());
    Canvas()->DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.Right += 2 * (kTextMargin + kBorder);
    r.Bottom += 2 * (kTextMargin + kBorder);
    return r;
}

TRect FitHintRect(const TRect& rect, const TRect& area)
{
    const int x = std::max(area.Left, std::min(rect.Left, area.Right - rect.Width()));
    const int y = std::max(area.Top, std::min(rect.Top, area.Bottom - rect.Height()));
    return Bounds(x, y, rect.Width(), rect.Height());
}

void THintWindow::ActivateHint(const TRect& rect, const AnsiString& hint)
{
    SetText(hint);
    ShowAt(rect);
}

void THintWindow::ShowAt(const TRect& bounds)
{
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    QWidget* w = Handle();
    w->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetVisible(true);
    w->show();
    w->raise();
    Invalidate();
}

void THintWindow::SetWindowRegion(const TRegion* region)
{
    if (region)
        Handle()->setMask(region->Qt());
    else
        Handle()->clearMask();
}

void THintWindow::WndProc(TMessage& m)
{
    // A hint never holds the focus, and its mouse belongs to the control it describes.
    if (m.Msg == WM_SETFOCUS)
        return;
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
        Dispatch(m);
        return;
    }
    TCustomControl::WndProc(m);
}

void THintWindow::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND: {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (canvas) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(Rect(0, 0, Width(), Height()));
        }
        m.Result = 1;
        return;
    }
    case WM_NCPAINT: {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (canvas) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clWindowFrame);
            canvas->FrameRect(Rect(0, 0, Width(), Height()));
        }
        return;
    }
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void THintWindow::PaintWindow(TCanvas* canvas)
{
    auto* dc = dynamic_cast<TPainterCanvas*>(canvas);
    if (!dc)
        return;
    // The border first, in window coordinates; then the client area at its own origin.
    Perform(WM_NCPAINT, reinterpret_cast<intptr_t>(canvas));
    const TPoint origin = dc->ViewportOrg();
    const TRect client = ClientBounds();
    dc->SetViewportOrg({origin.X + client.Left, origin.Y + client.Top});
    try {
        TCustomControl::PaintWindow(canvas);
    } catch (...) {
        dc->SetViewportOrg(origin);
        throw;
    }
    dc->SetViewportOrg(origin);
}

void THintWindow::Paint()
{
    TRect r = InflateRect(ClientRect(), -kTextMargin, -kTextMargin);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->SetFont(*Font());
    Canvas()->DrawText(Text(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
