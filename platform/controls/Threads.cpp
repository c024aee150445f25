#include "platform/controls/Threads.h"

#include "platform/controls/WidgetBridge.h"
#include "platform/system/VectorState.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cstdint>
#include <map>

namespace {

// Threads that still exist, each with the serial it was made with: a queued start or finish
// of a thread freed meanwhile is dropped, also when a new thread has taken its address.
std::mutex gLiveMutex;
std::map<const TThread*, uint64_t> gLive;
uint64_t gLastSerial = 0;

// Runs Method on the main thread if T still is the thread it was at the call.
void QueueWhileLive(const TThread* t, std::function<void()> method)
{
    uint64_t serial = 0;
    {
        std::lock_guard lock(gLiveMutex);
        if (auto it = gLive.find(t); it != gLive.end())
            serial = it->second;
    }
    if (serial == 0)
        return;
    QueueOnMainThread([t, serial, method = std::move(method)] {
        {
            std::lock_guard lock(gLiveMutex);
            auto it = gLive.find(t);
            if (it == gLive.end() || it->second != serial)
                return;
        }
        method();
    });
}

}  // namespace

void QueueOnMainThread(std::function<void()> method)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(method), Qt::QueuedConnection);
}

bool TThread::IsMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

TThread::TThread(bool createSuspended)
{
    {
        std::lock_guard lock(gLiveMutex);
        gLive[this] = ++gLastSerial;
    }
    // Start from the event queue, so a derived class is fully made before Execute runs.
    if (!createSuspended)
        QueueWhileLive(this, [this] { Start(); });
}

TThread::~TThread()
{
    {
        std::lock_guard lock(gLiveMutex);
        gLive.erase(this);
    }
    if (thread_.joinable()) {
        terminated_ = true;
        thread_.join();
    }
}

void TThread::Start()
{
    std::lock_guard lock(mutex_);
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

bool TThread::Finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

void TThread::Run()
{
    try {
        Execute();
    } catch (...) {
        fatal_ = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedSignal_.notify_all();
    QueueWhileLive(this, [this] { Finish(); });
}

void TThread::Finish()
{
    if (thread_.joinable())
        thread_.join();
    try {
        if (OnTerminate)
            OnTerminate(this);
    } catch (const std::exception& e) {
        HandleApplicationException(e);
    }
    if (FreeOnTerminate)
        delete this;
}

void TThread::WaitFor()
{
    if (!IsMainThread()) {
        std::unique_lock lock(mutex_);
        finishedSignal_.wait(lock, [this] { return finished_; });
        return;
    }
    while (!Finished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ClearUpperVectorState();
}

void TThread::Synchronize(const std::function<void()>& method)
{
    if (IsMainThread()) {
        method();
        return;
    }
    std::mutex m;
    std::condition_variable done;
    bool ran = false;
    std::exception_ptr error;
    QueueOnMainThread([&] {
        try {
            method();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(m);
        ran = true;
        done.notify_all();
    });
    std::unique_lock lock(m);
    done.wait(lock, [&] { return ran; });
    if (error)
        std::rethrow_exception(error);
}
