#include "controls/containers/RzPageControl.h"

#include "platform/controls/Forms.h"

#include <algorithm>
#include <tuple>

TRzTabSheet::TRzTabSheet(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_.Include(csAcceptsControls);
    controlStyle_.Include(csOpaque);
    controlStyle_.Include(csNoDesignVisible);
    TControl::SetColor(clBtnFace);
    SetAlign(alClient);
    ShowPage(false);
}

TRzTabSheet::~TRzTabSheet()
{
    Destroying();
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TRzTabSheet::SetPageControl(TRzPageControl* control)
{
    if (pageControl_ == control)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    TCustomControl::SetParent(control);
    if (control)
        control->InsertPage(this);
}

void TRzTabSheet::SetParent(TWinControl* parent)
{
    if (auto* control = dynamic_cast<TRzPageControl*>(parent)) {
        SetPageControl(control);
        return;
    }
    if (pageControl_)
        pageControl_->RemovePage(this);
    TCustomControl::SetParent(parent);
}

int TRzTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TRzTabSheet::SetPageIndex(int value)
{
    if (!pageControl_)
        return;
    auto& pages = pageControl_->pages_;
    const int last = static_cast<int>(pages.size()) - 1;
    if (value > last)
        throw ERzTabControlError(
            Format("%d is an invalid PageIndex value. PageIndex must be between 0 and %d", value, last));
    if (value < 0)
        throw EListError(Format("List index out of bounds (%d)", value));
    const int old = PageIndex();
    pages.erase(pages.begin() + old);
    pages.insert(pages.begin() + value, this);
    pageControl_->TabsChanged();
    pageControl_->DoTabOrderChange(old, value);
}

int TRzTabSheet::GetTabIndex() const
{
    if (!tabVisible_ || !pageControl_)
        return -1;
    int index = 0;
    for (const TRzTabSheet* p : pageControl_->pages_) {
        if (p == this)
            return index;
        index += p->tabVisible_;
    }
    return -1;
}

void TRzTabSheet::Changed()
{
    if (pageControl_)
        pageControl_->TabsChanged();
}

void TRzTabSheet::SetTabVisible(bool value)
{
    if (tabVisible_ == value)
        return;
    tabVisible_ = value;
    Changed();
}

void TRzTabSheet::SetTabEnabled(bool value)
{
    if (tabEnabled_ == value)
        return;
    tabEnabled_ = value;
    Changed();
}

void TRzTabSheet::SetImageIndex(int value)
{
    if (imageIndex_ == value)
        return;
    imageIndex_ = value;
    Changed();
}

void TRzTabSheet::SetDisabledIndex(int value)
{
    if (disabledIndex_ == value)
        return;
    disabledIndex_ = value;
    Changed();
}

void TRzTabSheet::SetColor(TColor value)
{
    if (pageControl_ && value != pageControl_->Color())
        pageControl_->SetUseColoredTabs(true);
    TControl::SetColor(value);
}

void TRzTabSheet::SetVisible(bool)
{
    throw ERzTabControlError("You cannot change the Visible property of a page");
}

void TRzTabSheet::Paint()
{
    const TRect r = Rect(0, 0, Width(), Height());
    bool handled = false;
    if (OnPaintBackground)
        OnPaintBackground(this, Canvas(), r, handled);
    if (handled)
        return;
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
}

void TRzTabSheet::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
        TCustomControl::Dispatch(m);
        Changed();
        return;
    case CM_VISIBLECHANGED:
        TCustomControl::Dispatch(m);
        if (TNotifyEvent& event = Visible() ? OnShow : OnHide)
            event(this);
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}

TRzPageControl::TRzPageControl(TComponent* owner) : TRzCustomTabControl(owner)
{
    controlStyle_.Exclude(csAcceptsControls);
    controlStyle_.Include(csOpaque);
    TControl::SetColor(clBtnFace);
    SetBounds(Left(), Top(), 300, 150);
}

TRzPageControl::~TRzPageControl()
{
    Destroying();
    for (TRzTabSheet* p : pages_)
        p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

TRzTabSheet* TRzPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return pages_[static_cast<size_t>(index)];
}

