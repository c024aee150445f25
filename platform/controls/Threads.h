// TThread: Execute runs on a thread of its own; Synchronize hands a method to the main
// thread through the Qt event queue and waits for it; OnTerminate runs on the main thread
// after Execute, and a FreeOnTerminate thread is freed there after it.
#pragma once

#include "platform/text/System.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class TThread : public TObject {
public:
    // Starts at once unless CreateSuspended; then Start runs it.
    explicit TThread(bool createSuspended);
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Resume() { Start(); }
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const;
    // Waits for Execute to end, serving synchronized calls meanwhile on the main thread.
    void WaitFor();
    bool FreeOnTerminate = false;
    TNotifyEvent OnTerminate;
    // The exception that ended Execute, if one did.
    std::exception_ptr FatalException() const { return fatal_; }

    // Runs Method on the main thread and waits for it; its exception is raised here.
    void Synchronize(const std::function<void()>& method);
    static bool IsMainThread();

protected:
    virtual void Execute() = 0;

private:
    void Run();
    void Finish();
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable finishedSignal_;
    bool started_ = false;
    bool finished_ = false;
    bool terminated_ = false;
    std::exception_ptr fatal_;
};

// Hands Method to the main thread to run after the messages already queued (from any thread).
void QueueOnMainThread(std::function<void()> method);
