// The script page's two synchronized method threads: TSQLThread carries a run (or a result
// export), TViewThread a string-grid fill. Both hand their page method to the main thread
// once the handler that made them has returned, then free themselves.
#pragma once

#include "app/common/ObjectThread.h"

class TSQLThread : public TObjectThread {
public:
    using TObjectThread::TObjectThread;
};

class TViewThread : public TObjectThread {
public:
    using TObjectThread::TObjectThread;
};
