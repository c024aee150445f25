#include "controls/base/RzToolbarButton.h"

#include "controls/base/RzCommonServices.h"

#include "platform/graphics/ImageList.h"

TRzToolbarButtonActionLink::TRzToolbarButtonActionLink(TRzToolbarButton* client)
    : TControlActionLink(client), button_(client)
{
}

bool TRzToolbarButtonActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && !button_->IgnoreActionCaption &&
           button_->ButtonCaption() == CustomAction()->Caption();
}

bool TRzToolbarButtonActionLink::IsCheckedLinked() const
{
    return TControlActionLink::IsCheckedLinked() && button_->Down() == CustomAction()->Checked();
}

void TRzToolbarButtonActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        button_->SetDown(value);
}

std::unique_ptr<TControlActionLink> TRzToolbarButton::CreateActionLink()
{
    return std::make_unique<TRzToolbarButtonActionLink>(this);
}

void TRzToolbarButton::ActionChange(TObject* sender, bool checkDefaults)
{
    const AnsiString kept = ButtonCaption();
    TSpeedButton::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    const TCustomActionList* list = action->ActionList();
    if (const TCustomImageList* images = list ? list->Images() : nullptr;
        images && action->ImageIndex() >= 0 && action->ImageIndex() < images->Count()) {
        // One image on fuchsia, the colour the glyph leaves transparent.
        TBitmap glyph(images->Width(), images->Height());
        glyph.Canvas()->Brush()->SetColor(clFuchsia);
        glyph.Canvas()->FillRect(Rect(0, 0, images->Width(), images->Height()));
        images->Draw(glyph.Canvas(), 0, 0, action->ImageIndex());
        SetGlyph(glyph);
        SetNumGlyphs(1);
    }
    if (IgnoreActionCaption)
        SetText(kept);
    if (!checkDefaults || !Down())
        SetDown(action->Checked());
}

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
