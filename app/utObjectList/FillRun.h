// One fill of the object tree. Fills pump messages between items, so a click can close the
// program, free the frame or start another fill meanwhile; a fill asks Pump whether it may
// go on, and stops without touching the tree or the frame once it may not.
#pragma once

#include "app/common/MainState.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "platform/classes/LiveReference.h"

class TFillRun {
public:
    explicit TFillRun(TfraObjectList& frame)
        : frame_(frame), frameLive_(&frame), generation_(++frame.fillGeneration_)
    {
    }
    TFillRun(const TFillRun&) = delete;
    TFillRun& operator=(const TFillRun&) = delete;

    bool FrameAlive() const { return frameLive_.Alive(); }
    // The frame is still there and no later fill or tree change has overtaken this one.
    bool Current() const { return FrameAlive() && frame_.fillGeneration_ == generation_; }
    // Handles pending messages; answers whether the fill may go on.
    bool Pump() const
    {
        Application->ProcessMessages();
        return Current() && !AppClosing;
    }

private:
    TfraObjectList& frame_;
    TLiveReference frameLive_;
    unsigned generation_;
};
