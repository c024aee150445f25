#include "editor/SynEditKbdHandler.h"
#include "editor/SynEditMethodChain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A companion component: logs its calls and may consume the key.
class TListener : public TObject {
public:
    TListener(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    void KeyDown(TObject*, uint16_t& key, TShiftState)
    {
        log_ += name_;
        if (consume)
            key = 0;
        if (reenter)
            reenter->ExecuteKeyDown(nullptr, key, {});
        if (raise)
            throw Exception("handler failed");
    }
    void KeyPress(TObject*, char& key)
    {
        log_ += name_;
        if (consume)
            key = 0;
    }
    void MouseDown(TObject*, TMouseButton, TShiftState, int, int) { log_ += name_; }
    void Notify(TObject*)
    {
        log_ += name_;
        if (raise)
            throw Exception(name_ + " failed");
    }
    void OnError(TObject*, Exception& e, bool& doContinue)
    {
        log_ += "[" + e.Message() + "]";
        doContinue = keepGoing;
        if (raise)
            throw Exception("again");
    }

    bool consume = false;
    bool raise = false;
    bool keepGoing = true;
    TSynEditKbdHandler* reenter = nullptr;

private:
    std::string name_;
    std::string& log_;
};

}  // namespace

TEST(SynEditKbdHandler, NewestHandlerRunsFirstAndMayConsumeTheKey)
{
    std::string log;
    TListener a("A", log), b("B", log);
    TSynEditKbdHandler handler;
    handler.AddKeyDownHandler(TKeyEvent(&a, &TListener::KeyDown));
    handler.AddKeyDownHandler(TKeyEvent(&b, &TListener::KeyDown));
    uint16_t key = VK_RETURN;
    handler.ExecuteKeyDown(nullptr, key, {});
    EXPECT_EQ(log, "BA");
    b.consume = true;
    log.clear();
    key = VK_RETURN;
    handler.ExecuteKeyDown(nullptr, key, {});
    EXPECT_EQ(log, "B");
    EXPECT_EQ(key, 0);

    handler.AddKeyPressHandler(TKeyPressEvent(&a, &TListener::KeyPress));
    handler.AddKeyPressHandler(TKeyPressEvent(&b, &TListener::KeyPress));
    log.clear();
    char c = 'x';
    handler.ExecuteKeyPress(nullptr, c);
    EXPECT_EQ(log, "B");
    EXPECT_EQ(c, 0);

    // The mouse chains call everyone.
    handler.AddMouseDownHandler(TMouseEvent(&a, &TListener::MouseDown));
    handler.AddMouseDownHandler(TMouseEvent(&b, &TListener::MouseDown));
    log.clear();
    handler.ExecuteMouseDown(nullptr, mbLeft, {}, 1, 1);
    EXPECT_EQ(log, "BA");
}

TEST(SynEditKbdHandler, RemoveTakesOutOneCopy)
{
    std::string log;
    TListener a("A", log), b("B", log);
    TSynEditKbdHandler handler;
    handler.AddKeyDownHandler(TKeyEvent(&a, &TListener::KeyDown));
    handler.AddKeyDownHandler(TKeyEvent(&a, &TListener::KeyDown));
    handler.RemoveKeyDownHandler(TKeyEvent(&a, &TListener::KeyDown));
    handler.RemoveKeyDownHandler(TKeyEvent(&b, &TListener::KeyDown));  // not hooked: nothing
    uint16_t key = 'A';
    handler.ExecuteKeyDown(nullptr, key, {});
    EXPECT_EQ(log, "A");
}

TEST(SynEditKbdHandler, ChainDoesNotRecurseAndRecoversFromAnException)
{
    std::string log;
    TListener a("A", log);
    TSynEditKbdHandler handler;
    a.reenter = &handler;
    handler.AddKeyDownHandler(TKeyEvent(&a, &TListener::KeyDown));
    uint16_t key = 'A';
    handler.ExecuteKeyDown(nullptr, key, {});
    EXPECT_EQ(log, "A") << "the nested run returned at once";

    a.reenter = nullptr;
    a.raise = true;
    EXPECT_THROW(handler.ExecuteKeyDown(nullptr, key, {}), Exception);
    a.raise = false;
    log.clear();
    handler.ExecuteKeyDown(nullptr, key, {});
    EXPECT_EQ(log, "A") << "a handler that raised does not leave the chain busy";
}

TEST(SynNotifyEventChain, CallsOldestFirstAndRemovesEveryCopy)
{
    std::string log;
    TListener a("A", log), b("B", log);
    TSynNotifyEventChain chain;
    chain.Add(TNotifyEvent(&a, &TListener::Notify));
    chain.Add(TNotifyEvent(&b, &TListener::Notify));
    chain.Add(TNotifyEvent(&a, &TListener::Notify));
    chain.Fire();
    EXPECT_EQ(log, "ABA");
    chain.Remove(TNotifyEvent(&a, &TListener::Notify));
    EXPECT_EQ(chain.Count(), 1);
    try {
        chain.Add(nullptr);
        FAIL();
    } catch (const ESynMethodChain& e) {
        EXPECT_STREQ(e.what(), "TSynNotifyEventChain.Entry : the parameter `AEvent' must be specified.");
    }
    try {
        chain.Remove(nullptr);
        FAIL();
    } catch (const ESynMethodChain& e) {
        EXPECT_STREQ(e.what(), "TSynNotifyEventChain.Remove: the parameter `AEvent' must be specified.");
    }
}

TEST(SynNotifyEventChain, ExceptionHandlerDecidesWhetherTheRestRun)
{
    std::string log;
    TListener a("A", log), b("B", log), guard("G", log);
    a.raise = true;
    TSynNotifyEventChain chain;
    chain.Add(TNotifyEvent(&a, &TListener::Notify));
    chain.Add(TNotifyEvent(&b, &TListener::Notify));
    EXPECT_THROW(chain.Fire(), Exception) << "without a handler the exception leaves the chain";
    EXPECT_EQ(log, "A");

    chain.ExceptionHandler = TSynExceptionEvent(&guard, &TListener::OnError);
    log.clear();
    chain.Fire();
    EXPECT_EQ(log, "A[A failed]B");
    guard.keepGoing = false;
    log.clear();
    chain.Fire();
    EXPECT_EQ(log, "A[A failed]");

    guard.raise = true;
    try {
        chain.Fire();
        FAIL();
    } catch (const ESynMethodChain& e) {
        EXPECT_STREQ(e.what(),
                     "TSynNotifyEventChain.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler");
    }
}
