#include "controls/base/RzButton.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/base/RzCommonWindows.h"

#include "platform/classes/Keys.h"
#include "platform/graphics/DrawTextLayout.h"
#include "platform/system/ThemeServices.h"

#include <cctype>

namespace {

TColor ParentFaceColor(const TControl* control)
{
    return control->Parent() ? control->Parent()->Color() : clBtnFace;
}

// The one-pixel outline with CutSize-pixel corners left open.
void CutCornerOutline(TCanvas& c, const TRect& r, TColor ulColor, TColor lrColor, int cut)
{
    c.Pen()->SetColor(ulColor);
    c.MoveTo(r.Left, r.Bottom - 1 - cut);
    c.LineTo(r.Left, r.Top + cut - 1);
    c.MoveTo(r.Left + cut, r.Top);
    c.LineTo(r.Right - cut, r.Top);
    c.Pen()->SetColor(lrColor);
    c.MoveTo(r.Right - 1, r.Top + cut);
    c.LineTo(r.Right - 1, r.Bottom - cut);
    c.MoveTo(r.Right - 1 - cut, r.Bottom - 1);
    c.LineTo(r.Left + cut - 1, r.Bottom - 1);
    if (cut > 1) {
        // The diagonal pixel of each cut corner.
        c.SetPixel(r.Left + 1, r.Top + 1, ulColor);
        c.SetPixel(r.Right - 2, r.Top + 1, lrColor);
        c.SetPixel(r.Right - 2, r.Bottom - 2, lrColor);
        c.SetPixel(r.Left + 1, r.Bottom - 2, ulColor);
    }
}

}  // namespace

// ---- TRzCustomButton ----

TRzCustomButton::TRzCustomButton(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle({csCaptureMouse, csSetCaption, csOpaque, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 115, 17);
    SetTabStop(true);
}

bool TRzCustomButton::Themed() const { return themeAware_ && ThemeServices().ThemesEnabled(); }

void TRzCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    SetFocus();
    if (!Focused())
        return;
    pressed_ = true;
    UpdateDisplay();
    captured_ = true;
}

void TRzCustomButton::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!captured_)
        return;
    const bool inside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
    if (inside != pressed_) {
        pressed_ = inside;
        UpdateDisplay();
    }
}

void TRzCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (!captured_)
        return;
    captured_ = false;
    pressed_ = false;
    if (x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight())
        ButtonClick();
    UpdateDisplay();
}

void TRzCustomButton::PaintWindow(TCanvas* canvas)
{
    // The corners of a transparent face show the parent, painted before the face.
    if (transparent_)
        PaintTransparentBackground(*canvas);
    TCustomControl::PaintWindow(canvas);
}

void TRzCustomButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        UpdateFocus();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (HasState(csDesigning))
            break;
        mouseInside_ = m.Msg == CM_MOUSEENTER;
        TCustomControl::Dispatch(m);
        if (hotTrack_ || Themed()) {
            TRect r;
            GetHotTrackRect(r);
            InvalidateRect(r);
        }
        return;
    case CM_ENABLEDCHANGED:
        if (!Enabled() && Focused())
            if (TCustomForm* form = ParentForm())
                form->SetActiveControl(nullptr);
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    default: break;
    }
    TCustomControl::Dispatch(m);
}

void TRzCustomButton::DrawCaption(TCanvas& c, TRect rect, unsigned flags)
{
    c.Brush()->SetStyle(bsClear);
    c.SetFont(*Font());
    TRect measured = rect;
    const int h = c.DrawText(Text(), measured, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
    switch (alignmentVertical_) {
    case avTop: rect.Bottom = rect.Top + h; break;
    case avCenter:
        rect.Top = (rect.Top + rect.Bottom - h) / 2;
        rect.Bottom = rect.Top + h;
        break;
    case avBottom: rect.Top = rect.Bottom - h - 1; break;
    }
    auto copyAt = [&](int dx, int dy, TColor color) {
        c.Font()->SetColor(color);
        TRect r = OffsetRect(rect, dx, dy);
        c.DrawText(Text(), r, flags);
    };
    if (Enabled()) {
        if (textStyle_ == tsRaised || textStyle_ == tsRecessed) {
            const bool raised = textStyle_ == tsRaised;
            if (!(raised && lightTextStyle_))
                copyAt(1, 1, raised ? textShadowColor_ : textHighlightColor_);
            if (!(!raised && lightTextStyle_))
                copyAt(-1, -1, raised ? textHighlightColor_ : textShadowColor_);
        } else if (textStyle_ == tsShadow) {
            copyAt((flags & DT_RIGHT) ? 0 : textShadowDepth_, textShadowDepth_, textShadowColor_);
        }
        c.Font()->SetColor(Font()->Color());
        if (flags & DT_RIGHT)
            rect = OffsetRect(rect, -textShadowDepth_, 0);
    } else {
        c.Font()->SetColor(clGrayText);
    }
    c.DrawText(Text(), rect, flags);
    c.Brush()->SetStyle(bsSolid);
}

// ---- TRzButton ----

TRzButton::TRzButton(TComponent* owner) : TRzCustomButton(owner)
{
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
}

void TRzButton::CreateWnd()
{
    TRzCustomButton::CreateWnd();
    active_ = default_;
}

void TRzButton::SetDefault(bool value)
{
    if (default_ == value)
        return;
    default_ = value;
    // Asks again whom the focus makes the default button now.
    TCustomForm* form = ParentForm();
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(form ? form->ActiveControl() : nullptr));
}

