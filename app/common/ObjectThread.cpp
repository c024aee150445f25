#include "app/common/ObjectThread.h"

TObjectThread::TObjectThread(bool CreateSuspended, TThreadMethod Method) : TThread(CreateSuspended), Method(std::move(Method))
{
}

void TObjectThread::Execute()
{
    FreeOnTerminate = true;
    // The method reports its own failures; whatever else it raises is dropped unseen.
    try {
        Synchronize([this] { Method(); });
    } catch (...) {
    }
}
