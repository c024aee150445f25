#include "controls/containers/RzBHints.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonServices.h"
#include "platform/graphics/DrawTextLayout.h"
#include "platform/graphics/Region.h"

#include <algorithm>

namespace {

// The tail is 20 pixels long and 20 wide at its base, 10 pixels in from the balloon's side.
constexpr int kTailLength = 20;
constexpr int kTailInset = 10;
constexpr int kTailBase = 20;
// No balloon is narrower, however short its text.
constexpr int kMinWidth = 55;
// The hint stays while the mouse keeps within this many pixels of where it rested.
constexpr int kMouseSlack = 2;

bool IsLower(TRzHintCorner c) { return c == hcLowerRight || c == hcLowerLeft; }
bool IsUpper(TRzHintCorner c) { return c == hcUpperLeft || c == hcUpperRight; }
bool IsLeftSide(TRzHintCorner c) { return c == hcLowerLeft || c == hcUpperLeft; }

TRect WorkAreaAt(TPoint p)
{
    TRect area;
    if (std::optional<TMonitor> monitor = FindMonitorAtPoint(p))
        GetMonitorWorkArea(*monitor, area);
    else
        area = Screen->WorkAreaRect();
    return area;
}

}  // namespace

// ---- TRzBalloonBitmaps ----

TRzBalloonBitmaps::TRzBalloonBitmaps()
    : lowerRight_(std::make_unique<TBitmap>()), lowerLeft_(std::make_unique<TBitmap>()),
      upperLeft_(std::make_unique<TBitmap>()), upperRight_(std::make_unique<TBitmap>())
{
}

void TRzBalloonBitmaps::Store(TBitmap& own, const TBitmap* value)
{
    if (value == &own)
        return;
    if (value)
        own.Assign(*value);
    else
        own.SetSize(0, 0);
    if (OnChange)
        OnChange(this);
}

void TRzBalloonBitmaps::SetLowerRight(const TBitmap* value) { Store(*lowerRight_, value); }
void TRzBalloonBitmaps::SetLowerLeft(const TBitmap* value) { Store(*lowerLeft_, value); }
void TRzBalloonBitmaps::SetUpperLeft(const TBitmap* value) { Store(*upperLeft_, value); }
void TRzBalloonBitmaps::SetUpperRight(const TBitmap* value) { Store(*upperRight_, value); }

bool TRzBalloonBitmaps::AnyPicture() const
{
    return !lowerRight_->Empty() || !lowerLeft_->Empty() || !upperLeft_->Empty() || !upperRight_->Empty();
}

TBitmap* TRzBalloonBitmaps::Corner(TRzHintCorner corner) const
{
    switch (corner) {
    case hcLowerRight: return lowerRight_.get();
    case hcLowerLeft: return lowerLeft_.get();
    case hcUpperLeft: return upperLeft_.get();
    case hcUpperRight: return upperRight_.get();
    default: return nullptr;
    }
}

// ---- TRzCustomHintWindow ----

TRzCustomHintWindow::TRzCustomHintWindow(TComponent* owner) : THintWindow(owner)
{
    if (!Application || owner != Application)
        return;
    previousShowHint_ = Application->OnShowHint;
    Application->OnShowHint = TShowHintEvent(this, &TRzCustomHintWindow::ShowHintHandler);
    ownsShowHint_ = true;
    if (HasState(csDesigning))
        return;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
        if (!form || form->HasState(csDestroying))
            continue;
        for (int j = 0; j < form->ComponentCount(); ++j)
            if (auto* hints = dynamic_cast<TRzBalloonHints*>(form->Components(j));
                hints && !hints->HasState(csDestroying))
                Attach(hints);
    }
}

TRzCustomHintWindow::~TRzCustomHintWindow()
{
    Destroying();
    // The show-hint notice goes back to what it was, so it never calls into a window that is gone.
    if (ownsShowHint_ && Application &&
        Application->OnShowHint == TShowHintEvent(this, &TRzCustomHintWindow::ShowHintHandler))
        Application->OnShowHint = previousShowHint_;
    if (hints_ && hints_->window_ == this)
        hints_->window_ = nullptr;
}

