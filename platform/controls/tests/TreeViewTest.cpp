// The tree view's node positions under every kind of change: a node's index among its
// siblings, its absolute index, the node at an absolute index and the sibling and display-
// order steps must agree with a plain model of the tree, and so must the widget's items
// once the batch of new items has joined it.
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <map>
#include <random>

namespace {

// The tree as the test expects it: each node's children in order, roots under nullptr.
class TModel {
public:
    std::map<TTreeNode*, std::vector<TTreeNode*>> children;

    std::vector<TTreeNode*>& Of(TTreeNode* parent) { return children[parent]; }
    void Forget(TTreeNode* node)
    {
        for (TTreeNode* c : std::vector<TTreeNode*>(Of(node)))
            Forget(c);
        children.erase(node);
    }
    void Remove(TTreeNode* parent, TTreeNode* node)
    {
        std::erase(Of(parent), node);
        Forget(node);
    }
    std::vector<TTreeNode*> DisplayOrder()
    {
        std::vector<TTreeNode*> out;
        Walk(nullptr, out);
        return out;
    }
    TTreeNode* ParentOf(TTreeNode* node)
    {
        for (auto& [parent, list] : children)
            if (std::find(list.begin(), list.end(), node) != list.end())
                return parent;
        return nullptr;
    }

private:
    void Walk(TTreeNode* parent, std::vector<TTreeNode*>& out)
    {
        for (TTreeNode* c : Of(parent)) {
            out.push_back(c);
            Walk(c, out);
        }
    }
};

std::vector<AnsiString> WidgetOrder(QTreeWidget* tree)
{
    std::vector<AnsiString> texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts.push_back((*it)->text(0).toStdString());
    return texts;
}

QTreeWidget* Widget(TTreeView* view) { return static_cast<QTreeWidget*>(view->Handle()); }

void ExpectAgrees(TTreeView* view, TModel& model, TManualTimers& clock)
{
    const std::vector<TTreeNode*> order = model.DisplayOrder();
    TTreeNodes* nodes = view->Items();
    ASSERT_EQ(nodes->Count(), static_cast<int>(order.size()));
    std::vector<AnsiString> texts;
    for (size_t i = 0; i < order.size(); ++i) {
        TTreeNode* n = order[i];
        texts.push_back(n->Text());
        ASSERT_EQ(nodes->Item(static_cast<int>(i)), n) << i;
        ASSERT_EQ(n->AbsoluteIndex(), static_cast<int>(i)) << n->Text();
        ASSERT_EQ(n->GetNext(), i + 1 < order.size() ? order[i + 1] : nullptr) << n->Text();
        const std::vector<TTreeNode*>& siblings = model.Of(model.ParentOf(n));
        const auto at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), n) - siblings.begin());
        ASSERT_EQ(n->Index(), static_cast<int>(at)) << n->Text();
        ASSERT_EQ(n->GetPrevSibling(), at > 0 ? siblings[at - 1] : nullptr) << n->Text();
        ASSERT_EQ(n->GetNextSibling(), at + 1 < siblings.size() ? siblings[at + 1] : nullptr) << n->Text();
        ASSERT_EQ(n->Parent(), model.ParentOf(n)) << n->Text();
    }
    EXPECT_EQ(nodes->GetFirstNode(), order.empty() ? nullptr : order.front());
    clock.Advance(TreeItemBatchMs);
    EXPECT_EQ(WidgetOrder(Widget(view)), texts);
}

TEST(TreeView, PositionsFollowInsertsAndDeletesAnywhere)
{
    TManualTimers clock;
    TForm form(nullptr);
    auto* view = new TTreeView(&form);
    view->SetParent(&form);
    TTreeNodes* nodes = view->Items();
    TModel model;
    std::mt19937 random(11);
    int made = 0;
    auto pick = [&]() -> TTreeNode* {
        if (nodes->Count() == 0)
            return nullptr;
        return nodes->Item(static_cast<int>(random() % static_cast<unsigned>(nodes->Count())));
    };
    auto name = [&] { return "n" + std::to_string(made++); };

    for (int step = 0; step < 1500; ++step) {
        TTreeNode* at = pick();
        TTreeNode* parent = at ? model.ParentOf(at) : nullptr;
        switch (random() % 10) {
        case 0:
        case 1:
        case 2: {  // a last child, the common case of a fill
            TTreeNode* n = nodes->AddChild(at, name());
            model.Of(at).push_back(n);
            break;
        }
        case 3: {
            TTreeNode* n = nodes->AddChildFirst(at, name());
            model.Of(at).insert(model.Of(at).begin(), n);
            break;
        }
        case 4: {  // before a sibling
            TTreeNode* n = nodes->Insert(at, name());
            auto& list = model.Of(parent);
            list.insert(at ? std::find(list.begin(), list.end(), at) : list.end(), n);
            break;
        }
        case 5: {
            TTreeNode* n = nodes->Add(at, name());
            model.Of(parent).push_back(n);
            break;
        }
        case 6: {
            TTreeNode* n = nodes->AddFirst(at, name());
            model.Of(parent).insert(model.Of(parent).begin(), n);
            break;
        }
        case 7:
            if (at) {
                model.Remove(parent, at);
                at->Delete();
            }
            break;
        case 8:
            if (at && random() % 3 == 0) {
                for (TTreeNode* c : std::vector<TTreeNode*>(model.Of(at)))
                    model.Remove(at, c);
                at->DeleteChildren();
            }
            break;
        default:
            if (random() % 40 == 0) {
                model.children.clear();
                nodes->Clear();
            }
            break;
        }
        if (step % 25 == 0 || step > 1450) {
            ASSERT_NO_FATAL_FAILURE(ExpectAgrees(view, model, clock)) << "after step " << step;
        }
    }
}