void TRzButton::SetAllowAllUp(bool value)
{
    allowAllUp_ = value;
    TellGroup();
}

void TRzButton::SetGroupIndex(int value)
{
    groupIndex_ = value;
    TellGroup();
}

void TRzButton::SetDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;
    if (value == down_ || (down_ && !allowAllUp_))
        return;
    down_ = value;
    Invalidate();
    if (value)
        TellGroup();
}

void TRzButton::TellGroup()
{
    if (groupIndex_ == 0 || !Parent())
        return;
    TMessage m{CM_RZBUTTONPRESSED, groupIndex_, reinterpret_cast<intptr_t>(this)};
    Parent()->Broadcast(m);
}

void TRzButton::SetHotTrack(bool value)
{
    TRzCustomButton::SetHotTrack(value);
    SetTransparentFace(value);
    Invalidate();
}

void TRzButton::ButtonClick()
{
    if (InGroup())
        SetDown(!down_);
    else
        Invalidate();
    keyboardClick_ = true;
    try {
        Click();
    } catch (...) {
        keyboardClick_ = false;
        throw;
    }
    keyboardClick_ = false;
}

void TRzButton::Click()
{
    if (TCustomForm* form = ParentForm())
        form->SetModalResult(ModalResult);
    TRzCustomButton::Click();
}

void TRzButton::KeyDown(uint16_t& key, TShiftState shift)
{
    TRzCustomButton::KeyDown(key, shift);
    if (key == VK_SPACE && !shift.Contains(ssAlt)) {
        spacePressed_ = true;
        pressed_ = true;
        UpdateDisplay();
    }
}

void TRzButton::KeyUp(uint16_t& key, TShiftState shift)
{
    TRzCustomButton::KeyUp(key, shift);
    if (key == VK_SPACE) {
        pressed_ = false;
        if (spacePressed_)
            ButtonClick();
        UpdateDisplay();
    }
}

void TRzButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGKEY: {
        const TShiftState shift = KeyboardShiftState();
        const bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
        if (plain && CanFocus() &&
            ((m.WParam == VK_RETURN && active_) || (m.WParam == VK_ESCAPE && Cancel))) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    }
    case CM_DIALOGCHAR:
        if (IsAccelerator(m.WParam, Text()) && CanFocus()) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED: {
        auto* focused = reinterpret_cast<TControl*>(m.LParam);
        const bool isButton = dynamic_cast<TRzButton*>(focused) || dynamic_cast<TButton*>(focused);
        const bool active = isButton ? focused == this : default_;
        if (active != active_) {
            active_ = active;
            Invalidate();
        }
        break;
    }
    case CM_RZBUTTONPRESSED: {
        auto* sender = reinterpret_cast<TRzButton*>(m.LParam);
        if (m.WParam == groupIndex_ && sender != this) {
            if (sender->Down() && down_) {
                down_ = false;
                Invalidate();
            }
            allowAllUp_ = sender->AllowAllUp();
        }
        return;
    }
    case WM_KILLFOCUS:
        spacePressed_ = false;
        pressed_ = false;
        Invalidate();
        break;
    default: break;
    }
    TRzCustomButton::Dispatch(m);
}

void TRzButton::PaintTransparentBackground(TCanvas& canvas)
{
    // Only the corner pixels show the parent: the face is left out in four overlapping pieces.
    const int saved = canvas.Save();
    TRect r = InflateRect(ClientRect(), Enabled() ? -1 : -2, Enabled() ? -1 : -2);
    canvas.ExcludeClipRect(r);
    r = InflateRect(r, 1, -1);
    canvas.ExcludeClipRect(r);
    r = InflateRect(r, -2, 2);
    canvas.ExcludeClipRect(r);
    DrawParentImage(this, canvas, false);
    canvas.Restore(saved);
}