void TRzCustomHintWindow::Attach(TRzBalloonHints* hints)
{
    if (hints_ && hints_ != hints && hints_->window_ == this)
        hints_->window_ = nullptr;
    hints->window_ = this;
    hints_ = hints;
    bitmaps_ = hints->Bitmaps();
    CaptionWidth = hints->CaptionWidth();
    SetColor(hints->Color());
    Corner = hints->Corner();
    ShowBalloon = hints->ShowBalloon();
    Alignment = hints->Alignment();
    OnSetHintWinSize = hints->OnSetHintWinSize;
    OnSetHintRect = hints->OnSetHintRect;
    Font()->Assign(*hints->Font());
}

void TRzCustomHintWindow::ShowHintHandler(AnsiString& hintStr, bool& canShow, THintInfo& hintInfo)
{
    if (hints_)
        hintInfo.HintColor = hints_->Color();
    canShow = true;
    hintInfo.HintMaxWidth = CaptionWidth;
    if (hints_ && hints_->OnShowHint)
        hints_->OnShowHint(hintStr, canShow, hintInfo);
    hintInfo_ = hintInfo;
    SetColor(hintInfo.HintColor);
}

void TRzCustomHintWindow::ActivateHint(const TRect& rect, const AnsiString& hint)
{
    cornerInUse_ = Corner;
    caption_ = hint;
    TRect r = rect;
    if (OnSetHintRect)
        OnSetHintRect(this, Canvas(), r, hint, cornerInUse_);
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    const int inflate = HasTail() ? 4 : 2;
    r = InflateRect(r, inflate, inflate);
    if (ShowBalloon) {
        if (IsLower(cornerInUse_))
            r.Top -= kTailLength;
        else if (IsUpper(cornerInUse_))
            r.Bottom += kTailLength;
    }
    TPoint spot{Left(), Top()};
    if (TControl* control = hintInfo_.HintControl) {
        const bool small = control->Width() <= CenterThreshold && control->Height() <= CenterThreshold;
        spot = ShowBalloon && small ? control->ClientToScreen({control->Width() / 2, control->Height() / 2})
                                    : control->ClientToScreen(hintInfo_.CursorPos);
    }
    if (HasTail())
        r = OffsetRect(r, spot.X - r.Left, spot.Y - r.Top);
    int w = std::max(r.Width(), kMinWidth);
    int h = r.Height();
    if (OnSetHintWinSize)
        OnSetHintWinSize(this, Canvas(), w, h, hint, cornerInUse_);
    w = std::max(w, kMinWidth);
    if (!ShowBalloon)
        cornerInUse_ = hcLowerRight;

    int x = r.Left - kTailInset, y = r.Top;
    if (IsLeftSide(cornerInUse_))
        x = r.Left - w + kTailInset;
    if (IsUpper(cornerInUse_))
        y = r.Top - h;
    // Flip to the corner that keeps the balloon inside the work area.
    const TRect area = WorkAreaAt({x, y});
    if (y < area.Top) {
        cornerInUse_ = cornerInUse_ == hcUpperRight ? hcLowerRight : cornerInUse_ == hcUpperLeft ? hcLowerLeft : cornerInUse_;
        y = r.Top;
    }
    if (y + h > area.Bottom) {
        cornerInUse_ = cornerInUse_ == hcLowerRight ? hcUpperRight : cornerInUse_ == hcLowerLeft ? hcUpperLeft : cornerInUse_;
        y = r.Top - h;
    }
    if (x + w > area.Right) {
        cornerInUse_ = cornerInUse_ == hcLowerRight ? hcLowerLeft : cornerInUse_ == hcUpperRight ? hcUpperLeft : cornerInUse_;
        x = r.Left - w - 1;
    }
    if (x < area.Left) {
        cornerInUse_ = cornerInUse_ == hcLowerLeft ? hcLowerRight : cornerInUse_ == hcUpperLeft ? hcUpperRight : cornerInUse_;
        x = r.Left + 1;
    }

    // A flip is not enough where the spot itself lies at the area's edge.
    ShowAt(FitHintRect(Bounds(x, y, w, h), area));
    if (ShowBalloon) {
        const TRegion region = BalloonRegion();
        SetWindowRegion(&region);
    } else {
        SetWindowRegion(nullptr);
    }
    Invalidate();
    active_ = true;
}

TRect TRzCustomHintWindow::Body() const
{
    TRect b = ClientRect();
    if (HasTail()) {
        if (IsLower(cornerInUse_))
            b.Top += kTailLength;
        else
            b.Bottom -= kTailLength;
    }
    return b;
}

