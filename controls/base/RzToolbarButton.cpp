#include "controls/base/RzToolbarButton.h"

#include "controls/base/RzCommonServices.h"

TRzToolbarButton::TRzToolbarButton(TComponent* owner) : TSpeedButton(owner)
{
    SetFlat(true);
    hotGlyph_.OnChange = [this](TObject* s) { HotGlyphChanged(s); };
}

void TRzToolbarButton::SetHotGlyph(const TBitmap& value)
{
    hotGlyph_.Assign(value);
    useHotGlyph_ = true;
}

void TRzToolbarButton::HotGlyphChanged(TObject*)
{
    if (hotGlyph_.Height() != 0 && hotGlyph_.Width() % hotGlyph_.Height() == 0) {
        const int cells = hotGlyph_.Width() / hotGlyph_.Height();
        hotNumGlyphs_ = cells > 4 ? 1 : cells;
    }
    Invalidate();
}

void TRzToolbarButton::SetHotNumGlyphs(int value)
{
    hotNumGlyphs_ = value >= 1 && value <= 4 ? value : 1;
    Invalidate();
}

void TRzToolbarButton::SetShowCaption(bool value)
{
    if (showCaption_ == value)
        return;
    if (value) {
        showCaption_ = true;
        TSpeedButton::SetText(savedCaption_);
    } else {
        savedCaption_ = Text();
        TSpeedButton::SetText("");
        showCaption_ = false;
    }
}

void TRzToolbarButton::SetText(const AnsiString& text)
{
    if (showCaption_)
        TSpeedButton::SetText(text);
    else
        savedCaption_ = text;
}

void TRzToolbarButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TSpeedButton::MouseDown(button, shift, x, y);
    if (useHotGlyph_)
        hotGlyphShown_ = true;
}

void TRzToolbarButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        if (HasState(csDesigning))
            return;
        mouseInside_ = true;
        TSpeedButton::Dispatch(m);
        if (useHotGlyph_ && Enabled()) {
            if (!hotGlyphShown_) {
                savedGlyph_.Assign(*Glyph());
                savedNumGlyphs_ = NumGlyphs();
                SetGlyph(hotGlyph_);
                SetNumGlyphs(hotNumGlyphs_);
                hotGlyphShown_ = true;
            } else {
                // The glyph is still the hot one from the press that went before.
                hotGlyphShown_ = false;
            }
            Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        TSpeedButton::Dispatch(m);
        mouseInside_ = false;
        if (useHotGlyph_ && Enabled()) {
            if (savedNumGlyphs_ != 0) {
                SetGlyph(savedGlyph_);
                SetNumGlyphs(savedNumGlyphs_);
            }
            hotGlyphShown_ = false;
            Invalidate();
        }
        return;
    case CM_DIALOGCHAR:
        if (IsAccelerator(m.WParam, Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
            if (GroupIndex() != 0) {
                SetDown(!Down());
                Invalidate();
            }
            Click();
            m.Result = 1;
            return;
        }
        TSpeedButton::Dispatch(m);
        return;
    default: TSpeedButton::Dispatch(m);
    }
}
