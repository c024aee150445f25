#include "platform/controls/Menus.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/AnsiStrings.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem()
{
    Destroying();
    Clear();
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::SetCaption(const AnsiString& caption) { caption_ = caption; }

void TMenuItem::SetChecked(bool value)
{
    checked_ = value;
    // Checking a radio item unchecks the others of its group.
    if (value && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (item->parent_)
        throw EInvalidOperation("Menu inserted twice");
    if (index < 0 || index > Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    item->menu_ = menu_;
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) { Remove(Items(index)); }

void TMenuItem::Clear()
{
    // The items' owner frees them; an item without one is freed with its parent.
    while (!items_.empty()) {
        TMenuItem* item = items_.back();
        Remove(item);
        if (!item->Owner())
            delete item;
    }
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TCustomImageList* TMenuItem::GetImageList() const
{
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_ ? root->menu_->Images() : nullptr;
}

void TMenuItem::Click()
{
    if (radioItem_)
        SetChecked(true);
    if (OnClick)
        OnClick(this);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr))
{
    items_->menu_ = this;
}

TMenu::~TMenu()
{
    Destroying();
    delete items_;
}

void TMenu::SetImages(TCustomImageList* images)
{
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = images;
    if (images)
        images->FreeNotification(this);
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

static TMenuItem* FindShortCut(TMenuItem* item, TShortCut key)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (child->ShortCut() == key && child->Enabled() && child->Visible())
            return child;
        if (TMenuItem* found = FindShortCut(child, key))
            return found;
    }
    return nullptr;
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut key) const { return key ? FindShortCut(items_, key) : nullptr; }

void TMenu::BuildQtMenu(QMenu* menu, TMenuItem* parent) const
{
    menu->clear();
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(ToQString(item->Caption()));
            sub->setEnabled(item->Enabled());
            QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, item] { BuildQtMenu(sub, item); });
            continue;
        }
        QAction* action = menu->addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked() || item->RadioItem());
        action->setChecked(item->Checked());
        if (item->ShortCut())
            action->setShortcut(QKeySequence(ToQString(ShortCutToText(item->ShortCut()))));
        if (images_ && item->ImageIndex() >= 0 && item->ImageIndex() < images_->Count())
            action->setIcon(QIcon(QPixmap::fromImage(images_->Image(item->ImageIndex()))));
        QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
    }
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu()
{
    Destroying();
    if (form_)
        form_->SetMenu(nullptr);
}

void TMainMenu::AttachTo(TCustomForm* form)
{
    form_ = form;
    bar_ = new QMenuBar(form->Handle());
    Rebuild();
}

void TMainMenu::Detach(TCustomForm*)
{
    delete bar_;
    bar_ = nullptr;
    form_ = nullptr;
}

void TMainMenu::Rebuild()
{
    if (!bar_)
        return;
    bar_->clear();
    for (int i = 0; i < Items()->Count(); ++i) {
        TMenuItem* item = Items()->Items(i);
        if (!item->Visible())
            continue;
        if (item->Count() == 0) {
            QAction* action = bar_->addAction(ToQString(item->Caption()));
            action->setEnabled(item->Enabled());
            QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
            continue;
        }
        QMenu* menu = bar_->addMenu(ToQString(item->Caption()));
        menu->setEnabled(item->Enabled());
        BuildQtMenu(menu, item);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, item] { BuildQtMenu(menu, item); });
    }
    bar_->setGeometry(0, 0, form_->Width(), bar_->sizeHint().height());
    bar_->show();
}

int TMainMenu::BarHeight() const { return bar_ ? bar_->sizeHint().height() : 0; }

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y)
{
    if (OnPopup)
        OnPopup(this);
    QMenu menu;
    BuildQtMenu(&menu, Items());
    if (menu.isEmpty())
        return;
    QPoint at(x, y);
    const int width = menu.sizeHint().width();
    if (alignment_ == paRight)
        at.rx() -= width;
    else if (alignment_ == paCenter)
        at.rx() -= width / 2;
    menu.exec(at);
}
