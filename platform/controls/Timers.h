// TTimer over a timer service: Qt's timers in the program, a clock that tests advance by
// hand, so that blinking, repeats and hot tracking are tested without waiting.
#pragma once

#include "platform/classes/Component.h"

#include <cstdint>
#include <functional>
#include <map>

class ITimerService {
public:
    virtual ~ITimerService() = default;
    // Calls Tick every Interval milliseconds until killed; answers the timer's id (never 0).
    virtual int SetTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void KillTimer(int id) = 0;
    // Milliseconds since an arbitrary start (the system tick count).
    virtual uint64_t TickCount() const = 0;
};

// The service in force; Qt's unless a test installed another.
ITimerService& TimerService();
ITimerService* SetTimerService(ITimerService* service);

// A clock that moves only when told; installs itself for its lifetime.
class TManualTimers : public ITimerService {
public:
    TManualTimers();
    ~TManualTimers() override;
    int SetTimer(int intervalMs, std::function<void()> tick) override;
    void KillTimer(int id) override;
    uint64_t TickCount() const override { return now_; }
    // Moves the clock on, firing every timer that falls due, in time order.
    void Advance(int ms);
    int ActiveTimers() const { return static_cast<int>(timers_.size()); }

private:
    struct Timer {
        int interval;
        uint64_t due;
        std::function<void()> tick;
    };
    std::map<int, Timer> timers_;
    uint64_t now_ = 0;
    int nextId_ = 1;
    ITimerService* previous_;
};

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    TNotifyEvent OnTimer;
    void Loaded() override;

private:
    void Update();
    bool enabled_ = true;
    int interval_ = 1000;
    int id_ = 0;
};