// An open folder that gains items one by one is laid out once per batch, not per item;
// whatever needs the widget's order brings the waiting items in at once.
TEST(TreeView, NewLastItemsJoinTheWidgetInBatches)
{
    TManualTimers clock;
    TForm form(nullptr);
    auto* view = new TTreeView(&form);
    view->SetParent(&form);
    TTreeNodes* nodes = view->Items();
    TTreeNode* root = nodes->AddChild(nullptr, "root");
    TTreeNode* folder = nodes->AddChild(root, "folder");
    root->Expand(false);
    folder->Expand(false);
    QTreeWidgetItem* folderItem = Widget(view)->topLevelItem(0)->child(0);

    for (int i = 0; i < 3; ++i)
        nodes->AddChild(folder, "t" + std::to_string(i));
    EXPECT_EQ(folder->Count(), 3);
    EXPECT_EQ(nodes->Item(4)->Text(), "t2");
    EXPECT_EQ(folderItem->childCount(), 0);
    clock.Advance(TreeItemBatchMs);
    EXPECT_EQ(folderItem->childCount(), 3);

    nodes->AddChild(folder, "t3");
    nodes->AddChildFirst(folder, "first");
    EXPECT_EQ(folderItem->childCount(), 5);
    EXPECT_EQ(folderItem->child(0)->text(0), "first");
    EXPECT_EQ(folderItem->child(4)->text(0), "t3");

    nodes->AddChild(folder, "t4");
    view->SetSelected(folder->GetLastChild());
    EXPECT_EQ(Widget(view)->currentItem(), folderItem->child(5));
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

// The selection may sit in what goes; it leaves without touching a freed node.
TEST(TreeView, DeletingTheSelectedBranchClearsTheSelection)
{
    TForm form(nullptr);
    auto* view = new TTreeView(&form);
    view->SetParent(&form);
    TTreeNodes* nodes = view->Items();
    TTreeNode* root = nodes->AddChild(nullptr, "root");
    TTreeNode* folder = nodes->AddChild(root, "folder");
    for (int i = 0; i < 5; ++i)
        nodes->AddChild(folder, "t" + std::to_string(i));
    view->SetSelected(folder->Item(3));
    folder->DeleteChildren();
    TTreeNode* selected = view->Selected();
    EXPECT_TRUE(selected == nullptr || selected == folder || selected == root);
    EXPECT_EQ(nodes->Count(), 2);
    view->SetSelected(folder);
    root->Delete();
    EXPECT_EQ(view->Selected(), nullptr);
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_THROW(nodes->Item(0), EListError);
}

// The widget's items hold nothing of their own: the row shows the node's caption (code page
// 950 read as such) and image as they stand, repainted when either changes; a node never
// given an image keeps its row without room for one.
TEST(TreeView, ItemsShowTheNodesCaptionAndImageAsTheyChange)
{
    TManualTimers clock;
    TForm form(nullptr);
    auto* view = new TTreeView(&form);
    view->SetParent(&form);
    TImageList images(4, 4);
    TBitmap strip(8, 4);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(Rect(0, 0, 4, 4));
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(Rect(4, 0, 8, 4));
    ASSERT_EQ(images.Add(strip, nullptr), 0);
    view->SetImages(&images);
    TTreeNodes* nodes = view->Items();
    TTreeNode* root = nodes->AddChild(nullptr, Ansi("資料庫"));
    TTreeNode* plain = nodes->AddChild(root, "plain");
    TTreeNode* table = nodes->AddChild(root, "t1");
    table->SetImageIndex(0);
    table->SetSelectedIndex(1);
    root->Expand(false);
    QTreeWidget* tree = Widget(view);
    QTreeWidgetItem* rootItem = tree->topLevelItem(0);
    QTreeWidgetItem* plainItem = rootItem->child(0);
    QTreeWidgetItem* tableItem = rootItem->child(1);
    ASSERT_TRUE(plainItem && tableItem);
    EXPECT_EQ(rootItem->text(0), QString::fromUtf8("資料庫"));
    EXPECT_EQ(tableItem->text(0), "t1");
    EXPECT_FALSE(plainItem->data(0, Qt::DecorationRole).isValid());
    auto color = [](QTreeWidgetItem* item) { return item->icon(0).pixmap(4, 4).toImage().pixelColor(1, 1); };
    EXPECT_EQ(color(tableItem), QColor(Qt::red));

    std::vector<QTreeWidgetItem*> repainted;
    QObject::connect(tree->model(), &QAbstractItemModel::dataChanged, tree,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         EXPECT_EQ(from, to);
                         repainted.push_back(tree->itemFromIndex(from));
                     });
    table->SetText(Ansi("表格"));
    EXPECT_EQ(tableItem->text(0), QString::fromUtf8("表格"));
    view->SetSelected(table);
    EXPECT_EQ(color(tableItem), QColor(Qt::blue));
    view->SetSelected(plain);
    EXPECT_EQ(color(tableItem), QColor(Qt::red));
    EXPECT_FALSE(plainItem->data(0, Qt::DecorationRole).isValid());
    EXPECT_EQ(repainted, (std::vector<QTreeWidgetItem*>{tableItem, tableItem, tableItem}));
    view->SetImages(nullptr);
}

}  // namespace
