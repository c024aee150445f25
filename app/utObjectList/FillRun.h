// One fill of the object tree. Fills pump messages between items, so a click can close the
// program, free the frame or start another fill meanwhile; a fill asks Step whether it may
// go on, and stops without touching the tree or the frame once it may not.
#pragma once

#include "app/common/MainState.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "platform/classes/LiveReference.h"

#include <chrono>

class TFillRun {
public:
    // Between two pumps of a fill: a click waits at most this long, far below what a user
    // notices, while a pump and a progress repaint per item would cost more than the item.
    static constexpr std::chrono::milliseconds PumpInterval{10};

    explicit TFillRun(TfraObjectList& frame)
        : frame_(frame), frameLive_(&frame), generation_(++frame.fillGeneration_)
    {
    }
    TFillRun(const TFillRun&) = delete;
    TFillRun& operator=(const TFillRun&) = delete;

    bool FrameAlive() const { return frameLive_.Alive(); }
    // The frame is still there and no later fill or tree change has overtaken this one.
    bool Current() const { return FrameAlive() && frame_.fillGeneration_ == generation_; }
    // After item DONE of TOTAL (progress shown when TOTAL is given): after the first item
    // and then once per PumpInterval, shows the progress and handles pending messages.
    // Between pumps nothing but the program's closing can overtake the fill. Answers
    // whether the fill may go on.
    bool Step(int done = 0, int total = 0)
    {
        const auto now = std::chrono::steady_clock::now();
        if (pumped_ && now - lastPump_ < PumpInterval)
            return !AppClosing;
        pumped_ = true;
        if (total > 0)
            frame_.ProgressBar->SetPercent(static_cast<uint16_t>(done * 100 / total));
        Application->ProcessMessages();
        // The pump itself may have taken a while (a paint): the interval counts from its end.
        lastPump_ = std::chrono::steady_clock::now();
        return Current() && !AppClosing;
    }

private:
    TfraObjectList& frame_;
    TLiveReference frameLive_;
    unsigned generation_;
    bool pumped_ = false;
    std::chrono::steady_clock::time_point lastPump_;
};
