// TObjectThread: hands one method of a window to the main thread and frees itself. The
// method runs when the main thread next serves synchronized calls (normally right after
// the handler that made the thread returns); then OnTerminate runs, on the main thread.
#pragma once

#include "platform/controls/Threads.h"

using TThreadMethod = TMethodPtr<void()>;

class TObjectThread : public TThread {
public:
    TObjectThread(bool CreateSuspended, TThreadMethod Method);

protected:
    void Execute() override;

private:
    TThreadMethod Method;
};
