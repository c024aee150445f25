// The help kit's start-up and shut-down, called by the program's entry: start-up loads the
// HTML Help control and then probes the environment and creates the debug log; shut-down
// undoes both in the opposite order. The command line must be set (SetCommandLine) before.
#pragma once

void HelpKitStartup();
void HelpKitShutdown();
