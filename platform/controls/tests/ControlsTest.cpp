#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Threads.h"
#include "platform/controls/Timers.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr unsigned WM_ECHO = WM_USER + 1;

// Answers WM_ECHO itself and passes the rest on, counting paint messages.
class TEchoControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == WM_ECHO) {
            m.Result = m.WParam + m.LParam;
            return;
        }
        TCustomControl::Dispatch(m);
    }

protected:
    void Paint() override
    {
        ++paints;
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(0, 0, 10, 10));
    }
};

class TBlueBox : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

// Paints its background in its parent's colour, which it takes on CM_PARENTCOLORCHANGED.
class TBackgroundFollower : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor background = clNone;
    void Dispatch(TMessage& m) override
    {
        TCustomControl::Dispatch(m);
        if (m.Msg == CM_PARENTCOLORCHANGED && Parent())
            background = Parent()->Color();
    }
};

}  // namespace

TEST(Messages, ParentColourReachesAnInsertedControlAsAMessage)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetColor(clTeal);
    auto* follower = new TBackgroundFollower(&form);
    follower->SetParent(panel);
    EXPECT_EQ(follower->background, clTeal);
    auto* label = new TLabel(&form);  // ParentColor on: it takes the colour itself
    label->SetParent(panel);
    EXPECT_EQ(label->Color(), clTeal);

    panel->SetColor(clMaroon);
    EXPECT_EQ(follower->background, clMaroon);
    EXPECT_EQ(label->Color(), clMaroon);
}

TEST(Messages, PerformRunsThroughWindowProcAndDispatch)
{
    TForm form(nullptr);
    auto* c = new TEchoControl(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 40, 20);
    EXPECT_EQ(c->Perform(WM_ECHO, 2, 3), 5);
    EXPECT_EQ(c->Perform(CM_HITTEST), HTCLIENT);

    // A hooked window procedure sees every message first and can pass it on.
    std::vector<unsigned> seen;
    TWndMethod original = c->WindowProc;
    c->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        original(m);
    };
    EXPECT_EQ(c->Perform(WM_ECHO, 1, 1), 2);
    int clicks = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 3));
    c->Perform(WM_LBUTTONUP, 0, MakeLParam(3, 3));
    c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 3));
    c->Perform(WM_LBUTTONUP, 0, MakeLParam(500, 3));  // released outside: no click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen.front(), WM_ECHO);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Messages, PostedMessagesArriveThroughTheEventQueue)
{
    TForm form(nullptr);
    auto* c = new TEchoControl(&form);
    c->SetParent(&form);
    std::vector<intptr_t> results;
    c->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_ECHO)
            results.push_back(m.WParam);
    };
    PostMessage(c, WM_ECHO, 7);
    EXPECT_TRUE(results.empty());
    Application->ProcessMessages();
    EXPECT_EQ(results, std::vector<intptr_t>{7});
}

TEST(Alignment, ChildrenFillTheirSidesInOrder)
{
    TForm form(nullptr);
    auto* host = new TPanel(&form);
    host->SetBevelOuter(bvNone);
    host->SetParent(&form);
    host->SetBounds(0, 0, 200, 100);
    auto add = [&](TAlign align, int w, int h) {
        auto* p = new TPanel(&form);
        p->SetBounds(0, 0, w, h);
        p->SetParent(host);
        p->SetAlign(align);
        return p;
    };
    TPanel* client = add(alClient, 5, 5);
    TPanel* top = add(alTop, 5, 20);
    TPanel* bottom = add(alBottom, 5, 10);
    TPanel* left = add(alLeft, 30, 5);
    TPanel* right = add(alRight, 40, 5);
    TPanel* top2 = add(alTop, 5, 15);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 20, 200, 35));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 90, 200, 100));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 35, 30, 90));
    EXPECT_EQ(right->BoundsRect(), Rect(160, 35, 200, 90));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 35, 160, 90));

    host->SetBounds(0, 0, 300, 120);  // a resize lays them out again
    EXPECT_EQ(client->BoundsRect(), Rect(30, 35, 260, 110));
    top2->SetVisible(false);
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 30, 110));
}

