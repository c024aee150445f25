// The common controls the main window places until the control set's own arrive: toolbar
// with tool buttons, page control with tab sheets, status bar with text and glyph panes,
// progress bar and tree view.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/ImageList.h"

#include <memory>
#include <vector>

class QIcon;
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

// Tree view. Positions are cheap wherever a tree is walked: a node knows its place among
// its siblings, and the nodes in display order form a balanced tree counted by size, so a
// node's absolute index and the node at an absolute index take logarithmic time however
// large the tree grows. Nodes added at the end of their siblings join the widget in batches
// (TreeItemBatchMs apart, or at once when anything needs the widget's order), since the
// widget lays out an open folder anew after every item it gains.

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
    int Index() const { return index_; }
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
    friend class TTreeOrder;
    friend class TTreeNodeItem;
    // Shows the image of the node's state; Always also when it seems shown already.
    void UpdateIcon(bool always = false);
    const std::vector<TTreeNode*>& Siblings() const;
    TTreeNodes* owner_ = nullptr;
    TTreeNode* parent_ = nullptr;
    std::vector<TTreeNode*> children_;
    int index_ = 0;  // among the siblings
    // The node's links in the display-order tree (a treap by position).
    struct TOrderLinks {
        TTreeNode* left = nullptr;
        TTreeNode* right = nullptr;
        TTreeNode* up = nullptr;
        unsigned priority = 0;
        int size = 1;  // nodes in this subtree of the treap
    } order_;
    QTreeWidgetItem* item_ = nullptr;
    AnsiString text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int shownImage_ = -1;
    bool iconShown_ = false;  // an image was ever shown: the row keeps room for one
};

inline constexpr int TreeItemBatchMs = 50;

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
    // Frees the children of Parent (the roots for none), widget items first.
    void DeleteChildrenOf(TTreeNode* parent);
    // The widget item of a new last child waits for the next batch.
    void QueueItem(TTreeNode* node);
    // Puts the waiting items into the widget.
    void FlushItems();
    // Takes the Count nodes from display position First out of the display order and frees
    // them; their widget items are gone already.
    void FreeRange(int first, int count);
    static void Renumber(std::vector<TTreeNode*>& siblings, size_t from);
    static TTreeNode* NodeOf(QTreeWidgetItem* item);
    std::vector<TTreeNode*>& ChildList(TTreeNode* parent) { return parent ? parent->children_ : roots_; }
    TTreeView* owner_;
    std::vector<TTreeNode*> roots_;
    TTreeNode* order_ = nullptr;  // root of the display-order treap
    // Nodes whose items wait to join the widget (their parents' items are in it), in order.
    std::vector<TTreeNode*> queued_;
    int batchTimer_ = 0;
    unsigned seed_ = 2463534242u;  // for the treap's priorities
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
    friend class TTreeNodeItem;
    QTreeWidget* Tree() const;
    // The image's icon, made once per image for all the nodes that show it.
    const QIcon& Icon(int index);
    TTreeNodes nodes_;
    std::vector<QIcon> icons_;
    TCustomImageList* images_ = nullptr;
    TChangeLink imageLink_;
    bool syncing_ = false;
};
