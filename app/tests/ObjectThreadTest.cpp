#include "MainWindowFixture.h"

#include "app/common/MainState.h"
#include "app/common/ObjectThread.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/TempFolder.h"

#include <string>
#include <vector>

namespace {

// What a window's handler does: starts the thread and returns.
struct TRecorder {
    std::vector<std::string> events;
    bool methodOnMainThread = false;
    bool terminated = false;
    bool fatal = true;

    void Start(std::function<void()> method)
    {
        auto* thread = new TObjectThread(false, TThreadMethod([this, method] {
            methodOnMainThread = TThread::IsMainThread();
            events.push_back("method");
            method();
        }));
        thread->OnTerminate = TNotifyEvent([this](TObject* sender) {
            fatal = static_cast<TThread*>(sender)->FatalException() != nullptr;
            events.push_back("terminate");
            terminated = true;
        });
        events.push_back("handler returns");
    }
};

}  // namespace

TEST(ObjectThread, RunsItsMethodOnTheMainThreadAfterTheHandlerThenOnTerminate)
{
    TRecorder r;
    r.Start([] {});
    ASSERT_TRUE(PumpUntil([&] { return r.terminated; }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"handler returns", "method", "terminate"}));
    EXPECT_TRUE(r.methodOnMainThread);
}

TEST(ObjectThread, DropsTheExceptionOfItsMethodWithoutAMessage)
{
    TScriptedDialogs dialogs;
    TRecorder r;
    r.Start([] { throw Exception("fill failed"); });
    ASSERT_TRUE(PumpUntil([&] { return r.terminated; }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"handler returns", "method", "terminate"}));
    EXPECT_FALSE(r.fatal);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST(ObjectThread, WritesTheExceptionOfItsMethodToTheDatedLogOfTheWorkingFolder)
{
    TScriptedDialogs dialogs;
    TTempFolder folder;
    TFixedClock clock(TFixedClock::At(2008, 3, 26, 10, 0, 0));
    const AnsiString oldPath = AppPath;
    AppPath = folder.Path();
    TRecorder r;
    r.Start([] { throw Exception("fill failed"); });
    ASSERT_TRUE(PumpUntil([&] { return r.terminated; }));
    AppPath = oldPath;
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_NE(TTempFolder::Read(folder.File("SYS20080326.LOG")).find("TObjectThread: fill failed"), std::string::npos);
}
