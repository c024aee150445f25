// The program's entry: the modules' start-up in module order, the application object, the
// main window (the only window made at start) and the message loop until it closes.
#include "app/utMain/MainForm.h"
#include "app/utMain/ProgramStartup.h"
#include "helpkit/HelpKit.h"
#include "platform/system/CommandLine.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    HelpKitStartup();
    {
        TProgramStartup startup(argc, argv);
        Application->Initialize();
        TfrmMain* mainForm = nullptr;
        Application->CreateForm(mainForm);
        Application->Run();
    }
    HelpKitShutdown();
    return 0;
}
