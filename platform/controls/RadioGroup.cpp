#include "platform/controls/RadioGroup.h"

#include "platform/graphics/QtBridge.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner), items_([this] { UpdateButtons(); })
{
    paintsItself_ = true;
    SetTabStop(true);
    SetBounds(0, 0, 185, 105);
}

QWidget* TRadioGroup::CreateWidget() { return new QGroupBox; }

QGroupBox* TRadioGroup::Box() const { return static_cast<QGroupBox*>(const_cast<TRadioGroup*>(this)->Handle()); }

void TRadioGroup::CreateWnd()
{
    TWinControl::CreateWnd();
    Box()->setTitle(ToQString(Text()));
    UpdateButtons();
}

QRadioButton* TRadioGroup::Buttons(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void TRadioGroup::UpdateButtons()
{
    if (!HandleAllocated())
        return;
    QGroupBox* box = Box();
    syncing_ = true;
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    // One group for the box's buttons, so they exclude each other and none need be chosen.
    auto* group = box->findChild<QButtonGroup*>();
    if (!group)
        group = new QButtonGroup(box);
    for (int i = 0; i < items_.Count(); ++i) {
        auto* b = new QRadioButton(ToQString(items_.At(i)), box);
        b->setFocusPolicy(Qt::StrongFocus);
        group->addButton(b, i);
        QObject::connect(b, &QRadioButton::toggled, box, [this, i](bool on) {
            if (on && !syncing_) {
                itemIndex_ = i;
                Click();
            }
        });
        buttons_.push_back(b);
    }
    if (itemIndex_ >= items_.Count())
        itemIndex_ = -1;
    if (QRadioButton* b = Buttons(itemIndex_))
        b->setChecked(true);
    syncing_ = false;
    ArrangeButtons();
    for (QRadioButton* b : buttons_)
        b->show();
}

void TRadioGroup::ArrangeButtons()
{
    if (buttons_.empty())
        return;
    const QRect area = Box()->contentsRect().adjusted(8, 0, -4, -4);
    const int count = static_cast<int>(buttons_.size());
    const int rows = (count + columns_ - 1) / columns_;
    const int width = area.width() / columns_;
    const int height = std::max(1, area.height() / rows);
    for (int i = 0; i < count; ++i) {
        const int col = i / rows, row = i % rows;
        buttons_[static_cast<size_t>(i)]->setGeometry(area.left() + col * width, area.top() + row * height, width, height);
    }
}

void TRadioGroup::SetItemIndex(int index)
{
    if (HasState(csLoading)) {
        itemIndex_ = index;
        return;
    }
    if (index < -1 || index >= items_.Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    if (!HandleAllocated())
        return;
    syncing_ = true;
    if (QRadioButton* b = Buttons(index)) {
        b->setChecked(true);
    } else if (!buttons_.empty()) {
        // No item chosen: the group lets go of its checked button.
        QButtonGroup* group = Box()->findChild<QButtonGroup*>();
        group->setExclusive(false);
        for (QRadioButton* button : buttons_)
            button->setChecked(false);
        group->setExclusive(true);
    }
    syncing_ = false;
    if (!HasState(csLoading))
        Click();
}

void TRadioGroup::Loaded()
{
    TWinControl::Loaded();
    if (itemIndex_ < -1 || itemIndex_ >= items_.Count())
        itemIndex_ = -1;
    UpdateButtons();
}

void TRadioGroup::SetColumns(int value)
{
    columns_ = std::clamp(value, 1, 16);
    if (HandleAllocated())
        ArrangeButtons();
}

void TRadioGroup::Resize()
{
    if (HandleAllocated())
        ArrangeButtons();
    TWinControl::Resize();
}

void TRadioGroup::Dispatch(TMessage& m)
{
    if (m.Msg == CM_TEXTCHANGED && HandleAllocated()) {
        Box()->setTitle(ToQString(Text()));
        return;
    }
    TWinControl::Dispatch(m);
}
