#include "controls/base/RzStatusBar.h"

#include "controls/base/RzCommonFrames.h"

#include "platform/controls/Forms.h"

#include <algorithm>
#include <cmath>

TRzStatusBar::TRzStatusBar(TComponent* owner) : TRzCustomPanel(owner)
{
    TControl::SetAlign(alBottom);
    ApplyAutoStyle();
    autoStyle_ = true;
}

void TRzStatusBar::ApplyAutoStyle()
{
    const bool keep = autoStyle_;
    SetBorderInner(fsNone);
    SetBorderOuter(fsNone);
    SetBorderSides(sdAllSides);
    SetHeight(19);
    SetBorderWidth(0);
    autoStyle_ = keep;
}

void TRzStatusBar::Loaded()
{
    TRzCustomPanel::Loaded();
    if (autoStyle_)
        ApplyAutoStyle();
}

void TRzStatusBar::SetBorderInner(TFrameStyleEx value)
{
    if (value == BorderInner())
        return;
    TRzCustomPanel::SetBorderInner(value);
    autoStyle_ = false;
}

void TRzStatusBar::SetBorderOuter(TFrameStyleEx value)
{
    if (value == BorderOuter())
        return;
    TRzCustomPanel::SetBorderOuter(value);
    autoStyle_ = false;
}

void TRzStatusBar::SetBorderSides(TSides value)
{
    if (value == BorderSides())
        return;
    TRzCustomPanel::SetBorderSides(value);
    autoStyle_ = false;
}

void TRzStatusBar::SetShowSizeGrip(bool value)
{
    if (showSizeGrip_ == value)
        return;
    showSizeGrip_ = value;
    Invalidate();
}

void TRzStatusBar::SetSimpleCaption(const AnsiString& value)
{
    if (simpleCaption_ == value)
        return;
    simpleCaption_ = value;
    Invalidate();
}

void TRzStatusBar::SetSimpleFrameStyle(TFrameStyle value)
{
    if (simpleFrameStyle_ == value)
        return;
    simpleFrameStyle_ = value;
    Invalidate();
}

void TRzStatusBar::SetSimpleStatus(bool value)
{
    if (simpleStatus_ == value)
        return;
    simpleStatus_ = value;
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetVisible(!value);
    EnableAlign();
    Invalidate();
}

bool TRzStatusBar::GripUsable() const
{
    const TCustomForm* form = ParentForm();
    return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin) &&
           form->WindowState() != wsMaximized;
}

TRect TRzStatusBar::ClientRect() const
{
    // Themes are never in use here: the classic client rectangle.
    TRect r = TRzCustomPanel::ClientRect();
    r.Bottom += 1;
    if (simpleStatus_) {
        r.Top = 2;
    } else {
        r.Top = 1;
        r.Left -= 1;
        r.Right += 1;
    }
    return r;
}

void TRzStatusBar::GetGradientColors(TColor& startColor, TColor& stopColor) const
{
    // The reverse of a panel's gradient.
    if (GradientColorStyle() == gcsCustom) {
        startColor = GradientColorStop();
        stopColor = GradientColorStart();
        return;
    }
    TColor frame;
    GetXPGroupBarColors(GradientColorStyle(), startColor, stopColor, frame);
}

