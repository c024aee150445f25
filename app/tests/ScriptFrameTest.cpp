// The script frame on a page: object-tree nodes dragged onto the editor with the mouse, and
// memo fields of a result shown as text in the data grid.
#include "ScriptPageFixture.h"

#include "app/utObjectList/ObjectListFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class ScriptFrame : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        // Names go in as the connected database spells them.
        ConnectSQLite({});
        // The tree as the connection and two folder fills leave it.
        TTreeNodes* nodes = Tree()->Items();
        TTreeNode* schema = nodes->AddChild(nodes->Add(nullptr, "ADO:(1)"), NoSchemaName);
        TTreeNode* parts = nodes->AddChild(schema, "PARTS");
        TTreeNode* columns = nodes->AddChild(parts, "Columns");
        nodes->AddChild(columns, "ID");
        nodes->AddChild(columns, "NAME");
        nodes->AddChild(nodes->AddChild(parts, "Indexs"), "PK_PARTS");
        nodes->AddChild(nodes->AddChild(schema, "BINS"), "Columns");
        TTreeNode* quoted = nodes->AddChild(nodes->AddChild(schema, "MY PARTS"), "Columns");
        nodes->AddChild(quoted, "my col");
        nodes->AddChild(quoted, "select");
        for (TTreeNode* n = nodes->GetFirstNode(); n; n = n->GetNext())
            n->SetExpanded(true);
        page_ = NewPage();
        ASSERT_NE(page_, nullptr);
    }
    TTreeView* Tree() const { return main_->ObjectList->tvDB; }
    TTreeNode* NodeOf(const AnsiString& text) const
    {
        for (TTreeNode* n = Tree()->Items()->GetFirstNode(); n; n = n->GetNext())
            if (n->Text() == text)
                return n;
        return nullptr;
    }
    // Presses on Node in the tree, moves the mouse onto the editor's first line and lets go
    // there, as the user drags.
    void DragToEditor(TTreeNode* node)
    {
        QWidget* tree = Tree()->Handle();
        QWidget* viewport = static_cast<QAbstractScrollArea*>(tree)->viewport();
        int y = 0;
        while (y < Tree()->ClientHeight() && Tree()->GetNodeAt(150, y) != node)
            ++y;
        ASSERT_LT(y, Tree()->ClientHeight()) << node->Text();
        const QPoint press = viewport->mapFrom(tree, QPoint(150, y + 2));
        const QPoint drop = page_->ScriptEditor->Script->Handle()->mapToGlobal(QPoint(120, 4));
        auto send = [viewport](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, viewport->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        };
        const QPoint start = viewport->mapToGlobal(press);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(1, 0), Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(12, 0), Qt::LeftButton);
        send(QEvent::MouseMove, drop, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, drop, Qt::NoButton);
    }

    TfrmScriptEditor* page_ = nullptr;
};

TEST_F(ScriptFrame, DroppedTreeNodesFillTheCaretLine)
{
    struct Case {
        const char* node;
        const char* caretLine;  // after the drop; the line before stays
    };
    const Case cases[] = {
        {"PARTS", "FROM PARTS"},      // a table: its name at the end of the caret line
        {"NAME", "FROM NAME"},        // a column
        {"PK_PARTS", "FROM PK_PARTS"},  // an index
        {"Columns", "FROM ID, NAME"},  // the filled Columns folder: its column list, the line kept
        // Not taken: the root, a schema folder, the Indexs folder, an empty Columns folder.
        {"ADO:(1)", "FROM "},
        {NoSchemaName, "FROM "},
        {"Indexs", "FROM "},
    };
    TSynEdit& e = page_->ScriptEditor->Script->Editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        e.SetText("SELECT *\r\nFROM ");
        // The caret stands on the second line; the mouse lets go over the first.
        e.SetCaretXY({6, 2});
        DragToEditor(NodeOf(c.node));
        EXPECT_EQ(e.Lines().Strings(0), "SELECT *");
        EXPECT_EQ(e.Lines().Strings(1), c.caretLine);
    }

    // Names that a statement must quote go in quoted.
    e.SetText("FROM ");
    e.SetCaretXY({6, 1});
    DragToEditor(NodeOf("MY PARTS"));
    EXPECT_EQ(e.Text(), "FROM \"MY PARTS\"");
    DragToEditor(NodeOf("MY PARTS")->GetFirstChild());
    EXPECT_EQ(e.Text(), "FROM \"MY PARTS\"\"my col\", \"select\"");
    e.SetText("SELECT ");
    e.SetCaretXY({8, 1});
    DragToEditor(NodeOf("select"));
    EXPECT_EQ(e.Text(), "SELECT \"select\"");

    // The Columns folder of a table whose columns were never listed is not taken either.
    e.SetText("FROM ");
    e.SetCaretXY({6, 1});
    TTreeNode* empty = NodeOf("BINS")->GetFirstChild();
    DragToEditor(empty);
    EXPECT_EQ(e.Text(), "FROM ");
}