void TRzCustomHintWindow::TailPoints(const TRect& b, TPoint p[3]) const
{
    const TRect c = ClientRect();
    switch (cornerInUse_) {
    case hcLowerRight:
        p[0] = {b.Left + kTailInset, b.Top + 1};
        p[1] = {b.Left + kTailInset, c.Top + 1};
        p[2] = {b.Left + kTailInset + kTailBase, b.Top + 1};
        break;
    case hcLowerLeft:
        p[0] = {b.Right - kTailInset, b.Top + 1};
        p[1] = {b.Right - kTailInset, c.Top + 1};
        p[2] = {b.Right - kTailInset - kTailBase, b.Top + 1};
        break;
    case hcUpperLeft:
        p[0] = {b.Right - kTailInset, b.Bottom - 2};
        p[1] = {b.Right - kTailInset, c.Bottom - 2};
        p[2] = {b.Right - kTailInset - kTailBase, b.Bottom - 2};
        break;
    default:
        p[0] = {b.Left + kTailInset, b.Bottom - 2};
        p[1] = {b.Left + kTailInset, c.Bottom - 2};
        p[2] = {b.Left + kTailInset + kTailBase, b.Bottom - 2};
        break;
    }
}

TRegion TRzCustomHintWindow::BalloonRegion() const
{
    const TRect b = Body();
    TRegion region(Rect(b.Left, b.Top + 4, b.Right, b.Bottom - 4));
    for (const TRect& r : {Rect(b.Left + 4, b.Top, b.Right - 4, b.Bottom), Rect(b.Left + 2, b.Top + 1, b.Right - 2, b.Bottom - 1),
                           Rect(b.Left + 1, b.Top + 2, b.Right - 1, b.Bottom - 2)})
        region.Combine(region, TRegion(r), RGN_OR);
    if (cornerInUse_ == hcNone)
        return region;
    TPoint p[3];
    TailPoints(b, p);
    // The polygon fills a pixel less than the outline painted over it: widen it to match.
    switch (cornerInUse_) {
    case hcLowerRight: p[1].Y -= 1; p[2].X += 1; break;
    case hcLowerLeft: p[0].X += 1; p[1].X += 1; p[1].Y -= 1; break;
    case hcUpperLeft: p[0].X += 1; p[1].X += 1; p[1].Y += 1; break;
    default: p[1].Y += 1; p[2].X += 1; break;
    }
    region.Combine(region, TRegion(std::span<const TPoint>(p, 3), WINDING), RGN_OR);
    return region;
}

void TRzCustomHintWindow::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->SetFont(*Font());
    TRect b = Body();
    if (OnSetHintRect)
        OnSetHintRect(this, canvas, b, caption_, cornerInUse_);
    if (bitmaps_ && bitmaps_->AnyPicture()) {
        PaintPicture();
        PaintText(b);
        return;
    }
    if (ShowBalloon) {
        DrawBox(*canvas, b, FrameColor);
        const TPoint corners[] = {
            {b.Left + 1, b.Top + 3},     {b.Left + 1, b.Top + 2},     {b.Left + 2, b.Top + 1},     {b.Left + 3, b.Top + 1},
            {b.Right - 4, b.Top + 1},    {b.Right - 3, b.Top + 1},    {b.Right - 2, b.Top + 2},    {b.Right - 2, b.Top + 3},
            {b.Right - 2, b.Bottom - 4}, {b.Right - 2, b.Bottom - 3}, {b.Right - 3, b.Bottom - 2}, {b.Right - 4, b.Bottom - 2},
            {b.Left + 3, b.Bottom - 2},  {b.Left + 2, b.Bottom - 2},  {b.Left + 1, b.Bottom - 3},  {b.Left + 1, b.Bottom - 4}};
        for (TPoint p : corners)
            canvas->SetPixel(p.X, p.Y, FrameColor);
    }
    if (HasTail()) {
        TPoint p[3];
        TailPoints(b, p);
        canvas->Brush()->SetColor(Color());
        canvas->Pen()->SetColor(FrameColor);
        canvas->Polygon(std::span<const TPoint>(p, 3));
        // Open the tail into the body: its base line goes.
        const int left = IsLeftSide(cornerInUse_) ? b.Right - kTailInset - kTailBase : b.Left + kTailInset;
        const int right = left + kTailBase + 1;
        canvas->Brush()->SetColor(Color());
        if (IsLower(cornerInUse_))
            canvas->FillRect(Rect(left, b.Top + 1, right, b.Top + 2));
        else
            canvas->FillRect(Rect(left, b.Bottom - 3, right, b.Bottom - 1));
    }
    PaintText(b);
}

