#include "controls/base/RzRadGrp.h"

#include "controls/base/RzCommonGlyphs.h"

#include <algorithm>

TRzGroupButton::TRzGroupButton(TRzCustomRadioGroup* group) : TRzRadioButton(group)
{
    SetVisible(false);
    SetEnabled(group->Enabled());
    SetParent(group);
    OnClick = [group](TObject* sender) { group->ButtonClicked(sender); };
}

TRzCustomRadioGroup::TRzCustomRadioGroup(TComponent* owner) : TRzCustomGroupBox(owner)
{
    items_.OnChange = [this](TObject*) { ItemsChanged(); };
    itemFont_.OnChange = [this](TObject*) {
        if (!followingFont_)
            itemFontChanged_ = true;
        ArrangeButtons();
    };
}

TRzCustomRadioGroup::~TRzCustomRadioGroup()
{
    items_.OnChange = {};
    itemFont_.OnChange = {};
    SetButtonCount(0);
}

void TRzCustomRadioGroup::SetColumns(int value) { Set(columns_, std::clamp(value, 1, 16)); }

void TRzCustomRadioGroup::SetItemIndex(int value)
{
    if (HasState(csLoading)) {
        itemIndex_ = value;
        return;
    }
    value = std::clamp(value, -1, ButtonCount() - 1);
    if (value == itemIndex_)
        return;
    if (itemIndex_ >= 0)
        buttons_[itemIndex_]->SetChecked(false);
    itemIndex_ = value;
    if (itemIndex_ >= 0)
        buttons_[itemIndex_]->SetChecked(true);
}

void TRzCustomRadioGroup::Loaded()
{
    TRzCustomGroupBox::Loaded();
    // A form may name an item the group no longer has.
    itemIndex_ = std::clamp(itemIndex_, -1, items_.Count() - 1);
    UpdateButtons();
}

void TRzCustomRadioGroup::ItemsChanged()
{
    if (HasState(csLoading))
        return;
    if (itemIndex_ >= items_.Count())
        itemIndex_ = items_.Count() - 1;
    UpdateButtons();
}

void TRzCustomRadioGroup::SetButtonCount(int count)
{
    while (ButtonCount() < count)
        buttons_.push_back(new TRzGroupButton(this));
    while (ButtonCount() > count) {
        delete buttons_.back();
        buttons_.pop_back();
    }
}

void TRzCustomRadioGroup::UpdateButtons()
{
    SetButtonCount(items_.Count());
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[i]->SetText(items_.Get(i));
    updatingButtons_ = true;
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[i]->SetChecked(i == itemIndex_);
    updatingButtons_ = false;
    ArrangeButtons();
    Invalidate();
}

bool TRzCustomRadioGroup::CanChange(int newIndex)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, newIndex, allow);
    return allow;
}

void TRzCustomRadioGroup::ButtonClicked(TObject* sender)
{
    if (updatingButtons_)
        return;
    const auto it = std::find(buttons_.begin(), buttons_.end(), sender);
    if (it == buttons_.end())
        return;
    const int index = static_cast<int>(it - buttons_.begin());
    if (CanChange(index)) {
        itemIndex_ = index;
        Click();
        return;
    }
    // Refused: the previous item stays checked.
    updatingButtons_ = true;
    (*it)->SetChecked(false);
    if (itemIndex_ >= 0) {
        buttons_[itemIndex_]->SetChecked(true);
        if (Focused() || (*it)->Focused())
            buttons_[itemIndex_]->SetFocus();
    }
    updatingButtons_ = false;
}

void TRzCustomRadioGroup::ArrangeButtons()
{
    if (buttons_.empty() || HasState(csLoading))
        return;
    const int count = ButtonCount();
    const int rows = (count + columns_ - 1) / columns_;
    std::vector<int> widths(columns_, 0);
    const int evenWidth = (Width() - startXPos_ - 2 * BorderWidth() - 10) / columns_;
    if (!spaceEvenly_) {
        TBitmap measure(1, 1);
        measure.Canvas()->SetFont(itemFont_);
        for (int i = 0; i < count; ++i) {
            const int w = measure.Canvas()->TextWidth(StripAccelerators(items_.Get(i))) + buttons_[i]->GlyphWidth() + 4 + 8;
            widths[i / rows] = std::max(widths[i / rows], w);
        }
    }
    TRect client = ClientRect();
    AdjustClientRect(client);
    const int top = client.Top + startYPos_;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows, row = i % rows;
        int left = column * evenWidth;
        if (!spaceEvenly_) {
            left = 0;
            for (int k = 0; k < column; ++k)
                left += widths[k];
        }
        TRzGroupButton* b = buttons_[i];
        b->SetBounds(left + startXPos_, top + row * (itemHeight_ + verticalSpacing_),
                     spaceEvenly_ ? evenWidth : widths[column] - 4, itemHeight_);
        b->SetFont(itemFont_);
        b->SetTextStyle(textStyle_);
        b->SetFrameColor(itemFrameColor_);
        b->SetHotTrack(itemHotTrack_);
        b->SetHighlightColor(itemHighlightColor_);
        b->HotTrackColor = itemHotTrackColor_;
        b->HotTrackColorType = itemHotTrackColorType_;
        b->SetVisible(true);
    }
}

void TRzCustomRadioGroup::Dispatch(TMessage& m)
{
    TRzCustomGroupBox::Dispatch(m);
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        for (TRzGroupButton* b : buttons_)
            b->SetEnabled(Enabled());
        break;
    case CM_FONTCHANGED:
        if (!itemFontChanged_) {
            followingFont_ = true;
            itemFont_.Assign(*Font());
            followingFont_ = false;
        }
        ArrangeButtons();
        break;
    case WM_SIZE: ArrangeButtons(); break;
    default: break;
    }
}