TEST_F(ScriptFrame, ADropIsUndoneInOneStep)
{
    TSynEdit& e = page_->ScriptEditor->Script->Editor();
    // What the line held stays: a drop inserts, it never replaces.
    e.SetText("SELECT x, \r\nFROM PARTS");
    e.SetCaretXY({4, 1});
    DragToEditor(NodeOf("Columns"));
    ASSERT_EQ(e.Text(), "SELECT x, ID, NAME\r\nFROM PARTS");
    for (int i = 0; i < 3; ++i) {
        page_->ScriptEditor->tbUndo->Click();
        EXPECT_EQ(e.Text(), "SELECT x, \r\nFROM PARTS");
        page_->ScriptEditor->tbRedo->Click();
        EXPECT_EQ(e.Text(), "SELECT x, ID, NAME\r\nFROM PARTS");
    }
    page_->ScriptEditor->tbUndo->Click();

    // Quoted names too, undone and redone again and again.
    e.SetText("SELECT *\r\nFROM ");
    e.SetCaretXY({6, 2});
    DragToEditor(NodeOf("MY PARTS"));
    const AnsiString dropped = "SELECT *\r\nFROM \"MY PARTS\"";
    ASSERT_EQ(e.Text(), dropped);
    for (int i = 0; i < 4; ++i) {
        page_->ScriptEditor->tbUndo->Click();
        EXPECT_EQ(e.Text(), "SELECT *\r\nFROM ");
        page_->ScriptEditor->tbRedo->Click();
        EXPECT_EQ(e.Text(), dropped);
    }
}

TEST_F(ScriptFrame, TabTypesTwoBlanksAndEnterKeepsTheIndent)
{
    TSynEditControl* script = page_->ScriptEditor->Script;
    script->SetFocus();
    auto press = [script](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(script->Handle(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(script->Handle(), &up);
    };
    press(Qt::Key_Tab, "\t");
    press(Qt::Key_A, "a");
    press(Qt::Key_Return, "\r");
    press(Qt::Key_B, "b");
    EXPECT_EQ(script->Editor().Text(), "  a\r\n  b");
}

TEST_F(ScriptFrame, MemoFieldsShowTheirTextAtTheCellsCorner)
{
    ConnectSQLite({"create table notes (id integer, t varchar(20), m text)", "insert into notes values (1, 'a', 'a')",
                   "insert into notes values (2, 'wxyz', 'wxyz')", "insert into notes values (3, null, null)"});
    ASSERT_TRUE(Run(page_, "select t, m from notes order by id"));
    TDBGrid* grid = page_->ScriptEditor->Grid;
    ASSERT_NE(Shown(page_), nullptr);
    ASSERT_TRUE(IsBlobType(Shown(page_)->Fields()[1]->DataType()));
    grid->SetColWidths(1, 80);
    grid->SetColWidths(2, 80);
    Application->ProcessMessages();
    const QImage shot = grid->Handle()->grab().toImage();
    // Row 2 holds text in both columns; row 3 NULL in both. The grid draws its cells itself
    // (its default drawing is on): the memo's text, through GetMemoText, shows as the varchar's
    // does, and a NULL memo keeps the NULL mark.
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        const TRect text = InWindow(grid, grid->CellRect(1, row));
        const TRect memo = InWindow(grid, grid->CellRect(2, row));
        ASSERT_TRUE(Inked(shot, memo));
        int differing = 0;
        for (int y = 0; y < text.Height(); ++y)
            for (int x = 0; x < text.Width(); ++x)
                differing += shot.pixel(text.Left + x, text.Top + y) != shot.pixel(memo.Left + x, memo.Top + y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
