// The older kind of toolbar button: a speed button that shows a second, "hot" glyph while the
// mouse is over it and whose caption can be hidden (and is kept to be shown again).
#pragma once

#include "platform/controls/ActnList.h"
#include "platform/controls/Buttons.h"

class TRzToolbarButton;

// An action's Checked drives Down while the two agree; its caption is not followed while the
// button ignores action captions.
class TRzToolbarButtonActionLink : public TControlActionLink {
public:
    explicit TRzToolbarButtonActionLink(TRzToolbarButton* client);
    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    void SetChecked(bool value) override;

private:
    TRzToolbarButton* button_;
};

class TRzToolbarButton : public TSpeedButton {
public:
    explicit TRzToolbarButton(TComponent* owner);

    TBitmap* HotGlyph() { return &hotGlyph_; }
    // Assigns and turns UseHotGlyph on.
    void SetHotGlyph(const TBitmap& value);
    int HotNumGlyphs() const { return hotNumGlyphs_; }
    void SetHotNumGlyphs(int value);
    bool UseHotGlyph() const { return useHotGlyph_; }
    void SetUseHotGlyph(bool value) { useHotGlyph_ = value; }
    // Actions may drive the glyph and Down but not the caption.
    bool IgnoreActionCaption = false;
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    // While the caption is hidden a caption set is kept for when it shows again.
    void SetText(const AnsiString& text) override;
    // The caption kept while hidden (the form file's "SaveCaption").
    const AnsiString& SavedCaption() const { return savedCaption_; }
    void SetSavedCaption(const AnsiString& value) { savedCaption_ = value; }

    bool HotGlyphShown() const { return hotGlyphShown_; }
    bool MouseInside() const { return mouseInside_; }
    void Dispatch(TMessage& message) override;
    // The caption, shown or kept while hidden.
    AnsiString ButtonCaption() const { return showCaption_ ? Text() : savedCaption_; }
    // Besides the platform's values: the glyph becomes the action's image of its list's
    // images, and Down follows Checked.
    void ActionChange(TObject* sender, bool checkDefaults) override;

protected:
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void HotGlyphChanged(TObject* sender);

    bool hotGlyphShown_ = false;
    TBitmap hotGlyph_;
    int hotNumGlyphs_ = 1;
    bool useHotGlyph_ = false;
    TBitmap savedGlyph_;
    int savedNumGlyphs_ = 0;
    AnsiString savedCaption_;
    bool showCaption_ = true;
    bool mouseInside_ = false;
};
