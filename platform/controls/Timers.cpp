#include "platform/controls/Timers.h"

#include "platform/controls/WidgetBridge.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace {

class TQtTimers : public ITimerService {
public:
    TQtTimers() { clock_.start(); }
    int SetTimer(int intervalMs, std::function<void()> tick) override
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(intervalMs);
        QObject::connect(timer.get(), &QTimer::timeout, [tick] {
            try {
                tick();
            } catch (const std::exception& e) {
                HandleApplicationException(e);
            }
        });
        timer->start();
        const int id = nextId_++;
        timers_[id] = std::move(timer);
        return id;
    }
    void KillTimer(int id) override
    {
        auto it = timers_.find(id);
        if (it == timers_.end())
            return;
        // A timer may be killed from its own tick: let Qt finish with it first. Stopped now,
        // it never ticks for an owner that is gone before the deferred delete comes.
        it->second->stop();
        it->second.release()->deleteLater();
        timers_.erase(it);
    }
    uint64_t TickCount() const override { return static_cast<uint64_t>(clock_.elapsed()); }

private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
    int nextId_ = 1;
    QElapsedTimer clock_;
};

ITimerService* gService = nullptr;

}  // namespace

ITimerService& TimerService()
{
    if (!gService) {
        // Never destroyed: timers held by static objects (the blinking-controls list) are
        // killed while the process exits, after every function-level static is gone, as when
        // the display goes away and Qt ends the program from inside its event loop.
        static TQtTimers* qtTimers = new TQtTimers;
        gService = qtTimers;
    }
    return *gService;
}

ITimerService* SetTimerService(ITimerService* service)
{
    ITimerService* previous = gService;
    gService = service;
    return previous;
}

TManualTimers::TManualTimers() : previous_(SetTimerService(this)) {}
TManualTimers::~TManualTimers() { SetTimerService(previous_); }

int TManualTimers::SetTimer(int intervalMs, std::function<void()> tick)
{
    const int id = nextId_++;
    timers_[id] = Timer{std::max(1, intervalMs), now_ + static_cast<uint64_t>(std::max(1, intervalMs)), std::move(tick)};
    return id;
}

void TManualTimers::KillTimer(int id) { timers_.erase(id); }

void TManualTimers::Advance(int ms)
{
    const uint64_t end = now_ + static_cast<uint64_t>(std::max(0, ms));
    while (true) {
        int nextId = 0;
        uint64_t nextDue = end + 1;
        for (auto& [id, t] : timers_)
            if (t.due < nextDue) {
                nextDue = t.due;
                nextId = id;
            }
        if (!nextId)
            break;
        now_ = nextDue;
        Timer& t = timers_[nextId];
        t.due += static_cast<uint64_t>(t.interval);
        auto tick = t.tick;  // the tick may kill or add timers
        tick();
    }
    now_ = end;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Update(); }

TTimer::~TTimer()
{
    Destroying();
    if (id_)
        TimerService().KillTimer(id_);
}

void TTimer::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    enabled_ = value;
    Update();
}

void TTimer::SetInterval(int ms)
{
    if (interval_ == ms)
        return;
    interval_ = ms;
    Update();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    Update();
}

void TTimer::Update()
{
    if (id_) {
        TimerService().KillTimer(id_);
        id_ = 0;
    }
    // No timer runs while the form is read or without an interval.
    if (enabled_ && interval_ > 0 && !HasState(csLoading))
        id_ = TimerService().SetTimer(interval_, [this] {
            if (OnTimer)
                OnTimer(this);
        });
}
