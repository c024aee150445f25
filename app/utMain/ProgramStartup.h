// The application object with the control set started after it (the set's colours read the
// screen, so it starts once the application exists), ended in the opposite order. The
// program, the windows' tests and the benchmarks all make their windows under it, so that a
// window made anywhere finds every class its form file names.
#pragma once

#include "platform/controls/Forms.h"

#include <memory>

class TProgramStartup {
public:
    TProgramStartup(int& argc, char** argv);
    ~TProgramStartup();
    TProgramStartup(const TProgramStartup&) = delete;
    TProgramStartup& operator=(const TProgramStartup&) = delete;

private:
    std::unique_ptr<TApplication> application_;
};