void TRzPageControl::InsertPage(TRzTabSheet* page)
{
    HandleNeeded();
    pages_.push_back(page);
    page->pageControl_ = this;
    TabsChanged();
}

void TRzPageControl::RemovePage(TRzTabSheet* page)
{
    if (page == activePage_)
        SetActivePage(nullptr);
    std::erase(pages_, page);
    if (page == activePageDefault_)
        activePageDefault_ = nullptr;
    if (!HasState(csDestroying))
        TabsChanged();
    page->pageControl_ = nullptr;
}

void TRzPageControl::TabsChanged()
{
    if (HasState(csDestroying))
        return;
    // The tabs keep their places until the next layout, so hit tests before it see the last one.
    TRzTabDataList& tabs = Tabs();
    std::vector<std::pair<TRect, int>> places;
    for (int i = 0; i < tabs.Count(); ++i)
        places.emplace_back(tabs.Items(i)->Rect, tabs.Items(i)->Row);
    tabs.Clear();
    for (TRzTabSheet* p : pages_) {
        if (!p->tabVisible_)
            continue;
        auto tab = std::make_unique<TRzTabData>();
        if (static_cast<size_t>(tabs.Count()) < places.size())
            std::tie(tab->Rect, tab->Row) = places[static_cast<size_t>(tabs.Count())];
        tab->Caption = p->Caption();
        tab->Color = p->Color();
        tab->Enabled = p->tabEnabled_;
        tab->Visible = p->tabVisible_;
        tab->Hint = p->Hint();
        tab->ImageIndex = p->imageIndex_;
        tab->DisabledIndex = p->disabledIndex_;
        tabs.Add(std::move(tab));
    }
    if (activePage_) {
        const int t = activePage_->GetTabIndex();
        if (t < 0) {
            SetTabIndex(-1);
        } else if (t != TabIndex()) {
            // Only the tab moved: the page stays, so nothing is asked.
            internalChange_ = true;
            SetTabIndex(t);
            internalChange_ = false;
        }
    }
    TRzCustomTabControl::TabsChanged();
}

TRzTabSheet* TRzPageControl::PageForTab(int tabIndex) const
{
    if (tabIndex < 0)
        return nullptr;
    for (TRzTabSheet* p : pages_)
        if (p->GetTabIndex() == tabIndex)
            return p;
    return nullptr;
}

void TRzPageControl::DoChanging(int newIndex, bool& allowChange)
{
    if (!loading_)
        TRzCustomTabControl::DoChanging(newIndex, allowChange);
    if (allowChange)
        ChangeActivePage(PageForTab(newIndex));
}

void TRzPageControl::DoChange()
{
    if (!loading_)
        TRzCustomTabControl::DoChange();
}

void TRzPageControl::DoPageChange()
{
    if (!loading_)
        TRzCustomTabControl::DoPageChange();
}

void TRzPageControl::ChangeActivePage(TRzTabSheet* page)
{
    if (page == activePage_)
        return;
    TRzTabSheet* old = activePage_;
    TCustomForm* form = ParentForm();
    const bool focusInside = form && old && form->ActiveControl() && old->ContainsControl(form->ActiveControl());
    if (page) {
        page->BringToFront();
        page->ShowPage(true);
    }
    if (old)
        old->ShowPage(false);
    activePage_ = page;
    Realign();
    if (focusInside && CanFocus())
        SetFocus();
}

void TRzPageControl::SetActivePage(TRzTabSheet* page)
{
    if (page && page->pageControl_ != this)
        return;
    if (page)
        page->ShowPage(true);
    if (loadingFlag()) {
        activePage_ = page;
        return;
    }
    const int t = page ? page->GetTabIndex() : -1;
    if (t < 0) {
        ChangeActivePage(page);
        DoPageChange();
    } else if (t == TabIndex()) {
        ChangeActivePage(page);
    }
    SetTabIndex(t);
}

