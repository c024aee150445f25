#include "controls/base/RzRadChk.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonServices.h"

#include "platform/classes/Keys.h"
#include "platform/graphics/DrawTextLayout.h"

#include <algorithm>

// ---- TRzCheckedActionLink ----

TRzCheckedActionLink::TRzCheckedActionLink(TRzCustomGlyphButton* client) : TControlActionLink(client), button_(client) {}

bool TRzCheckedActionLink::IsCheckedLinked() const
{
    return TControlActionLink::IsCheckedLinked() && button_->Checked() == CustomAction()->Checked();
}

void TRzCheckedActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        button_->SetCheckedQuietly(value);
}

// ---- TRzCustomGlyphButton ----

std::unique_ptr<TControlActionLink> TRzCustomGlyphButton::CreateActionLink()
{
    return std::make_unique<TRzCheckedActionLink>(this);
}

void TRzCustomGlyphButton::SetCheckedQuietly(bool value)
{
    const bool was = clicksDisabled_;
    clicksDisabled_ = true;
    SetChecked(value);
    clicksDisabled_ = was;
}

void TRzCustomGlyphButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TRzCustomButton::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && !(checkDefaults && Checked()))
        SetCheckedQuietly(action->Checked());
}

TRzCustomGlyphButton::TRzCustomGlyphButton(TComponent* owner, int numGlyphs)
    : TRzCustomButton(owner), numGlyphs_(numGlyphs)
{
    SetAlignmentVertical(avTop);
}

void TRzCustomGlyphButton::SetTransparent(bool value)
{
    transparent_ = value;
    SetTransparentFace(value);
}

void TRzCustomGlyphButton::SetCustomGlyphs(const TBitmap& value)
{
    customGlyphs_.Assign(value);
    SetUseCustomGlyphs(!customGlyphs_.Empty());
    Invalidate();
}

void TRzCustomGlyphButton::SetUseCustomGlyphs(bool value)
{
    useCustomGlyphs_ = value && !customGlyphs_.Empty();
    glyphWidth_ = useCustomGlyphs_ ? customGlyphs_.Width() / numGlyphs_ : 13;
    glyphHeight_ = useCustomGlyphs_ ? customGlyphs_.Height() : 13;
    Invalidate();
}

TRect TRzCustomGlyphButton::GlyphRect() const
{
    const int x = alignment_ == taRightJustify ? 0 : Width() - glyphWidth_;
    int y = 2;
    if (AlignmentVertical() == avCenter)
        y = (Height() - glyphHeight_) / 2;
    else if (AlignmentVertical() == avBottom)
        y = Height() - glyphHeight_ - 2;
    return Rect(x, y, x + glyphWidth_, y + glyphHeight_);
}

TRzGlyphDrawState TRzCustomGlyphButton::DrawState() const
{
    if (!Enabled())
        return gdsDisabled;
    if (pressed_)
        return gdsPressed;
    if (mouseInside_ && HotTrack())
        return gdsHot;
    return gdsNormal;
}

TRzGlyphColors TRzCustomGlyphButton::GlyphColors() const
{
    TRzGlyphColors c = colors_;
    c.HighlightColor = HighlightColor();
    if (HotTrackColorType == htctActual) {
        c.HotColorDark = HotTrackColor;
        c.HotColorLight = BlendColors(clWhite, HotTrackColor, 190);
    } else {
        c.HotColorLight = ComplementaryColor(HotTrackColor, 180);
        c.HotColorDark = DarkerColor(c.HotColorLight, 30);
    }
    return c;
}

void TRzCustomGlyphButton::ExtractGlyph(int index, TBitmap& dest) const
{
    dest.SetSize(glyphWidth_, glyphHeight_);
    dest.Canvas()->CopyRect(Rect(0, 0, glyphWidth_, glyphHeight_), *const_cast<TBitmap&>(customGlyphs_).Canvas(),
                            Rect(index * glyphWidth_, 0, (index + 1) * glyphWidth_, glyphHeight_));
}

void TRzCustomGlyphButton::DrawGlyphOn(TCanvas& canvas)
{
    TBitmap glyph(glyphWidth_, glyphHeight_);
    DrawGlyph(glyph);
    const TRect src = Rect(0, 0, glyphWidth_, glyphHeight_);
    TBitmap composed(glyphWidth_, glyphHeight_);
    TCanvas& c = *composed.Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(src);
    c.BrushCopy(src, glyph, src, transparentColor_);
    if (useCustomGlyphs_) {
        TBitmap masked(composed);
        c.Brush()->SetColor(clWindow);
        c.BrushCopy(src, masked, src, winMaskColor_);
    }
    const TRect r = GlyphRect();
    canvas.Draw(r.Left, r.Top, composed);
}

void TRzCustomGlyphButton::Paint()
{
    if (HasState(csDestroying))
        return;
    TBitmap bmp(Width(), Height());
    TCanvas& c = *bmp.Canvas();
    c.SetFont(*Font());
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    DrawGlyphOn(c);
    TRect text = InflateRect(ClientRect(), -1, -1);
    if (alignment_ == taRightJustify)
        text.Left += glyphWidth_ + 4;
    else
        text.Right -= glyphWidth_ + 4;
    DrawCaption(c, text, DT_EXPANDTABS | DT_WORDBREAK);
    if (Focused() && !Text().empty()) {
        TRect focus = InflateRect(text, 1, 1);
        AnsiString trimmed = Text();
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        const int w = std::min(c.TextWidth(StripAccelerators(trimmed)) + 3, focus.Right - focus.Left);
        focus.Right = focus.Left + w;
        const int h = c.DrawText(Text(), text, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        focus.Bottom = std::min(focus.Bottom, focus.Top + h + 2);
        DrawDottedBox(c, focus);
    }
    Canvas()->Draw(0, 0, bmp);
}

void TRzCustomGlyphButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    mousePressing_ = true;
    TRzCustomButton::MouseDown(button, shift, x, y);
}

void TRzCustomGlyphButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TRzCustomButton::MouseUp(button, shift, x, y);
    mousePressing_ = false;
}

void TRzCustomGlyphButton::KeyDown(uint16_t& key, TShiftState shift)
{
    TRzCustomButton::KeyDown(key, shift);
    if (ReadOnly())
        return;
    if (key == VK_ESCAPE && spaceDown_) {
        spaceDown_ = pressed_ = false;
        Invalidate();
    } else if (key == VK_SPACE && !shift.Contains(ssAlt)) {
        spaceDown_ = pressed_ = true;
        Invalidate();
    }
}

void TRzCustomGlyphButton::KeyUp(uint16_t& key, TShiftState shift)
{
    TRzCustomButton::KeyUp(key, shift);
    if (ReadOnly() || key != VK_SPACE)
        return;
    pressed_ = false;
    if (spaceDown_) {
        spaceDown_ = false;
        ButtonClick();
    }
    Invalidate();
}

void TRzCustomGlyphButton::KeyPress(char& key)
{
    TRzCustomButton::KeyPress(key);
    if (TabOnEnter && key == '\r') {
        key = 0;
        PostMessage(this, WM_KEYDOWN, VK_TAB);
    }
}

void TRzCustomGlyphButton::DoExit()
{
    TRzCustomButton::DoExit();
    spaceDown_ = pressed_ = false;
    Invalidate();
}

void TRzCustomGlyphButton::Dispatch(TMessage& m)
{
    TRzCustomButton::Dispatch(m);
    if (m.Msg == WM_SIZE || m.Msg == CM_PARENTCOLORCHANGED)
        Invalidate();
}

// ---- TRzRadioButton ----

TRzRadioButton::TRzRadioButton(TComponent* owner) : TRzCustomGlyphButton(owner, 6) { SetTabStop(false); }

void TRzRadioButton::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    SetTabStop(value);
    Invalidate();
    if (!value)
        return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRzRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
    if (!clicksDisabled_)
        Click();
}

void TRzRadioButton::SetReadOnly(bool value)
{
    if (ReadOnly() == value)
        return;
    TRzCustomGlyphButton::SetReadOnly(value);
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRzRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetReadOnly(value);
}

void TRzRadioButton::ButtonClick()
{
    if (!checked_ && !ReadOnly())
        SetChecked(true);
}

void TRzRadioButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR:
        if (IsAccelerator(m.WParam, Text()) && CanFocus()) {
            SetFocus();
            m.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
        TRzCustomGlyphButton::Dispatch(m);
        // Tabbing onto a radio button checks it; a click checks it through the press instead.
        if (!mousePressing_ && !ReadOnly())
            SetChecked(true);
        return;
    default: break;
    }
    TRzCustomGlyphButton::Dispatch(m);
}

void TRzRadioButton::DrawGlyph(TBitmap& bitmap)
{
    if (UseCustomGlyphs()) {
        const int state = DrawState();
        const int index = (checked_ ? 1 : 0) + (state == gdsPressed ? 2 : state == gdsDisabled ? 4 : 0);
        ExtractGlyph(index, bitmap);
        return;
    }
    DrawRadioButtonGlyph(*bitmap.Canvas(), Rect(0, 0, GlyphWidth(), GlyphHeight()), checked_, DrawState(), Focused(),
                         GlyphColors(), Color(), Transparent(), TransparentColor());
}

// ---- TRzCustomCheckBox ----

TRzCustomCheckBox::TRzCustomCheckBox(TComponent* owner) : TRzCustomGlyphButton(owner, 9) {}

void TRzCustomCheckBox::SetState(TCheckBoxState value)
{
    if (state_ == value)
        return;
    state_ = value;
    Invalidate();
    if (!clicksDisabled_)
        Click();
}

void TRzCustomCheckBox::Toggle()
{
    if (ReadOnly())
        return;
    switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TRzCustomCheckBox::Dispatch(TMessage& m)
{
    if (m.Msg == CM_DIALOGCHAR && IsAccelerator(m.WParam, Text()) && CanFocus()) {
        SetFocus();
        if (Focused())
            Toggle();
        m.Result = 1;
        return;
    }
    TRzCustomGlyphButton::Dispatch(m);
}

void TRzCustomCheckBox::DrawGlyph(TBitmap& bitmap)
{
    if (UseCustomGlyphs()) {
        const int state = DrawState();
        const int index = state_ + (state == gdsPressed ? 3 : state == gdsDisabled ? 6 : 0);
        ExtractGlyph(index, bitmap);
        return;
    }
    DrawCheckBoxGlyph(*bitmap.Canvas(), Rect(0, 0, GlyphWidth(), GlyphHeight()), state_, DrawState(), Focused(),
                      GlyphColors());
}
