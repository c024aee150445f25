#include "platform/controls/ComCtrls.h"

#include "platform/controls/Timers.h"

#include "platform/graphics/QtBridge.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

// The display order as a treap keyed by position: a node's place is the number of nodes
// before it, counted through the subtree sizes on its way up. Splits and merges keep the
// sizes and the parent links; the random priorities keep the depth logarithmic.
class TTreeOrder {
public:
    static int Size(const TTreeNode* n) { return n ? n->order_.size : 0; }

    static void Pull(TTreeNode* n)
    {
        auto& o = n->order_;
        o.size = 1 + Size(o.left) + Size(o.right);
        if (o.left)
            o.left->order_.up = n;
        if (o.right)
            o.right->order_.up = n;
    }

    // The first Count nodes of T, and the rest.
    static std::pair<TTreeNode*, TTreeNode*> Split(TTreeNode* t, int count)
    {
        if (!t)
            return {nullptr, nullptr};
        auto& o = t->order_;
        if (Size(o.left) >= count) {
            auto [a, b] = Split(o.left, count);
            o.left = b;
            Pull(t);
            return {Detached(a), Detached(t)};
        }
        auto [a, b] = Split(o.right, count - Size(o.left) - 1);
        o.right = a;
        Pull(t);
        return {Detached(t), Detached(b)};
    }

    static TTreeNode* Merge(TTreeNode* a, TTreeNode* b)
    {
        if (!a || !b)
            return Detached(a ? a : b);
        if (a->order_.priority > b->order_.priority) {
            a->order_.right = Merge(a->order_.right, b);
            Pull(a);
            return Detached(a);
        }
        b->order_.left = Merge(a, b->order_.left);
        Pull(b);
        return Detached(b);
    }

    static int Rank(const TTreeNode* n)
    {
        int rank = Size(n->order_.left);
        for (const TTreeNode *child = n, *p = n->order_.up; p; child = p, p = p->order_.up)
            if (p->order_.right == child)
                rank += Size(p->order_.left) + 1;
        return rank;
    }

    static TTreeNode* Select(TTreeNode* t, int rank)
    {
        while (t) {
            const int left = Size(t->order_.left);
            if (rank < left)
                t = t->order_.left;
            else if (rank == left)
                return t;
            else {
                rank -= left + 1;
                t = t->order_.right;
            }
        }
        return nullptr;
    }

private:
    static TTreeNode* Detached(TTreeNode* n)
    {
        if (n)
            n->order_.up = nullptr;
        return n;
    }
};

// A widget item that knows its node and shows the node's text and image as they are: a
// caption is converted only when the widget asks for it, for the rows it paints, so adding
// a node stores nothing in the item.
class TTreeNodeItem : public QTreeWidgetItem {
public:
    explicit TTreeNodeItem(TTreeNode* node) : Node(node) {}
    TTreeNode* const Node;

    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return ToQString(Node->text_);
        if (column == 0 && role == Qt::DecorationRole && Node->iconShown_)
            return Node->TreeView()->Icon(Node->shownImage_);
        return QTreeWidgetItem::data(column, role);
    }

    // The widget repaints the node's row with its new text or image.
    void Changed()
    {
        if (QTreeWidget* tree = treeWidget()) {
            const QModelIndex index = tree->indexFromItem(this);
            tree->model()->dataChanged(index, index);
        }
    }
};

namespace {

// The last node in display order of N's subtree.
const TTreeNode* LastDescendant(const TTreeNode* n)
{
    while (n->HasChildren())
        n = n->GetLastChild();
    return n;
}

// N and everything under it.
int SubtreeCount(const TTreeNode* n)
{
    int count = 1;
    for (int i = 0; i < n->Count(); ++i)
        count += SubtreeCount(n->Item(i));
    return count;
}

}  // namespace

// Nodes.

void TTreeNode::SetText(const AnsiString& text)
{
    text_ = text;
    static_cast<TTreeNodeItem*>(item_)->Changed();
}

void TTreeNode::SetImageIndex(int index)
{
    if (imageIndex_ == index)
        return;
    imageIndex_ = index;
    UpdateIcon();
}

void TTreeNode::SetSelectedIndex(int index)
{
    if (selectedIndex_ == index)
        return;
    selectedIndex_ = index;
    UpdateIcon();
}