void TRzPageControl::SetActivePageDefault(TRzTabSheet* page)
{
    if (activePageDefault_)
        activePageDefault_->RemoveFreeNotification(this);
    activePageDefault_ = page;
    if (page)
        page->FreeNotification(this);
}

void TRzPageControl::SetActivePageIndex(int index)
{
    if (index >= 0 && index < PageCount())
        SetActivePage(pages_[static_cast<size_t>(index)]);
    else
        SetTabIndex(-1);
}

TRzTabSheet* TRzPageControl::FindNextPage(TRzTabSheet* current, bool goForward, bool checkTabVisible) const
{
    const int n = PageCount();
    if (n == 0)
        return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    int i = it == pages_.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - pages_.begin());
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TRzTabSheet* p = pages_[static_cast<size_t>(i)];
        if (!checkTabVisible || p->tabVisible_)
            return p;
    }
    return nullptr;
}

void TRzPageControl::SelectNextPage(bool goForward)
{
    if (TRzTabSheet* p = FindNextPage(activePage_, goForward, true))
        SetActivePage(p);
}

void TRzPageControl::HideAllTabs()
{
    for (TRzTabSheet* p : pages_)
        p->SetTabVisible(false);
}

void TRzPageControl::ShowAllTabs()
{
    for (TRzTabSheet* p : pages_)
        p->SetTabVisible(true);
}

void TRzPageControl::RemoveActiveTab()
{
    if (!activePage_)
        return;
    const int i = TabIndex();
    delete activePage_;
    SetTabIndex(i > 0 ? i - 1 : 0);
}

void TRzPageControl::MoveActiveTab(int newIndex)
{
    if (activePage_)
        activePage_->SetPageIndex(newIndex);
}

void TRzPageControl::SetUseColoredTabs(bool value)
{
    TRzCustomTabControl::SetUseColoredTabs(value);
    if (Parent() && !UseColoredTabs())
        Perform(CM_COLORCHANGED);
}

void TRzPageControl::DoPaintCardBackground(TCanvas* canvas, int row, const TRect& rect, bool& handled)
{
    TRzCustomTabControl::DoPaintCardBackground(canvas, row, rect, handled);
    if (handled || row != 0 || TabIndex() < 0 || !activePage_)
        return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(activePage_->Color());
    canvas->FillRect(rect);
    handled = true;
}

void TRzPageControl::Loaded()
{
    TRzCustomTabControl::Loaded();
    loading_ = true;
    UpdateTabGeometry();
    SetTabIndex(-1);
    TRzTabSheet* page = activePage_;
    if (activePageDefault_ && activePageDefault_ != activePage_) {
        if (activePage_)
            activePage_->ShowPage(false);
        page = activePageDefault_;
    }
    activePage_ = nullptr;
    TabsChanged();
    SetActivePage(page);
    loading_ = false;
}

void TRzPageControl::ShowControl(TControl* control)
{
    if (auto* sheet = dynamic_cast<TRzTabSheet*>(control); sheet && sheet->PageControl() == this)
        SetActivePage(sheet);
    TRzCustomTabControl::ShowControl(control);
}

void TRzPageControl::Notification(TComponent* component, TOperation operation)
{
    TRzCustomTabControl::Notification(component, operation);
    if (operation == opRemove && component == activePageDefault_)
        activePageDefault_ = nullptr;
}

void TRzPageControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_COLORCHANGED:
        if (!UseColoredTabs())
            for (TRzTabSheet* p : pages_)
                p->TControl::SetColor(Color());
        TRzCustomTabControl::Dispatch(m);
        InvalidateTabs();
        return;
    case CM_DIALOGKEY: {
        TRzCustomTabControl::Dispatch(m);
        TCustomForm* form = ParentForm();
        const TShiftState shift = KeyboardShiftState();
        if (m.Result || m.WParam != VK_TAB || !shift.Contains(ssCtrl) || !form || !form->ActiveControl() ||
            !(form->ActiveControl() == this || ContainsControl(form->ActiveControl())))
            return;
        SelectNextPage(!shift.Contains(ssShift));
        m.Result = 1;
        return;
    }
    default:
        TRzCustomTabControl::Dispatch(m);
    }
}
