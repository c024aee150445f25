#include "platform/controls/ComCtrls.h"

#include "platform/graphics/QtBridge.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

// Nodes.

void TTreeNode::SetText(const AnsiString& text)
{
    text_ = text;
    item_->setText(0, ToQString(text));
}

void TTreeNode::SetImageIndex(int index)
{
    imageIndex_ = index;
    UpdateIcon();
}

void TTreeNode::SetSelectedIndex(int index)
{
    selectedIndex_ = index;
    UpdateIcon();
}

void TTreeNode::UpdateIcon()
{
    TCustomImageList* images = TreeView()->Images();
    const int index = Selected() ? selectedIndex_ : imageIndex_;
    if (images && index >= 0 && index < images->Count())
        item_->setIcon(0, QIcon(QPixmap::fromImage(images->Image(index))));
    else
        item_->setIcon(0, QIcon());
}

int TTreeNode::Level() const
{
    int level = 0;
    for (TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    return children_[static_cast<size_t>(index)];
}

int TTreeNode::Index() const
{
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TTreeNode::AbsoluteIndex() const
{
    std::vector<TTreeNode*> all;
    owner_->Flatten(all);
    return static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    const size_t i = static_cast<size_t>(Index()) + 1;
    return i < siblings.size() ? siblings[i] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    const int i = Index();
    return i > 0 ? siblings[static_cast<size_t>(i - 1)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    if (!children_.empty())
        return children_.front();
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* s = n->GetNextSibling())
            return s;
    return nullptr;
}

bool TTreeNode::Expanded() const { return item_->isExpanded(); }

void TTreeNode::SetExpanded(bool value)
{
    if (value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool recurse)
{
    TTreeView* tree = TreeView();
    if (!item_->isExpanded()) {
        bool allow = true;
        if (tree->OnExpanding)
            tree->OnExpanding(tree, this, allow);
        if (allow) {
            tree->syncing_ = true;
            item_->setExpanded(true);
            tree->syncing_ = false;
            if (tree->OnExpanded)
                tree->OnExpanded(tree, this);
        }
    }
    if (recurse)
        for (TTreeNode* c : std::vector<TTreeNode*>(children_))
            c->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    TTreeView* tree = TreeView();
    if (item_->isExpanded()) {
        bool allow = true;
        if (tree->OnCollapsing)
            tree->OnCollapsing(tree, this, allow);
        if (allow) {
            tree->syncing_ = true;
            item_->setExpanded(false);
            tree->syncing_ = false;
            if (tree->OnCollapsed)
                tree->OnCollapsed(tree, this);
        }
    }
    if (recurse)
        for (TTreeNode* c : std::vector<TTreeNode*>(children_))
            c->Collapse(true);
}

bool TTreeNode::Selected() const { return TreeView()->Tree()->currentItem() == item_; }

void TTreeNode::SetSelected(bool value)
{
    if (value)
        TreeView()->SetSelected(this);
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

void TTreeNode::MakeVisible() { TreeView()->Tree()->scrollToItem(item_); }
void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren()
{
    while (!children_.empty())
        owner_->Delete(children_.back());
}

TTreeView* TTreeNode::TreeView() const { return owner_->owner_; }

// The node list.

TTreeNodes::~TTreeNodes() { Clear(); }

void TTreeNodes::Flatten(std::vector<TTreeNode*>& out) const
{
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        out.push_back(n);
}

int TTreeNodes::Count() const { return static_cast<int>(byItem_.size()); }

TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
    std::vector<TTreeNode*> all;
    Flatten(all);
    if (absoluteIndex < 0 || absoluteIndex >= static_cast<int>(all.size()))
        throw EListError(Format("List index out of bounds (%d)", absoluteIndex));
    return all[static_cast<size_t>(absoluteIndex)];
}

TTreeNode* TTreeNodes::NodeOf(QTreeWidgetItem* item) const
{
    auto it = byItem_.find(item);
    return it == byItem_.end() ? nullptr : it->second;
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, int index, const AnsiString& text)
{
    auto* node = new TTreeNode;
    node->owner_ = this;
    node->parent_ = parent;
    node->text_ = text;
    node->item_ = new QTreeWidgetItem(QStringList(ToQString(text)));
    byItem_[node->item_] = node;
    auto& siblings = parent ? parent->children_ : roots_;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, node);
    owner_->syncing_ = true;
    if (parent)
        parent->item_->insertChild(index, node->item_);
    else
        owner_->Tree()->insertTopLevelItem(index, node->item_);
    owner_->syncing_ = false;
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const AnsiString& text)
{
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return InsertNode(parent, parent ? parent->Count() : static_cast<int>(roots_.size()), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const AnsiString& text)
{
    return InsertNode(sibling ? sibling->parent_ : nullptr, 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const AnsiString& text)
{
    return InsertNode(parent, parent ? parent->Count() : static_cast<int>(roots_.size()), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const AnsiString& text) { return InsertNode(parent, 0, text); }

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const AnsiString& text)
{
    if (!sibling)
        return Add(nullptr, text);
    return InsertNode(sibling->parent_, sibling->Index(), text);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    node->DeleteChildren();
    auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
    std::erase(siblings, node);
    byItem_.erase(node->item_);
    owner_->syncing_ = true;
    delete node->item_;
    owner_->syncing_ = false;
    delete node;
}

void TTreeNodes::Clear()
{
    BeginUpdate();
    while (!roots_.empty())
        Delete(roots_.back());
    EndUpdate();
}

void TTreeNodes::BeginUpdate()
{
    if (updateCount_++ == 0)
        owner_->Tree()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        owner_->Tree()->setUpdatesEnabled(true);
}

// The view.

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), nodes_(this)
{
    paintsItself_ = true;
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    imageLink_.OnChange = [this](TObject*) {
        for (int i = 0; i < nodes_.Count(); ++i)
            nodes_.Item(i)->UpdateIcon();
    };
    HandleNeeded();
}

TTreeView::~TTreeView()
{
    Destroying();
    nodes_.Clear();
}

QTreeWidget* TTreeView::Tree() const { return static_cast<QTreeWidget*>(const_cast<TTreeView*>(this)->Handle()); }

QWidget* TTreeView::CreateWidget()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    tree->setMouseTracking(true);
    tree->viewport()->setMouseTracking(true);
    return tree;
}

void TTreeView::CreateWnd()
{
    QTreeWidget* tree = Tree();
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        TTreeNode* nowNode = nodes_.NodeOf(now);
        TTreeNode* beforeNode = nodes_.NodeOf(before);
        if (beforeNode)
            beforeNode->UpdateIcon();
        if (nowNode)
            nowNode->UpdateIcon();
        if (syncing_)
            return;
        if (OnChanging && nowNode) {
            bool allow = true;
            OnChanging(this, nowNode, allow);
            if (!allow) {
                syncing_ = true;
                Tree()->setCurrentItem(before);
                syncing_ = false;
                return;
            }
        }
        if (OnChange)
            OnChange(this, nowNode);
    });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem* item) {
        TTreeNode* node = nodes_.NodeOf(item);
        if (syncing_ || !node)
            return;
        bool allow = true;
        if (OnExpanding)
            OnExpanding(this, node, allow);
        syncing_ = true;
        if (!allow)
            item->setExpanded(false);
        syncing_ = false;
        if (allow && OnExpanded)
            OnExpanded(this, node);
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem* item) {
        TTreeNode* node = nodes_.NodeOf(item);
        if (syncing_ || !node)
            return;
        bool allow = true;
        if (OnCollapsing)
            OnCollapsing(this, node, allow);
        syncing_ = true;
        if (!allow)
            item->setExpanded(true);
        syncing_ = false;
        if (allow && OnCollapsed)
            OnCollapsed(this, node);
    });
}

