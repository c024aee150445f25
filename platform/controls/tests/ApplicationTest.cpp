#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/QtDialogs.h"
#include "platform/controls/Threads.h"
#include "platform/system/Clipboard.h"
#include "platform/system/Dialogs.h"
#include "platform/system/VectorState.h"
#include "platform/testing/UpperVectorState.h"
#include "platform/text/Cp950.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class TMethodThread : public TThread {
public:
    TMethodThread(std::function<void()> method) : TThread(false), method_(std::move(method)) {}

protected:
    void Execute() override
    {
        try {
            Synchronize(method_);
        } catch (...) {
            dropped = true;
        }
    }

public:
    std::atomic<bool> dropped = false;

private:
    std::function<void()> method_;
};

}  // namespace

TEST(TThread, SynchronizeRunsOnTheMainThreadAfterTheCreatorReturns)
{
    std::thread::id ranOn;
    std::vector<std::string> order;
    bool terminated = false;
    auto* t = new TMethodThread([&] {
        ranOn = std::this_thread::get_id();
        order.push_back("method");
        throw Exception("dropped by the thread");
    });
    t->FreeOnTerminate = true;
    t->OnTerminate = [&](TObject*) {
        order.push_back("terminate");
        terminated = true;
    };
    order.push_back("creator returns");
    while (!terminated)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<std::string>{"creator returns", "method", "terminate"}));
}

TEST(Dialogs, ScriptedServiceRecordsBoxesAndExceptionsShowInOne)
{
    TScriptedDialogs dialogs;
    dialogs.Answer(IDNO);
    EXPECT_EQ(Application->MessageBox(Ansi("您確定要離開此系統!"), Ansi("警告"), MB_YESNO | MB_ICONQUESTION), IDNO);
    Application->SetTitle("Vesk");
    Application->HandleException(Exception("Boom"));
    Application->HandleException(EAbort(""));  // silent
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告"));
    EXPECT_EQ(dialogs.Boxes[1].Text, "Boom.");
    EXPECT_EQ(dialogs.Boxes[1].Caption, "Vesk");
    EXPECT_EQ(dialogs.Boxes[1].Flags & MB_ICONMASK, MB_ICONSTOP);
}

TEST(Dialogs, FilterTextsSplitIntoQtFilters)
{
    auto filters = SplitDialogFilter("*.txt|*.txt|SQL (*.sql)|*.sql;*.ddl|*.*|*.*");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[1].Description, "SQL (*.sql)");
    EXPECT_EQ(filters[1].Patterns, "*.sql *.ddl");
    // The patterns are shown once, after a description that does not show them already.
    EXPECT_EQ(QtFilterCaption(filters[0]), "*.txt (*.txt)");
    EXPECT_EQ(QtFilterCaption(filters[1]), "SQL (*.sql) (*.sql *.ddl)");
    EXPECT_EQ(QtFilterCaption(SplitDialogFilter("QBuilder file (*.qb)|*.qb")[0]), "QBuilder file (*.qb)");
}

TEST(Menus, ShortcutsRadioItemsAndLookup)
{
    TPopupMenu menu(nullptr);
    auto* a = new TMenuItem(&menu);
    auto* b = new TMenuItem(&menu);
    menu.Items()->Add(a);
    menu.Items()->Add(b);
    a->SetRadioItem(true);
    b->SetRadioItem(true);
    a->SetShortCut(TextToShortCut("Ctrl+F5"));
    EXPECT_EQ(a->ShortCut(), scCtrl | (VK_F1 + 4));
    EXPECT_EQ(ShortCutToText(a->ShortCut()), "Ctrl+F5");
    EXPECT_EQ(menu.FindItemByShortCut(scCtrl | (VK_F1 + 4)), a);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    a->SetChecked(true);
    b->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
}

// Work that goes on after a message pump (a fetch's next block) starts without the vector
// state the pump's libraries left; and so after waiting for a thread.
TEST(TApplication, MessagePumpsLeaveTheUpperVectorHalvesFree)
{
    if (!DirtyUpperVectorState() || !UpperVectorStateInUse())
        GTEST_SKIP() << "this processor has no AVX or does not tell which state is in use";
    Application->ProcessMessages();
    EXPECT_FALSE(UpperVectorStateInUse());

    TMethodThread thread([] { DirtyUpperVectorState(); });
    DirtyUpperVectorState();
    thread.WaitFor();
    EXPECT_FALSE(UpperVectorStateInUse());
}

// The program's start-up gives it the system's clipboard: what it copies reaches other
// programs, and what they copy is pasted, Chinese text both ways.
TEST(TApplication, TheProgramSharesTheSystemsClipboard)
{
    IClipboardService* const testsOwn = &Clipboard();
    IDialogService* const testsDialogs = &Dialogs();
    Application->Initialize();
    IClipboardService& clipboard = Clipboard();
    EXPECT_NE(&clipboard, testsOwn);
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    ASSERT_TRUE(clipboard.SetData(CF_TEXT, Ansi("select 客戶 from t") + '\0'));
    clipboard.Close();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "select 客戶 from t");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("台北市"));
    EXPECT_EQ(clipboard.GetData(CF_TEXT), Ansi("台北市") + '\0');
    SetClipboardService(testsOwn);
    SetDialogService(testsDialogs);
}
