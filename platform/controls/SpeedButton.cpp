#include "platform/controls/Buttons.h"

#include <algorithm>

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner)
{
    // The button clicks itself on a release inside, after its group has been told.
    controlStyle_ = {csCaptureMouse, csDoubleClicks};
    TGraphicControl::SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
    glyph_.OnChange = [this](TObject* s) { GlyphChanged(s); };
}

void TSpeedButton::SetAllowAllUp(bool value)
{
    allowAllUp_ = value;
    TellGroup();
}

void TSpeedButton::SetGroupIndex(int value)
{
    groupIndex_ = value;
    TellGroup();
}

void TSpeedButton::SetDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;
    if (value == down_ || (down_ && !allowAllUp_))
        return;
    down_ = value;
    state_ = value ? bsExclusive : bsUp;
    Invalidate();
    if (value)
        TellGroup();
}

void TSpeedButton::TellGroup()
{
    if (groupIndex_ == 0 || !Parent())
        return;
    TMessage m{CM_BUTTONPRESSED, groupIndex_, reinterpret_cast<intptr_t>(static_cast<TControl*>(this)), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::SetFlat(bool value)
{
    flat_ = value;
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& value) { glyph_.Assign(value); }

void TSpeedButton::GlyphChanged(TObject*)
{
    // A strip of equal square cells names its cell count itself.
    if (glyph_.Height() > 0 && glyph_.Width() % glyph_.Height() == 0) {
        const int cells = glyph_.Width() / glyph_.Height();
        numGlyphs_ = cells >= 1 && cells <= 4 ? cells : 1;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    numGlyphs_ = value >= 1 && value <= 4 ? value : 1;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value)
{
    layout_ = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value)
{
    margin_ = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value)
{
    spacing_ = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value)
{
    transparent_ = value;
    Invalidate();
}

void TSpeedButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: {
        // Tool buttons of other kinds share the message; only speed buttons answer.
        auto* sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(m.LParam));
        if (sender && sender != this && m.WParam == groupIndex_) {
            if (sender->down_ && down_) {
                down_ = false;
                state_ = bsUp;
                Invalidate();
            }
            allowAllUp_ = sender->allowAllUp_;
        }
        return;
    }
    case CM_MOUSEENTER:
        TGraphicControl::Dispatch(m);
        if (!HasState(csDesigning)) {
            mouseInControl_ = true;
            if (flat_ && Enabled())
                Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::Dispatch(m);
        mouseInControl_ = false;
        if (flat_ && Enabled())
            Invalidate();
        return;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        TGraphicControl::Dispatch(m);
        Invalidate();
        return;
    default: TGraphicControl::Dispatch(m);
    }
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_)
        return;
    const TButtonState state = down_ ? bsExclusive : InClient(x, y) ? bsDown : bsUp;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_)
        return;
    dragging_ = false;
    const bool inside = InClient(x, y);
    if (groupIndex_ == 0) {
        state_ = bsUp;
    } else if (inside) {
        SetDown(!down_);
        if (down_)
            state_ = bsExclusive;
    } else {
        state_ = down_ ? bsExclusive : bsUp;
    }
    Invalidate();
    if (inside)
        Click();
}

int TSpeedButton::GlyphCell() const
{
    const int wanted = state_ == bsDisabled ? 1 : state_ == bsDown ? 2 : state_ == bsExclusive ? 3 : 0;
    // A missing down cell shows the up one; a missing held-down cell the down one.
    if (wanted == 3 && numGlyphs_ < 4)
        return numGlyphs_ >= 3 ? 2 : 0;
    return wanted < numGlyphs_ ? wanted : 0;
}

void TSpeedButton::CalcLayout(TRect& glyphRect, TRect& textRect)
{
    const int gw = glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_;
    const int gh = glyph_.Empty() ? 0 : glyph_.Height();
    const AnsiString caption = Caption();
    const TSize text = caption.empty() ? TSize{0, 0} : Canvas()->TextExtent(caption);
    const int gap = gw > 0 && text.cx > 0 ? spacing_ : 0;
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    const int extent = vertical ? Height() : Width();
    const int total = vertical ? gh + gap + text.cy : gw + gap + text.cx;
    const int start = margin_ < 0 ? (extent - total) / 2 : margin_;
    // Glyph first (left, top) or caption first (right, bottom) along the layout's axis.
    const bool glyphFirst = layout_ == blGlyphLeft || layout_ == blGlyphTop;
    int glyphPos, textPos;
    if (margin_ >= 0 && !glyphFirst) {
        glyphPos = extent - margin_ - (vertical ? gh : gw);
        textPos = glyphPos - gap - (vertical ? text.cy : text.cx);
    } else if (glyphFirst) {
        glyphPos = start;
        textPos = start + (vertical ? gh : gw) + gap;
    } else {
        textPos = start;
        glyphPos = start + (vertical ? text.cy : text.cx) + gap;
    }
    if (vertical) {
        glyphRect = Bounds((Width() - gw) / 2, glyphPos, gw, gh);
        textRect = Bounds((Width() - text.cx) / 2, textPos, text.cx, text.cy);
    } else {
        glyphRect = Bounds(glyphPos, (Height() - gh) / 2, gw, gh);
        textRect = Bounds(textPos, (Height() - text.cy) / 2, text.cx, text.cy);
    }
}

void TSpeedButton::Paint()
{
    if (!Enabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    }
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    if (!flat_ || !transparent_) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    if (!flat_ || pressed || (mouseInControl_ && state_ != bsDisabled)) {
        // A one-pixel bevel: raised when up, sunken when pressed.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(pressed ? clBtnShadow : clBtnHighlight);
        c->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
        c->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
        c->Brush()->SetColor(pressed ? clBtnHighlight : clBtnShadow);
        c->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        c->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
    }
    c->SetFont(*Font());
    TRect glyphRect, textRect;
    CalcLayout(glyphRect, textRect);
    if (pressed) {
        glyphRect = OffsetRect(glyphRect, 1, 1);
        textRect = OffsetRect(textRect, 1, 1);
    }
    if (!glyph_.Empty()) {
        const int w = glyph_.Width() / numGlyphs_, cell = GlyphCell();
        TBitmap part(w, glyph_.Height());
        part.Canvas()->CopyRect(Rect(0, 0, w, glyph_.Height()), *glyph_.Canvas(),
                                Rect(cell * w, 0, (cell + 1) * w, glyph_.Height()));
        // The bottom-left pixel of the cell is its background.
        part.SetTransparent(true);
        c->Draw(glyphRect.Left, glyphRect.Top, part);
    }
    const AnsiString caption = Caption();
    if (!caption.empty()) {
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(state_ == bsDisabled ? clBtnShadow : Font()->Color());
        c->TextOut(textRect.Left, textRect.Top, caption);
    }
}
