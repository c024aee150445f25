// A group box that holds one radio button per line of Items, laid out in columns, with
// exactly one checked (ItemIndex) and the item look passed on to every button.
#pragma once

#include "controls/base/RzPanel.h"
#include "controls/base/RzRadChk.h"

#include "platform/text/Strings.h"

#include <functional>
#include <vector>

class TRzCustomRadioGroup;

class TRzGroupButton : public TRzRadioButton {
public:
    explicit TRzGroupButton(TRzCustomRadioGroup* group);
};

class TRzCustomRadioGroup : public TRzCustomGroupBox {
public:
    explicit TRzCustomRadioGroup(TComponent* owner);
    ~TRzCustomRadioGroup() override;

    TStringList& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Clamped to -1 .. the last item; the newly checked button's click fires OnChanging and Click.
    void SetItemIndex(int value);
    int Columns() const { return columns_; }
    void SetColumns(int value);
    bool SpaceEvenly() const { return spaceEvenly_; }
    void SetSpaceEvenly(bool value) { Set(spaceEvenly_, value); }
    int StartXPos() const { return startXPos_; }
    void SetStartXPos(int value) { Set(startXPos_, value); }
    int StartYPos() const { return startYPos_; }
    void SetStartYPos(int value) { Set(startYPos_, value); }
    int VerticalSpacing() const { return verticalSpacing_; }
    void SetVerticalSpacing(int value) { Set(verticalSpacing_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { Set(itemHeight_, value); }
    TColor ItemFrameColor() const { return itemFrameColor_; }
    void SetItemFrameColor(TColor value) { Set(itemFrameColor_, value); }
    bool ItemHotTrack() const { return itemHotTrack_; }
    void SetItemHotTrack(bool value) { Set(itemHotTrack_, value); }
    TColor ItemHotTrackColor() const { return itemHotTrackColor_; }
    void SetItemHotTrackColor(TColor value) { Set(itemHotTrackColor_, value); }
    TRzHotTrackColorType ItemHotTrackColorType() const { return itemHotTrackColorType_; }
    void SetItemHotTrackColorType(TRzHotTrackColorType value) { Set(itemHotTrackColorType_, value); }
    TColor ItemHighlightColor() const { return itemHighlightColor_; }
    void SetItemHighlightColor(TColor value) { Set(itemHighlightColor_, value); }
    TTextStyle TextStyle() const { return textStyle_; }
    void SetTextStyle(TTextStyle value) { Set(textStyle_, value); }
    // The buttons' font. It follows Font until it is changed on its own; from then on the two
    // are independent.
    TFont* ItemFont() { return &itemFont_; }
    void SetItemFont(const TFont& value) { itemFont_.Assign(value); }
    bool ItemFontChanged() const { return itemFontChanged_; }
    bool TabOnEnter = false;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TRzGroupButton* Buttons(int index) const { return buttons_[index]; }
    // May refuse a change of the checked item.
    std::function<void(TObject* sender, int newIndex, bool& allowChange)> OnChanging;

    void Loaded() override;
    void Dispatch(TMessage& message) override;

protected:
    virtual bool CanChange(int newIndex);
    void UpdateButtons();
    void ArrangeButtons();

private:
    friend class TRzGroupButton;
    template <class V>
    void Set(V& field, V value)
    {
        if (field != value) {
            field = value;
            ArrangeButtons();
        }
    }
    void SetButtonCount(int count);
    void ItemsChanged();
    void ButtonClicked(TObject* sender);

    std::vector<TRzGroupButton*> buttons_;
    TStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updatingButtons_ = false;
    bool spaceEvenly_ = false;
    int startXPos_ = 8;
    int startYPos_ = 2;
    int verticalSpacing_ = 3;
    int itemHeight_ = 17;
    TColor itemFrameColor_ = clBtnShadow;
    bool itemHotTrack_ = false;
    TColor itemHotTrackColor_ = static_cast<TColor>(0x149BF0);
    TRzHotTrackColorType itemHotTrackColorType_ = htctActual;
    TColor itemHighlightColor_ = clHighlight;
    TTextStyle textStyle_ = tsNormal;
    TFont itemFont_;
    bool itemFontChanged_ = false;
    bool followingFont_ = false;
};

class TRzRadioGroup : public TRzCustomRadioGroup {
public:
    using TRzCustomRadioGroup::TRzCustomRadioGroup;
};