void TRzStatusBar::WndProc(TMessage& m)
{
    if (m.Msg == WM_LBUTTONDOWN && showSizeGrip_ && GripUsable() && !HasState(csDesigning) &&
        PtInRect(SizeGripRect(), {m.XPos(), m.YPos()})) {
        TCustomForm* form = ParentForm();
        if (form->Perform(WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0)) {
            SetMouseCapture(false);
            return;
        }
        // No window system sizes it: the grip follows the mouse until the button is up.
        sizing_ = TGripSizing{ClientToScreen({m.XPos(), m.YPos()}), form->Width(), form->Height()};
        SetMouseCapture(true);
        return;
    }
    if (sizing_ && (m.Msg == WM_MOUSEMOVE || m.Msg == WM_LBUTTONUP)) {
        // Screen points: the bar moves with the corner it sizes.
        const TPoint at = ClientToScreen({m.XPos(), m.YPos()});
        TCustomForm* form = ParentForm();
        if (form)
            form->SetBounds(form->Left(), form->Top(), std::max(0, sizing_->width + at.X - sizing_->start.X),
                            std::max(0, sizing_->height + at.Y - sizing_->start.Y));
        if (m.Msg == WM_LBUTTONUP || !form) {
            sizing_.reset();
            SetMouseCapture(false);
        }
        return;
    }
    // The sizing cursor over the grip, the bar's own elsewhere.
    if (m.Msg == WM_MOUSEMOVE && showSizeGrip_ && !HasState(csDesigning))
        SetCursor(GripUsable() && PtInRect(SizeGripRect(), {m.XPos(), m.YPos()}) ? crSizeNWSE : crDefault);
    TRzCustomPanel::WndProc(m);
}

void TRzStatusBar::Paint()
{
    TRzCustomPanel::Paint();
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    r.Bottom -= 1;
    if (simpleStatus_) {
        DrawSimpleStatusFrame(r);
        r = InflateRect(r, -1, -1);
        if (!simpleCaption_.empty()) {
            c.SetFont(*Font());
            c.Brush()->SetStyle(bsClear);
            c.TextRect(r, r.Left + 2, r.Top + (r.Height() - c.TextHeight("Pp")) / 2, simpleCaption_);
            c.Brush()->SetStyle(bsSolid);
        }
    }
    // The grip goes over everything, the panes included.
    if (showSizeGrip_ && GripUsable())
        DrawSizeGrip(r);
}

void TRzStatusBar::DrawSimpleStatusFrame(const TRect& r)
{
    if (VisualStyle() != vsClassic)
        return;
    TCanvas& c = *Canvas();
    if (simpleFrameStyle_ != fsFlat) {
        DrawFrame(c, r, simpleFrameStyle_);
        return;
    }
    c.Pen()->SetColor(AdjustColor(FlatColor(), FlatColorAdjustment()));
    auto seg = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    seg(r.Left, r.Top + 1, r.Left, r.Bottom - 1);
    seg(r.Left + 1, r.Top, r.Right - 1, r.Top);
    seg(r.Right - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    seg(r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
}

void TRzStatusBar::DrawSizeGrip(const TRect& r)
{
    TColor light = clBtnHighlight, dark = clBtnShadow;
    if (VisualStyle() == vsGradient) {
        TColor first;
        GetXPGroupBarColors(GradientColorStyle(), first, light, dark);
    }
    TCanvas& c = *Canvas();
    auto staircase = [&c](TColor color, int x, int y) {
        c.Pen()->SetColor(color);
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(color);
        static constexpr int kSquares[6][2] = {{4, 12}, {4, 8}, {4, 4}, {8, 8}, {8, 4}, {12, 4}};
        for (const auto& s : kSquares)
            c.FillRect(Rect(x - s[0], y - s[1], x - s[0] + 2, y - s[1] + 2));
    };
    staircase(light, r.Right - 1, r.Bottom);
    staircase(dark, r.Right - 2, r.Bottom - 1);
}

void TRzStatusBar::Resize()
{
    TRzCustomPanel::Resize();
    if (firstResize_) {
        widthChange_ = 0;
        previousWidth_ = Width();
        firstResize_ = false;
        return;
    }
    widthChange_ = Width() - previousWidth_;
    // A bar that had no width cannot scale its panes by it.
    if (autoScalePanes_ && ControlCount() > 0 && widthChange_ != 0 && previousWidth_ > 0) {
        DisableAlign();
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* pane = Controls(i);
            const float share = static_cast<float>(pane->Width()) / static_cast<float>(previousWidth_);
            const int grow = static_cast<int>(std::nearbyint(static_cast<float>(widthChange_) * share));
            pane->SetWidth(pane->Width() + grow);
        }
        EnableAlign();
    }
    previousWidth_ = Width();
}