TTreeNode* TTreeView::Selected() const { return nodes_.NodeOf(Tree()->currentItem()); }

void TTreeView::SetSelected(TTreeNode* node) { Tree()->setCurrentItem(node ? node->item_ : nullptr); }

TTreeNode* TTreeView::GetNodeAt(int x, int y) const
{
    const QPoint p = Tree()->viewport()->mapFrom(Tree(), QPoint(x, y));
    return nodes_.NodeOf(Tree()->itemAt(p));
}

void TTreeView::SetImages(TCustomImageList* images)
{
    if (images_) {
        images_->RemoveFreeNotification(this);
        images_->UnRegisterChanges(&imageLink_);
    }
    images_ = images;
    if (images) {
        images->FreeNotification(this);
        images->RegisterChanges(&imageLink_);
        Tree()->setIconSize(QSize(images->Width(), images->Height()));
    }
    imageLink_.OnChange(images);
}

void TTreeView::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

void TTreeView::SetShowRoot(bool value) { Tree()->setRootIsDecorated(value); }

void TTreeView::FullExpand()
{
    for (TTreeNode* n = nodes_.GetFirstNode(); n; n = n->GetNextSibling())
        n->Expand(true);
}

void TTreeView::FullCollapse()
{
    for (TTreeNode* n = nodes_.GetFirstNode(); n; n = n->GetNextSibling())
        n->Collapse(true);
}

void TTreeView::Dispatch(TMessage& m)
{
    if (m.Msg == WM_RBUTTONDOWN && RightClickSelect)
        if (TTreeNode* node = GetNodeAt(m.XPos(), m.YPos()))
            SetSelected(node);
    TWinControl::Dispatch(m);
}
