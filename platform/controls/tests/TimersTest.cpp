// Qt's timer service: a killed timer never ticks again, even when its deferred deletion
// waits for an event loop that a pumping caller never returns to.
#include "platform/controls/Timers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

TEST(QtTimers, AKilledTimerNeverTicks)
{
    int ticks = 0;
    const int id = TimerService().SetTimer(1, [&] { ++ticks; });
    TimerService().KillTimer(id);
    QThread::msleep(20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
}
