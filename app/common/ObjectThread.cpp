#include "app/common/ObjectThread.h"

#include "app/common/FailureLog.h"

TObjectThread::TObjectThread(bool CreateSuspended, TThreadMethod Method) : TThread(CreateSuspended), Method(std::move(Method))
{
}

void TObjectThread::Execute()
{
    FreeOnTerminate = true;
    // The method reports the failures its user must see; whatever else it raises ends the
    // method quietly, with a line in the dated log, on the main thread that owns the log's
    // folder.
    Synchronize([this] {
        try {
            Method();
        } catch (const std::exception& failure) {
            LogFailure("TObjectThread", failure);
        } catch (...) {  // the same line in the log, for what is no std::exception
            LogFailure("TObjectThread", "an exception of unknown kind");
        }
    });
}
