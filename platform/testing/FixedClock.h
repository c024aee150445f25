// Fixes "now", or steps the tick count, for a test and restores the system's afterwards.
#pragma once

#include "platform/text/DateTime.h"

class TFixedClock {
public:
    explicit TFixedClock(TDateTime at) : now_(at) { SetClock([this] { return now_; }); }
    ~TFixedClock() { SetClock(nullptr); }
    void Set(TDateTime at) { now_ = at; }

    static TDateTime At(int y, int mo, int d, int h, int mi, int s)
    {
        return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
    }

private:
    TDateTime now_;
};

// A tick count that moves on by a fixed step at every reading, for a test, restoring the
// system's afterwards.
class TSteppingTicks {
public:
    explicit TSteppingTicks(uint32_t step) : step_(step) { SetTickCount([this] { return ticks_ += step_; }); }
    ~TSteppingTicks() { SetTickCount(nullptr); }

private:
    uint32_t step_, ticks_ = 0;
};