void TRzCustomHintWindow::PaintPicture()
{
    const TRzHintCorner corner = cornerInUse_ == hcNone ? hcUpperRight : cornerInUse_;
    TBitmap* picture = bitmaps_->Corner(corner);
    TRect source;
    if (!picture->Empty()) {
        source = Rect(0, 0, picture->Width(), picture->Height());
    } else {
        // Another corner's picture, mirrored across the sides and levels that differ.
        TRzHintCorner from = hcUpperRight;
        for (TRzHintCorner c : {hcUpperRight, hcUpperLeft, hcLowerRight, hcLowerLeft})
            if (!bitmaps_->Corner(c)->Empty()) {
                from = c;
                break;
            }
        picture = bitmaps_->Corner(from);
        const int pw = picture->Width(), ph = picture->Height();
        source = Rect(0, 0, pw, ph);
        if (IsLeftSide(from) != IsLeftSide(corner)) {
            source.Left = pw - 1;
            source.Right = 0;
        }
        if (IsUpper(from) != IsUpper(corner)) {
            source.Top = ph - 1;
            source.Bottom = 0;
        }
    }
    TCanvas* canvas = Canvas();
    canvas->SetCopyMode(cmSrcCopy);
    canvas->Brush()->SetColor(clWhite);
    DrawBitmapTransparentMasked(*canvas, *picture, ClientRect(), source, bitmaps_->TransparentColor);
}

void TRzCustomHintWindow::PaintText(TRect body)
{
    int dx = 0, dy = 0;
    const bool wide = body.Width() > CaptionWidth;
    if (HasTail()) {
        dy = 4;
        dx = Alignment == taRightJustify ? -8 : Alignment == taCenter ? (wide ? 8 : 0) : 8;
    } else {
        dy = 2;
        dx = Alignment == taRightJustify ? -2 : Alignment == taCenter ? 0 : 2;
    }
    TRect r = OffsetRect(body, dx, dy);
    if (r.Width() > CaptionWidth) {
        if (Alignment == taRightJustify)
            r.Left = r.Right - CaptionWidth;
        else
            r.Right = r.Left + CaptionWidth;
    }
    const unsigned align = Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->DrawText(caption_, r, align | DT_WORDBREAK | DT_NOPREFIX);
    Canvas()->Brush()->SetStyle(bsSolid);
}

void TRzCustomHintWindow::TextChanged()
{
    caption_ = Text();
    TRect r = Rect(0, 0, CaptionWidth, 0);
    Canvas()->SetFont(*Font());
    Canvas()->DrawText(caption_, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (OnSetHintRect)
        OnSetHintRect(this, Canvas(), r, caption_, cornerInUse_);
    int w = std::max(r.Width(), kMinWidth);
    int h = r.Height();
    if (OnSetHintWinSize)
        OnSetHintWinSize(this, Canvas(), w, h, caption_, cornerInUse_);
    w = std::max(w, kMinWidth);
    SetBounds(Left(), Top(), w, h);
}

void TRzCustomHintWindow::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_NCCALCSIZE:
        // A balloon has no border: its client area is the whole window.
        if (ShowBalloon) {
            auto* r = reinterpret_cast<TRect*>(m.LParam);
            *r = InflateRect(*r, 1, 1);
        }
        return;
    case WM_NCPAINT:
        if (!ShowBalloon)
            if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam))
                DrawSides(*canvas, Rect(0, 0, Width(), Height()), FrameColor, FrameColor, sdAllSides);
        return;
    case CM_TEXTCHANGED:
        THintWindow::Dispatch(m);
        TextChanged();
        return;
    default: THintWindow::Dispatch(m); return;
    }
}

void TRzCustomHintWindow::WndProc(TMessage& m)
{
    const bool mouseMove = m.Msg == WM_MOUSEMOVE;
    const bool button = m.Msg >= WM_LBUTTONDOWN && m.Msg <= WM_MBUTTONDBLCLK;
    if (!mouseMove && !button) {
        THintWindow::WndProc(m);
        return;
    }
    TControl* control = hintInfo_.HintControl;
    if (!control)
        return;  // nowhere to send it
    const TPoint at{m.XPos(), m.YPos()};
    const TPoint screen = ClientToScreen(at);
    if (mouseMove && active_) {
        const TPoint rested = ScreenToClient(control->ClientToScreen(hintInfo_.CursorPos));
        const TRect square = Rect(rested.X - kMouseSlack, rested.Y - kMouseSlack, rested.X + kMouseSlack, rested.Y + kMouseSlack);
        if (!PtInRect(square, at)) {
            active_ = false;
            Application->CancelHint();
        }
    }
    // The control gets the message in its own coordinates, as if the hint were not there.
    const TPoint local = control->ScreenToClient(screen);
    TMessage forwarded{m.Msg, m.WParam, MakeLParam(local.X, local.Y), 0};
    control->WindowProc(forwarded);
    m.Result = forwarded.Result;
}