void TTreeNode::UpdateIcon(bool always)
{
    // A node whose item has not joined the widget yet cannot be the current one.
    const int image = item_->treeWidget() && Selected() ? selectedIndex_ : imageIndex_;
    if (image == shownImage_ && !always)
        return;
    shownImage_ = image;
    iconShown_ = true;
    static_cast<TTreeNodeItem*>(item_)->Changed();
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

const std::vector<TTreeNode*>& TTreeNode::Siblings() const { return parent_ ? parent_->children_ : owner_->roots_; }

int TTreeNode::AbsoluteIndex() const { return TTreeOrder::Rank(this); }

TTreeNode* TTreeNode::GetNextSibling() const
{
    const auto& siblings = Siblings();
    const size_t i = static_cast<size_t>(index_) + 1;
    return i < siblings.size() ? siblings[i] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const { return index_ > 0 ? Siblings()[static_cast<size_t>(index_ - 1)] : nullptr; }

TTreeNode* TTreeNode::GetNext() const
{
    if (!children_.empty())
        return children_.front();
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* s = n->GetNextSibling())
            return s;
    return nullptr;
}
// The widget knows what is open once the waiting items are in it.
bool TTreeNode::Expanded() const
{
    owner_->FlushItems();
    return item_->isExpanded();
}

void TTreeNode::SetExpanded(bool value)
{
    if (value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool recurse)
{
    owner_->FlushItems();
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
    owner_->FlushItems();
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

void TTreeNode::MakeVisible()
{
    owner_->FlushItems();
    TreeView()->Tree()->scrollToItem(item_);
}
void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren() { owner_->DeleteChildrenOf(this); }

TTreeView* TTreeNode::TreeView() const { return owner_->owner_; }

// The node list.

TTreeNodes::~TTreeNodes() { Clear(); }

int TTreeNodes::Count() const { return TTreeOrder::Size(order_); }

TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
    if (absoluteIndex < 0 || absoluteIndex >= Count())
        throw EListError(Format("List index out of bounds (%d)", absoluteIndex));
    return TTreeOrder::Select(order_, absoluteIndex);
}

TTreeNode* TTreeNodes::NodeOf(QTreeWidgetItem* item) { return item ? static_cast<TTreeNodeItem*>(item)->Node : nullptr; }

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, int index, const AnsiString& text)
{
    auto& siblings = ChildList(parent);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    // The node follows its previous sibling's last descendant, or its parent.
    const TTreeNode* before = index > 0 ? LastDescendant(siblings[static_cast<size_t>(index - 1)]) : parent;
    const int position = before ? TTreeOrder::Rank(before) + 1 : 0;

    auto node = std::make_unique<TTreeNode>();
    node->owner_ = this;
    node->parent_ = parent;
    node->text_ = text;
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    node->order_.priority = seed_;
    node->item_ = new TTreeNodeItem(node.get());

    TTreeNode* n = node.get();
    if (parent && !parent->item_->treeWidget()) {
        // The parent waits for its batch: the child joins it now and the widget with it.
        parent->item_->insertChild(index, n->item_);
    } else if (index == static_cast<int>(siblings.size())) {
        QueueItem(n);
    } else {
        FlushItems();
        owner_->syncing_ = true;
        if (parent)
            parent->item_->insertChild(index, n->item_);
        else
            owner_->Tree()->insertTopLevelItem(index, n->item_);
        owner_->syncing_ = false;
    }
    node.release();
    siblings.insert(siblings.begin() + index, n);
    Renumber(siblings, static_cast<size_t>(index));
    if (position == Count()) {
        // Fills append: the last place needs no split.
        order_ = TTreeOrder::Merge(order_, n);
        return n;
    }
    auto [head, tail] = TTreeOrder::Split(order_, position);
    order_ = TTreeOrder::Merge(TTreeOrder::Merge(head, n), tail);
    return n;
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

void TTreeNodes::QueueItem(TTreeNode* node)
{
    queued_.push_back(node);
    if (!batchTimer_)
        batchTimer_ = TimerService().SetTimer(TreeItemBatchMs, [this] { FlushItems(); });
}

void TTreeNodes::FlushItems()
{
    if (batchTimer_) {
        TimerService().KillTimer(batchTimer_);
        batchTimer_ = 0;
    }
    if (queued_.empty())
        return;
    // One insertion per parent: each parent's queued children follow all its others.
    std::vector<std::pair<TTreeNode*, QList<QTreeWidgetItem*>>> batches;
    for (TTreeNode* n : queued_) {
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const auto& b) { return b.first == n->parent_; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), {n->parent_, {}});
        batch->second.append(n->item_);
    }
    queued_.clear();
    owner_->syncing_ = true;
    for (auto& [parent, items] : batches)
        if (parent)
            parent->item_->addChildren(items);
        else
            owner_->Tree()->addTopLevelItems(items);
    owner_->syncing_ = false;
}