TEST(Painting, CustomControlsAndGraphicChildrenPaintIntoTheWidget)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 60);
    auto* c = new TEchoControl(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 50, 40);
    c->SetColor(clWhite);
    auto* box = new TBlueBox(&form);
    box->SetParent(c);
    box->SetBounds(20, 20, 10, 5);
    form.Show();
    QImage shot = c->Handle()->grab().toImage();
    EXPECT_GT(c->paints, 0);
    EXPECT_EQ(QColor(shot.pixel(9, 9)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::white));    // the erase filled with Color
    EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(Qt::blue));     // the graphic child, painted by its parent
    EXPECT_EQ(QColor(shot.pixel(30, 24)), QColor(Qt::white));    // and clipped to its bounds
    form.Hide();
}

TEST(Forms, ShowModalRunsUntilModalResultAndAsksCloseQuery)
{
    TForm form(nullptr);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->ModalResult = mrOk;
    TManualTimers timers;
    TTimer clicker(&form);
    clicker.SetInterval(10);
    clicker.OnTimer = [&](TObject*) { ok->Click(); };
    // The timer clicks from inside the modal loop; the first close is refused and clicks again.
    int queries = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        canClose = ++queries > 1;
        if (!canClose)
            QueueOnMainThread([&] { timers.Advance(10); });
    };
    QueueOnMainThread([&] { timers.Advance(10); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(queries, 2);
    EXPECT_FALSE(form.Visible());
    EXPECT_THROW(({ form.Show(); form.ShowModal(); }), EInvalidOperation);
    form.Hide();
}

TEST(Forms, CloseActionsHideOrFreeTheForm)
{
    auto* form = new TForm(Application);
    form->SetName("frmClosing");
    form->Show();
    TCloseAction next = caHide;
    form->OnClose = [&](TObject*, TCloseAction& action) { action = next; };
    form->Close();
    EXPECT_FALSE(form->Visible());
    next = caNone;
    form->Show();
    form->Close();
    EXPECT_TRUE(form->Visible());
    next = caFree;
    form->Close();
    EXPECT_EQ(Application->FindComponent("frmClosing"), form);  // freed only once messages run
    Application->ProcessMessages();
    EXPECT_EQ(Application->FindComponent("frmClosing"), nullptr);
}

TEST(PageControl, ClosingAsksOnCloseAndSelectsThePageBefore)
{
    TForm form(nullptr);
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"a", "b", "c"}) {
        auto* sheet = new TTabSheet(&form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        pages->SetTabIndex(pages->PageCount() - 1);
        sheets.push_back(sheet);
    }
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[2]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());

    pages->CloseActiveTab();  // no handler: nothing closes
    EXPECT_EQ(pages->PageCount(), 3);
    bool allow = false;
    pages->OnClose = [&](TObject*, bool& allowClose) { allowClose = allow; };
    pages->CloseActiveTab();
    EXPECT_EQ(pages->PageCount(), 3);

    allow = true;
    int pageChanges = 0;
    pages->OnPageChange = [&](TObject*) { ++pageChanges; };
    pages->SetTabIndex(1);
    pageChanges = 0;
    pages->CloseActiveTab();
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(pageChanges, 2);
    pages->CloseActiveTab();  // the first tab: its successor takes its place
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 0);
    pages->CloseActiveTab();
    EXPECT_EQ(pages->ActivePage(), nullptr);
    EXPECT_EQ(pages->TabIndex(), -1);
}

TEST(PageControl, RefusedChangeKeepsThePageAndHiddenTabsShiftIndexes)
{
    TForm form(nullptr);
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    auto* a = new TTabSheet(&form);
    a->SetPageControl(pages);
    auto* b = new TTabSheet(&form);
    b->SetPageControl(pages);
    auto* c = new TTabSheet(&form);
    c->SetPageControl(pages);
    pages->SetActivePage(a);
    pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    pages->SetTabIndex(1);
    EXPECT_EQ(pages->ActivePage(), a);
    b->SetTabVisible(false);
    EXPECT_EQ(b->TabIndex(), -1);
    EXPECT_EQ(c->TabIndex(), 1);
}

TEST(StatusBar, PanesShowTextAndTheirOwnHints)
{
    TForm form(nullptr);
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    TStatusPanel* glyph = bar->AddPanel();
    glyph->Width = 20;
    glyph->ImageIndex = 10;
    glyph->Hint = "not connected";
    bar->AddPanel()->Text = "message";
    EXPECT_EQ(bar->PanelRect(1), Rect(20, 0, bar->Width(), bar->Height()));  // the last pane reaches the edge
    EXPECT_EQ(bar->HintAt({5, 5}), "not connected");
    EXPECT_EQ(bar->HintAt({50, 5}), "");
}