// ---- TRzBalloonHints ----

TRzBalloonHints::TRzBalloonHints(TComponent* owner)
    : TComponent(owner), bitmaps_(std::make_unique<TRzBalloonBitmaps>()), font_(std::make_unique<TFont>())
{
    font_->SetName("Tahoma");
    font_->SetSize(8);
    font_->SetColor(clInfoText);
    font_->OnChange = TNotifyEvent(this, &TRzBalloonHints::FontChanged);
    if (!Application)
        return;
    hintPause_ = Application->HintPause;
    hintShortPause_ = Application->HintShortPause;
    if (Designing())
        return;
    // Hints off and on again: the application drops its window and makes one of the new class.
    previousClass_ = Application->HintWindowClass();
    const bool show = Application->ShowHint();
    Application->SetShowHint(false);
    Application->SetHintWindowClass(&HintWindowClassOf<TRzCustomHintWindow>);
    Application->SetShowHint(show);
}

TRzBalloonHints::~TRzBalloonHints()
{
    Destroying();
    if (!Designing() && Application && !Application->HasState(csDestroying) && previousClass_) {
        const bool show = Application->ShowHint();
        Application->SetShowHint(false);
        Application->SetHintWindowClass(previousClass_);
        Application->SetShowHint(show);
    }
    if (window_)
        window_->Detach();
}

void TRzBalloonHints::Loaded()
{
    TComponent::Loaded();
    SetOnSetHintWinSize(OnSetHintWinSize);
    SetOnSetHintRect(OnSetHintRect);
}

void TRzBalloonHints::FontChanged(TObject*)
{
    if (window_)
        window_->Font()->Assign(*font_);
}

void TRzBalloonHints::SetFont(const TFont& value)
{
    font_->Assign(value);
    if (window_)
        window_->Font()->Assign(value);
}

void TRzBalloonHints::SetCenterThreshold(int value) { Mirror(centerThreshold_, value, &TRzCustomHintWindow::CenterThreshold); }

void TRzBalloonHints::SetColor(TColor value)
{
    color_ = value;
    if (window_)
        window_->SetColor(value);
}

void TRzBalloonHints::SetFrameColor(TColor value) { Mirror(frameColor_, value, &TRzCustomHintWindow::FrameColor); }

void TRzBalloonHints::SetCaptionWidth(int value) { Mirror(captionWidth_, value, &TRzCustomHintWindow::CaptionWidth); }

void TRzBalloonHints::SetAlignment(TAlignment value) { Mirror(alignment_, value, &TRzCustomHintWindow::Alignment); }

void TRzBalloonHints::SetCorner(TRzHintCorner value) { Mirror(corner_, value, &TRzCustomHintWindow::Corner); }

void TRzBalloonHints::SetShowBalloon(bool value) { Mirror(showBalloon_, value, &TRzCustomHintWindow::ShowBalloon); }

void TRzBalloonHints::SetOnSetHintWinSize(TSetHintWinSizeEvent value)
{
    Mirror(OnSetHintWinSize, value, &TRzCustomHintWindow::OnSetHintWinSize);
}

void TRzBalloonHints::SetOnSetHintRect(TSetHintRectEvent value)
{
    Mirror(OnSetHintRect, value, &TRzCustomHintWindow::OnSetHintRect);
}

int TRzBalloonHints::HintPause() const { return Designing() || !Application ? hintPause_ : Application->HintPause; }

void TRzBalloonHints::SetHintPause(int value)
{
    if (Designing() || !Application)
        hintPause_ = value;
    else
        Application->HintPause = value;
}

int TRzBalloonHints::HintShortPause() const
{
    return Designing() || !Application ? hintShortPause_ : Application->HintShortPause;
}

void TRzBalloonHints::SetHintShortPause(int value)
{
    if (Designing() || !Application)
        hintShortPause_ = value;
    else
        Application->HintShortPause = value;
}
