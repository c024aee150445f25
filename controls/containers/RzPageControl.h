// TRzPageControl: the tab control with pages. Each TRzTabSheet is a child that fills the
// card; the tab list is rebuilt from the pages whose tab is visible whenever a page changes.
// Switching asks OnChanging before the page changes; closing goes through CloseActiveTab,
// which asks OnClose, frees the active page and makes the tab before it current.
#pragma once

#include "controls/containers/RzTabs.h"

#include <vector>

class TRzPageControl;

class TRzTabSheet : public TCustomControl {
public:
    explicit TRzTabSheet(TComponent* owner);
    ~TRzTabSheet() override;

    TRzPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TRzPageControl* control);
    // A sheet placed on a page control (as a form file places it) joins its pages.
    void SetParent(TWinControl* parent) override;
    int PageIndex() const;
    void SetPageIndex(int value);
    // The sheet's place among the visible tabs, -1 when its tab is hidden.
    int GetTabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    bool TabEnabled() const { return tabEnabled_; }
    void SetTabEnabled(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int value);
    // A colour other than the page control's turns its coloured tabs on.
    void SetColor(TColor value);
    // Pages are shown and hidden only by their page control.
    void SetVisible(bool visible) override;

    TRzPaintBackgroundEvent OnPaintBackground;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;

private:
    friend class TRzPageControl;
    void ShowPage(bool visible) { TCustomControl::SetVisible(visible); }
    void Changed();
    TRzPageControl* pageControl_ = nullptr;
    int disabledIndex_ = -1;
    int imageIndex_ = -1;
    bool tabEnabled_ = true;
    bool tabVisible_ = true;
};

class TRzPageControl : public TRzCustomTabControl {
public:
    explicit TRzPageControl(TComponent* owner);
    ~TRzPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TRzTabSheet* Pages(int index) const;
    TRzTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TRzTabSheet* page);
    TRzTabSheet* ActivePageDefault() const { return activePageDefault_; }
    void SetActivePageDefault(TRzTabSheet* page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    void SetActivePageIndex(int index);
    TRzTabSheet* FindNextPage(TRzTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);
    TRzTabSheet* PageForTab(int tabIndex) const;
    void InsertPage(TRzTabSheet* page);
    void RemovePage(TRzTabSheet* page);
    void HideAllTabs();
    void ShowAllTabs();

    void TabsChanged() override;
    void SetUseColoredTabs(bool value) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // A sheet of this control asked to show (a control on it was shown) becomes the active page.
    void ShowControl(TControl* control) override;
    void Dispatch(TMessage& message) override;

protected:
    void DoChanging(int newIndex, bool& allowChange) override;
    void DoChange() override;
    void DoPageChange() override;
    void DoPaintCardBackground(TCanvas* canvas, int row, const TRect& rect, bool& handled) override;
    void RemoveActiveTab() override;
    void MoveActiveTab(int newIndex) override;

private:
    friend class TRzTabSheet;
    void ChangeActivePage(TRzTabSheet* page);
    std::vector<TRzTabSheet*> pages_;
    TRzTabSheet* activePage_ = nullptr;
    TRzTabSheet* activePageDefault_ = nullptr;
    bool loading_ = false;
};
