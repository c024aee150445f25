// The program's entry: the modules' start-up in module order, the application object, the
// main window (the only window made at start) and the message loop until it closes.
#include "app/utMain/MainForm.h"
#include "app/utMain/MainState.h"
#include "controls/base/RzCommonColors.h"
#include "controls/containers/RzContainerClasses.h"
#include "helpkit/HelpKit.h"
#include "platform/system/CommandLine.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    HelpKitStartup();
    {
        TApplication application(argc, argv);
        // The control set's colours read the screen, so it starts after the application.
        RzCommonInitialize();
        RzRegisterContainerClasses();
        Application->Initialize();
        Application->CreateForm(frmMain);
        Application->Run();
        RzCommonFinalize();
    }
    HelpKitShutdown();
    return 0;
}