TEST(TreeView, NodesKeepTextImagesLevelsAndSelection)
{
    TForm form(nullptr);
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    TTreeNode* root = tree->Items()->AddChild(nullptr, "ADO:(2)");
    TTreeNode* schema = tree->Items()->AddChild(root, "My Schema");
    TTreeNode* table = tree->Items()->AddChild(schema, "T1");
    table->SetImageIndex(3);
    table->SetSelectedIndex(4);
    tree->Items()->AddChild(root, "DBO");
    EXPECT_EQ(tree->Items()->Count(), 4);
    EXPECT_EQ(table->Level(), 2);
    EXPECT_EQ(table->Parent(), schema);
    EXPECT_EQ(tree->Items()->Item(3)->Text(), "DBO");
    EXPECT_EQ(root->Count(), 2);
    std::vector<TTreeNode*> changes;
    tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node); };
    tree->SetSelected(table);
    EXPECT_EQ(tree->Selected(), table);
    EXPECT_EQ(changes, std::vector<TTreeNode*>{table});
    bool allowExpand = false;
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool& allow) { allow = allowExpand; };
    root->Expand(false);
    EXPECT_FALSE(root->Expanded());
    allowExpand = true;
    root->Expand(false);
    EXPECT_TRUE(root->Expanded());
    schema->DeleteChildren();
    EXPECT_EQ(tree->Items()->Count(), 3);
    tree->Items()->Clear();
    EXPECT_EQ(tree->Items()->Count(), 0);
}

TEST(Timers, ManualClockFiresEnabledTimersInOrder)
{
    TManualTimers clock;
    std::vector<int> fired;
    TTimer fast(nullptr), slow(nullptr);
    fast.SetInterval(100);
    slow.SetInterval(250);
    fast.OnTimer = [&](TObject*) { fired.push_back(100); };
    slow.OnTimer = [&](TObject*) { fired.push_back(250); };
    clock.Advance(300);
    EXPECT_EQ(fired, (std::vector<int>{100, 100, 250, 100}));
    slow.SetEnabled(false);
    fired.clear();
    clock.Advance(200);
    EXPECT_EQ(fired, (std::vector<int>{100, 100}));
}

namespace {

// Records the dialog keys and focus changes it hears; takes Return as its own.
class TDialogListener : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<intptr_t> keys;
    std::vector<TControl*> focused;
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_DIALOGKEY) {
            keys.push_back(m.WParam);
            m.Result = m.WParam == VK_RETURN;
            return;
        }
        if (m.Msg == CM_FOCUSCHANGED)
            focused.push_back(reinterpret_cast<TControl*>(m.LParam));
        TCustomControl::Dispatch(m);
    }
};

void PressKey(TWinControl* control, int qtKey, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(control->Handle(), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(control->Handle(), &release);
}

}  // namespace

TEST(Forms, KeysTheFocusedControlLeavesReachTheButtonsAsDialogKeys)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 100, 300, 100);
    // Nested in a panel: the form's dialog key and focus messages reach every level.
    auto* listener = new TDialogListener(&form);
    listener->SetParent(panel);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 100, 20);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(0, 30, 100, 60);
    form.Show();

    edit->SetFocus();
    memo->SetFocus();
    ASSERT_GE(listener->focused.size(), 2U);
    EXPECT_EQ(listener->focused.back(), memo);
    EXPECT_EQ(listener->focused[listener->focused.size() - 2], edit);

    // The memo keeps Return and Escape for its text.
    PressKey(memo, Qt::Key_X, "x");
    PressKey(memo, Qt::Key_Return, "\r");
    PressKey(memo, Qt::Key_Escape, "\x1b");
    PressKey(memo, Qt::Key_Y, "y");
    EXPECT_TRUE(listener->keys.empty());
    EXPECT_EQ(memo->Lines()->Count(), 2);

    // An edit leaves them to the dialog; Return is taken, so the edit never sees it.
    edit->SetFocus();
    int editReturns = 0;
    edit->OnKeyPress = [&](TObject*, char& ch) { editReturns += ch == '\r'; };
    PressKey(edit, Qt::Key_Return, "\r");
    PressKey(edit, Qt::Key_Escape, "\x1b");
    PressKey(edit, Qt::Key_A, "a");
    EXPECT_EQ(listener->keys, (std::vector<intptr_t>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(editReturns, 0);
    EXPECT_EQ(edit->Text(), "a");
}
