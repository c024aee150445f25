#include "platform/controls/ComCtrls.h"

#include "platform/graphics/QtBridge.h"

#include <QIcon>
#include <QPixmap>
#include <QTabBar>

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
    SetAlign(alClient);
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    Destroying();
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control)
{
    if (pageControl_ == control)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    TWinControl::SetParent(control);
    if (control)
        control->InsertPage(this);
}

void TTabSheet::SetParent(TWinControl* parent)
{
    if (auto* control = dynamic_cast<TPageControl*>(parent)) {
        SetPageControl(control);
        return;
    }
    if (pageControl_)
        pageControl_->RemovePage(this);
    TWinControl::SetParent(parent);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (!pageControl_)
        return;
    auto& pages = pageControl_->pages_;
    if (index < 0 || index >= static_cast<int>(pages.size()))
        throw EListError(Format("List index out of bounds (%d)", index));
    pages.erase(pages.begin() + PageIndex());
    pages.insert(pages.begin() + index, this);
    pageControl_->TabsChanged();
}

int TTabSheet::TabIndex() const
{
    if (!tabVisible_ || !pageControl_)
        return -1;
    int index = 0;
    for (TTabSheet* p : pageControl_->pages_) {
        if (p == this)
            return index;
        index += p->tabVisible_;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value)
{
    if (tabVisible_ == value)
        return;
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->TabsChanged();
}

void TTabSheet::SetImageIndex(int index)
{
    if (imageIndex_ == index)
        return;
    imageIndex_ = index;
    if (pageControl_)
        pageControl_->TabsChanged();
}

void TTabSheet::Dispatch(TMessage& m)
{
    if (m.Msg == CM_TEXTCHANGED && pageControl_) {
        pageControl_->TabsChanged();
        return;
    }
    if (m.Msg == CM_VISIBLECHANGED) {
        TWinControl::Dispatch(m);
        if (Visible() ? static_cast<bool>(OnShow) : static_cast<bool>(OnHide))
            (Visible() ? OnShow : OnHide)(this);
        return;
    }
    TWinControl::Dispatch(m);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner)
{
    controlStyle_ = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    HandleNeeded();
}

TPageControl::~TPageControl()
{
    Destroying();
    for (TTabSheet* p : pages_)
        p->pageControl_ = nullptr;
    pages_.clear();
}

void TPageControl::CreateWnd()
{
    tabBar_ = new QTabBar(Handle());
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(true);
    tabBar_->setTabsClosable(showCloseButton_);
    QObject::connect(tabBar_, &QTabBar::currentChanged, tabBar_, [this](int index) {
        if (syncing_)
            return;
        SetTabIndex(index);
        // A refused change puts the strip back.
        if (tabIndex_ != index) {
            syncing_ = true;
            tabBar_->setCurrentIndex(tabIndex_);
            syncing_ = false;
        }
    });
    QObject::connect(tabBar_, &QTabBar::tabCloseRequested, tabBar_, [this](int index) {
        if (index != tabIndex_)
            SetTabIndex(index);
        if (index == tabIndex_)
            CloseActiveTab();
    });
    PlaceTabBar();
}

void TPageControl::PlaceTabBar()
{
    if (!tabBar_)
        return;
    tabBar_->setGeometry(0, 0, Width(), tabBar_->sizeHint().height());
    tabBar_->show();
}

void TPageControl::AdjustClientRect(TRect& rect) const
{
    if (tabBar_)
        rect.Top += tabBar_->sizeHint().height();
    rect = InflateRect(rect, -2, -2);
    rect.Top -= 2;
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return pages_[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.push_back(page);
    page->pageControl_ = this;
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    if (page == activePage_)
        SetActivePage(nullptr);
    std::erase(pages_, page);
    page->pageControl_ = nullptr;
    if (!HasState(csDestroying))
        TabsChanged();
}

void TPageControl::TabsChanged()
{
    if (!tabBar_)
        return;
    syncing_ = true;
    while (tabBar_->count() > 0)
        tabBar_->removeTab(tabBar_->count() - 1);
    for (TTabSheet* p : pages_) {
        if (!p->tabVisible_)
            continue;
        const int i = tabBar_->addTab(ToQString(p->Caption()));
        tabBar_->setTabEnabled(i, p->Enabled());
        tabBar_->setTabToolTip(i, ToQString(GetShortHint(p->Hint())));
        if (images_ && p->imageIndex_ >= 0 && p->imageIndex_ < images_->Count())
            tabBar_->setTabIcon(i, QIcon(QPixmap::fromImage(images_->Image(p->imageIndex_))));
    }
    if (activePage_)
        tabIndex_ = activePage_->TabIndex();
    else
        tabIndex_ = -1;
    tabBar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
    PlaceTabBar();
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const
{
    if (tabIndex < 0)
        return nullptr;
    for (TTabSheet* p : pages_)
        if (p->TabIndex() == tabIndex)
            return p;
    return nullptr;
}

int TPageControl::TabIndex() const { return tabIndex_; }

void TPageControl::ChangeActivePage(TTabSheet* page)
{
    if (page == activePage_)
        return;
    TTabSheet* old = activePage_;
    activePage_ = page;
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old)
        old->SetVisible(false);
    Realign();
}

void TPageControl::SetTabIndex(int index)
{
    TTabSheet* page = PageForTab(index);
    if (!page)
        index = -1;
    if (index == tabIndex_ && page == activePage_)
        return;
    if (index >= 0 && !HasState(csLoading)) {
        bool allow = true;
        if (OnChanging)
            OnChanging(this, allow);
        if (!allow)
            return;
    }
    ChangeActivePage(page);
    tabIndex_ = index;
    if (tabBar_) {
        syncing_ = true;
        tabBar_->setCurrentIndex(index);
        syncing_ = false;
    }
    if (!HasState(csLoading)) {
        if (OnChange)
            OnChange(this);
        if (OnPageChange)
            OnPageChange(this);
    }
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this)
        return;
    if (HasState(csLoading)) {
        activePage_ = page;
        return;
    }
    const int tab = page ? page->TabIndex() : -1;
    if (tab < 0) {
        ChangeActivePage(page);
        if (OnPageChange)
            OnPageChange(this);
        tabIndex_ = -1;
        if (tabBar_) {
            syncing_ = true;
            tabBar_->setCurrentIndex(-1);
            syncing_ = false;
        }
        return;
    }
    SetTabIndex(tab);
}

void TPageControl::SetActivePageIndex(int index)
{
    if (index >= 0 && index < PageCount())
        SetActivePage(pages_[static_cast<size_t>(index)]);
    else
        SetTabIndex(-1);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    if (pages_.empty())
        return nullptr;
    const int n = PageCount();
    auto it = std::find(pages_.begin(), pages_.end(), current);
    int start = it == pages_.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TTabSheet* p = pages_[static_cast<size_t>(i)];
        if (!checkTabVisible || p->tabVisible_)
            return p;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward)
{
    if (TTabSheet* p = FindNextPage(activePage_, goForward, true))
        SetActivePage(p);
}

void TPageControl::CloseActiveTab()
{
    if (!activePage_)
        return;
    bool allowClose = false;
    if (OnClose)
        OnClose(this, allowClose);
    if (!allowClose || !activePage_)
        return;
    const int i = tabIndex_;
    delete activePage_;
    SetTabIndex(i > 0 ? i - 1 : 0);
}

void TPageControl::SetShowCloseButton(bool value)
{
    showCloseButton_ = value;
    if (tabBar_)
        tabBar_->setTabsClosable(value);
}

void TPageControl::SetImages(TCustomImageList* images)
{
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = images;
    if (images)
        images->FreeNotification(this);
    TabsChanged();
}

void TPageControl::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    TTabSheet* page = activePage_;
    activePage_ = nullptr;
    for (TTabSheet* p : pages_)
        p->SetVisible(false);
    TabsChanged();
    SetActivePage(page ? page : (pages_.empty() ? nullptr : pages_.front()));
}
