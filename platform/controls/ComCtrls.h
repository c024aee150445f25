// The common controls the main window places until the control set's own arrive: toolbar
// with tool buttons, page control with tab sheets, status bar with text and glyph panes,
// progress bar and tree view.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/ImageList.h"

#include <map>
#include <memory>
#include <vector>

class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// Toolbar.

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* owner);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool Grouped = false;
    TToolBar* ToolBar() const;
    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int imageIndex_ = -1;
    TToolButtonStyle style_ = tbsButton;
    bool down_ = false;
    bool hot_ = false;
    bool pressed_ = false;
};

class TToolBar : public TCustomControl {
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int value);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool value);
    bool Flat = true;
    int ButtonCount() const;
    TToolButton* Buttons(int index) const;
    void Notification(TComponent* component, TOperation operation) override;
    void AlignControls(TControl* control, TRect& rect) override;
    // Places the buttons once all of them have their places from the form file.
    void Loaded() override;

protected:
    void Paint() override;

private:
    TCustomImageList* images_ = nullptr;
    TChangeLink imageLink_;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool showCaptions_ = false;
};

// Page control.

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* control);
    // A sheet placed on a page control (as a form file places it) joins its pages.
    void SetParent(TWinControl* parent) override;
    int PageIndex() const;
    void SetPageIndex(int index);
    // The sheet's position among the visible tabs, -1 when its tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    void Dispatch(TMessage& message) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

using TTabChangingEvent = TMethodPtr<void(TObject* Sender, bool& AllowChange)>;
using TTabCloseEvent = TMethodPtr<void(TObject* Sender, bool& AllowClose)>;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    void SetActivePageIndex(int index);
    int TabIndex() const;
    // Selects the page of a tab (asking OnChanging first); -1 selects none.
    void SetTabIndex(int index);
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);
    // Asks OnClose; when it allows, frees the active page and selects the tab before it.
    void CloseActiveTab();
    bool ShowCloseButton() const { return showCloseButton_; }
    void SetShowCloseButton(bool value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TTabCloseEvent OnClose;
    TNotifyEvent OnPageChange;

    void AdjustClientRect(TRect& rect) const override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;

protected:
    void CreateWnd() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    // Rebuilds the tab strip from the pages whose tab is visible.
    void TabsChanged();
    void ChangeActivePage(TTabSheet* page);
    TTabSheet* PageForTab(int tabIndex) const;
    void PlaceTabBar();
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    int tabIndex_ = -1;
    bool syncing_ = false;
    bool showCloseButton_ = false;
    TCustomImageList* images_ = nullptr;
};

// Status bar.

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel {
public:
    AnsiString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
    TStatusPanelBevel Bevel = pbLowered;
    int ImageIndex = -1;  // a glyph pane shows this image of the bar's image list
    AnsiString Hint;
};

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel* Panels(int index) const;
    TStatusPanel* AddPanel();
    void ClearPanels();
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const AnsiString& SimpleText() const { return simpleText_; }
    void SetSimpleText(const AnsiString& text);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // After changing a panel's fields.
    void UpdatePanels() { Invalidate(); }
    // The rectangle of a panel (the last one reaches the right edge).
    TRect PanelRect(int index) const;
    AnsiString HintAt(TPoint p) const override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Paint() override;

private:
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
    bool simplePanel_ = false;
    AnsiString simpleText_;
    TCustomImageList* images_ = nullptr;
};

// Progress bar.

class TProgressBar : public TGraphicControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    int Step = 10;
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

protected:
    void Paint() override;

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

// Tree view.

class TTreeNodes;
class TTreeView;

class TTreeNode : public TObject {
public:
    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    void* Data = nullptr;

    TTreeNode* Parent() const { return parent_; }
    int Level() const;
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !children_.empty(); }
    int Index() const;
    int AbsoluteIndex() const;
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in display order (children first), none after the last.
    TTreeNode* GetNext() const;
    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool value);
    void MakeVisible();
    void Delete();
    void DeleteChildren();
    TTreeNodes* Owner() const { return owner_; }
    TTreeView* TreeView() const;

private:
    friend class TTreeNodes;
    friend class TTreeView;
    void UpdateIcon();
    TTreeNodes* owner_ = nullptr;
    TTreeNode* parent_ = nullptr;
    std::vector<TTreeNode*> children_;
    QTreeWidgetItem* item_ = nullptr;
    AnsiString text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
};

class TTreeNodes : public TObject {
public:
    explicit TTreeNodes(TTreeView* owner) : owner_(owner) {}
    ~TTreeNodes() override;
    // Every node, counted in display order.
    int Count() const;
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }
    // A new last sibling of Sibling (a new last root without one).
    TTreeNode* Add(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* AddChild(TTreeNode* parent, const AnsiString& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const AnsiString& text);
    // A new node before Sibling.
    TTreeNode* Insert(TTreeNode* sibling, const AnsiString& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    TTreeView* Owner() const { return owner_; }

private:
    friend class TTreeNode;
    friend class TTreeView;
    TTreeNode* InsertNode(TTreeNode* parent, int index, const AnsiString& text);
    void Flatten(std::vector<TTreeNode*>& out) const;
    TTreeNode* NodeOf(QTreeWidgetItem* item) const;
    TTreeView* owner_;
    std::vector<TTreeNode*> roots_;
    std::map<QTreeWidgetItem*, TTreeNode*> byItem_;
    int updateCount_ = 0;
};

using TTVChangedEvent = TMethodPtr<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TMethodPtr<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = TMethodPtr<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TMethodPtr<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TMethodPtr<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;
    TTreeNodes* Items() { return &nodes_; }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    TTreeNode* GetNodeAt(int x, int y) const;
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    bool RightClickSelect = false;
    bool ReadOnly = true;
    void SetShowRoot(bool value);
    void FullExpand();
    void FullCollapse();

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;

    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    QTreeWidget* Tree() const;
    TTreeNodes nodes_;
    TCustomImageList* images_ = nullptr;
    TChangeLink imageLink_;
    bool syncing_ = false;
};
