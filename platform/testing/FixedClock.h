// Fixes "now" for a test and restores the system clock afterwards.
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
