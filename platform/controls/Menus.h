// Menus: items with caption, shortcut, image, check mark and click handler, in a main menu
// (the form's bar) or a popup menu. The Qt menus are built from the items each time they
// open, so they always show the items as they are.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Keys.h"
#include "platform/graphics/ImageList.h"

#include <vector>

class QMenu;
class QMenuBar;
class TCustomForm;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value) { radioItem_ = value; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    // The image list of the menu this item belongs to.
    TCustomImageList* GetImageList() const;

    // Runs OnClick (a radio item becomes the checked one of its group first).
    virtual void Click();
    TNotifyEvent OnClick;

private:
    friend class TMenu;
    AnsiString caption_;
    TShortCut shortCut_ = 0;
    int imageIndex_ = -1;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    AnsiString hint_;
    TMenuItem* parent_ = nullptr;
    class TMenu* menu_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    TMenuItem* Items() const { return items_; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // The item whose shortcut is Key, searched through the submenus; none when absent.
    TMenuItem* FindItemByShortCut(TShortCut key) const;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    // Fills a Qt menu with the visible items under Parent.
    void BuildQtMenu(QMenu* menu, TMenuItem* parent) const;

private:
    TMenuItem* items_;
    TCustomImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    // Rebuilds the form's menu bar from the items.
    void Rebuild();
    int BarHeight() const;

private:
    friend class TCustomForm;
    void AttachTo(TCustomForm* form);
    void Detach(TCustomForm* form);
    TCustomForm* form_ = nullptr;
    QMenuBar* bar_ = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool value) { autoPopup_ = value; }
    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment value) { alignment_ = value; }
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
    // Fires OnPopup and shows the menu at a screen point until an item is chosen or it closes.
    virtual void Popup(int x, int y);
    TNotifyEvent OnPopup;

private:
    bool autoPopup_ = true;
    TPopupAlignment alignment_ = paLeft;
    TComponent* popupComponent_ = nullptr;
};

