// Actions a test queues for the main thread, to run while the code under test pumps messages.
// They run only during the test that queued them: one still queued when its test ends (the
// window it waits for never came up, the rows never showed) is dropped, never run in a later
// test on the first one's freed locals.
#pragma once

#include "platform/controls/Threads.h"

#include <functional>

// Counts the tests ended so far; the test program's listener advances it.
inline unsigned& TestsEnded()
{
    static unsigned ended = 0;
    return ended;
}

inline void QueueInTest(std::function<void()> action)
{
    QueueOnMainThread([test = TestsEnded(), action = std::move(action)] {
        if (test == TestsEnded())
            action();
    });
}