void TRzButton::DrawFace(TCanvas& c, const TRect& rect)
{
    TRect r = rect;
    c.Pen()->SetColor(DarkerColor(Color(), 20));
    c.MoveTo(r.Left, r.Bottom - 2);
    c.LineTo(r.Right, r.Bottom - 2);
    c.Pen()->SetColor(DarkerColor(Color(), 30));
    c.MoveTo(r.Left, r.Bottom - 1);
    c.LineTo(r.Right, r.Bottom - 1);
    r.Bottom -= 2;
    if (HighColorDisplay) {
        PaintGradient(c, r, gdHorizontalEnd, LighterColor(Color(), 30), DarkerColor(Color(), 10));
    } else {
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
}

void TRzButton::PaintHotTrack(TCanvas& c, TRect& r)
{
    if (!Enabled()) {
        r = InflateRect(r, -1, -1);
        CutCornerOutline(c, r, Color() == clBtnFace ? LighterColor(clBtnShadow, 30) : DarkerColor(Color(), 80),
                         Color() == clBtnFace ? LighterColor(clBtnShadow, 30) : DarkerColor(Color(), 80), 2);
        r = InflateRect(r, -1, -1);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
        return;
    }
    const TColor parent = ParentFaceColor(this);
    CutCornerOutline(c, r, DarkerColor(parent, 20), LighterColor(parent, 20), 2);
    r = InflateRect(r, -1, -1);
    CutCornerOutline(c, r, frameColor_, frameColor_, 1);
    r = InflateRect(r, -1, -1);
    if (down_ || pressed_) {
        c.Brush()->SetColor(DarkerColor(Color(), 10));
        c.FillRect(r);
    } else if (mouseInside_) {
        DrawFace(c, r);
        TColor c1, c2;
        if (HotTrackColorType == htctActual) {
            c2 = HotTrackColor;
            c1 = BlendColors(clWhite, HotTrackColor, 190);
        } else {
            c1 = ComplementaryColor(HotTrackColor, 180);
            c2 = DarkerColor(c1, 30);
        }
        PaintGradientFrame(c, r, gdHorizontalEnd, c1, c2);
    } else if (!InGroup() && (active_ || Focused()) && !pressed_) {
        DrawFace(c, r);
        TColor h = HighlightColor();
        if (ColorsTooClose(h, clBtnFace))
            h = DarkerColor(h, 30);
        const TColor light = LighterColor(Color(), 30);
        PaintGradientFrame(c, r, gdHorizontalEnd, BlendColors(h, light, 60), BlendColors(h, light, 160));
    } else {
        DrawFace(c, r);
    }
}

void TRzButton::PaintClassic(TCanvas& c, TRect& r)
{
    if (!InGroup() && (((active_ || Focused()) && !pressed_) || keyboardClick_)) {
        r = DrawBox(c, r, clWindowFrame);
    }
    const bool sunk = down_ || pressed_;
    if (Color() == clBtnFace) {
        if (!InGroup())
            r = DrawButtonBorderBox(c, r, pressed_);
        else
            r = DrawFrame(c, r, sunk ? fsLowered : fsButtonUp);
    } else {
        if (!InGroup())
            r = DrawColorBorderBox(c, r, Color(), pressed_);
        else if (sunk)
            r = DrawColorFrame(c, r, Color(), fsLowered);
        else
            r = DrawColorBorderBox(c, r, Color(), !pressed_);
    }
    c.Brush()->SetColor(Color());
    c.FillRect(r);
}

void TRzButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    const int inset = HotTrack() || Themed() ? -3 : -4;
    TRect focus = InflateRect(r, inset, inset);
    if (InGroup() && (down_ || pressed_))
        focus = OffsetRect(focus, 1, 1);
    if (Themed()) {
        int state = 1;
        if (!Enabled())
            state = 4;
        else if (down_ || pressed_)
            state = 3;
        else if (mouseInside_)
            state = 2;
        else if (!InGroup() && (active_ || Focused()) && !pressed_)
            state = 5;
        DrawParentImage(this, c, false);
        ThemeServices().DrawElement(c, "BUTTON", 1, state, r);
    } else if (HotTrack()) {
        PaintHotTrack(c, r);
    } else {
        PaintClassic(c, r);
    }
    if (InGroup() && down_ && showDownPattern_) {
        const TColor dots = Color() == clSilver ? clGray : clSilver;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((x & 1) == (y & 1))
                    c.SetPixel(x, y, dots);
    }
    c.SetFont(*Font());
    c.Brush()->SetColor(Color());
    DrawCaptionArea();
    if (Focused() && showFocusRect_)
        DrawDottedBox(c, focus);
}

void TRzButton::GetCaptionRect(TRect& rect)
{
    rect = InflateRect(ClientRect(), -5, -5);
    if (!HotTrack() && !Themed() && (pressed_ || (InGroup() && down_)))
        rect = OffsetRect(rect, 1, 1);
}

void TRzButton::DrawCaptionArea()
{
    unsigned flags = DT_WORDBREAK | DT_EXPANDTABS;
    const TAlignment a = alignment_;
    flags |= a == taCenter ? DT_CENTER : a == taRightJustify ? DT_RIGHT : DT_LEFT;
    TRect r;
    GetCaptionRect(r);
    DrawCaption(*Canvas(), r, flags);
}