void TTreeNodes::Renumber(std::vector<TTreeNode*>& siblings, size_t from)
{
    for (size_t i = from; i < siblings.size(); ++i)
        siblings[i]->index_ = static_cast<int>(i);
}

void TTreeNodes::FreeRange(int first, int count)
{
    auto [head, rest] = TTreeOrder::Split(order_, first);
    auto [gone, tail] = TTreeOrder::Split(rest, count);
    order_ = TTreeOrder::Merge(head, tail);
    // The taken nodes' own links walk them; each is freed after its links are read.
    std::vector<TTreeNode*> pending;
    if (gone)
        pending.push_back(gone);
    while (!pending.empty()) {
        TTreeNode* n = pending.back();
        pending.pop_back();
        if (n->order_.left)
            pending.push_back(n->order_.left);
        if (n->order_.right)
            pending.push_back(n->order_.right);
        delete n;
    }
}

// The widget item goes first, whole with its children, while every node still stands for
// the selection change it may report; then the nodes.
void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    FlushItems();
    const int first = TTreeOrder::Rank(node);
    const int count = SubtreeCount(node);
    auto& siblings = ChildList(node->parent_);
    const size_t index = static_cast<size_t>(node->index_);
    owner_->syncing_ = true;
    if (node->parent_)
        delete node->parent_->item_->takeChild(static_cast<int>(index));
    else
        delete owner_->Tree()->takeTopLevelItem(static_cast<int>(index));
    owner_->syncing_ = false;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(siblings, index);
    FreeRange(first, count);
}

void TTreeNodes::DeleteChildrenOf(TTreeNode* parent)
{
    auto& children = ChildList(parent);
    if (children.empty())
        return;
    FlushItems();
    const int first = parent ? TTreeOrder::Rank(parent) + 1 : 0;
    const int count = parent ? SubtreeCount(parent) - 1 : Count();
    owner_->syncing_ = true;
    if (parent)
        qDeleteAll(parent->item_->takeChildren());
    else
        owner_->Tree()->clear();
    owner_->syncing_ = false;
    children.clear();
    FreeRange(first, count);
}

void TTreeNodes::Clear()
{
    BeginUpdate();
    DeleteChildrenOf(nullptr);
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
        icons_.clear();
        for (TTreeNode* n = nodes_.GetFirstNode(); n; n = n->GetNext())
            n->UpdateIcon(true);
    };
    HandleNeeded();
}

TTreeView::~TTreeView()
{
    Destroying();
    nodes_.Clear();
}

QTreeWidget* TTreeView::Tree() const { return static_cast<QTreeWidget*>(const_cast<TTreeView*>(this)->Handle()); }

const QIcon& TTreeView::Icon(int index)
{
    static const QIcon none;
    if (!images_ || index < 0 || index >= images_->Count())
        return none;
    if (icons_.size() != static_cast<size_t>(images_->Count()))
        icons_.assign(static_cast<size_t>(images_->Count()), QIcon());
    QIcon& icon = icons_[static_cast<size_t>(index)];
    if (icon.isNull())
        icon = QIcon(QPixmap::fromImage(images_->Image(index)));
    return icon;
}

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

void TTreeView::SetSelected(TTreeNode* node)
{
    nodes_.FlushItems();
    Tree()->setCurrentItem(node ? node->item_ : nullptr);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const
{
    const QPoint p = Tree()->viewport()->mapFrom(Tree(), QPoint(x, y));
    return nodes_.NodeOf(Tree()->itemAt(p));
}

void TTreeView::SetImages(TCustomImageList* images)
{
    ReplaceImageList(images_, images, this, &imageLink_);
    if (images)
        Tree()->setIconSize(QSize(images->Width(), images->Height()));
    imageLink_.OnChange(images);
}

void TTreeView::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        icons_.clear();
    }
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
