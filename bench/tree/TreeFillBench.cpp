// One run of the object-tree benchmark, in a process of its own so that its time and peak
// memory are what the user waits for. Both modes start the application and its main window
// (shown with "shown"), then open the ADO engine's connection on a SQLite file:
//   list: lists the objects, as a connect does before the tree fills;
//   fill: fills the whole tree through the main window, as after a connect;
//   pump: fills, then times message pumping over the filled tree (one pump per call);
//   folder: fills, opens the schema folder and times refreshing it (objects read again).
// The first line of output is the seconds of the step (the listing or the fill) alone, without
// the start-up or the connect; then "objects N" and the connect's seconds.
// Usage: bench_tree_fill list|fill|pump|folder FILE [shown]
#include "app/common/MainState.h"
#include "app/utMain/MainForm.h"
#include "app/utMain/ProgramStartup.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "core/VeskDB2007/VeskADO.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc < 3 ? "" : argv[1];
    if (mode != "list" && mode != "fill" && mode != "pump" && mode != "folder") {
        std::fprintf(stderr, "usage: bench_tree_fill list|fill|pump|folder FILE [shown]\n");
        return 2;
    }
    TProgramStartup startup(argc, argv);
    TfrmMain* mainForm = nullptr;
    Application->CreateForm(mainForm);
    frmMain = mainForm;
    if (argc > 3 && std::strcmp(argv[3], "shown") == 0) {
        mainForm->Show();
        Application->ProcessMessages();
    }
    const auto connecting = std::chrono::steady_clock::now();
    TVeskADO* ADOAccess = mainForm->Connection().ADOAccess();
    ADOAccess->Connection->LoginPrompt = false;
    ADOAccess->Connection->SetConnectionString(AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + argv[2]);
    ADOAccess->Connection->Open();

    const double connectSeconds = Seconds(connecting);
    const auto start = std::chrono::steady_clock::now();
    int objects = 0;
    if (mode == "list") {
        TStringList entries;
        ADOAccess->GetObjectList(&entries, false, true, "*");
        objects = entries.Count();
    } else {
        mainForm->DoFillTreeADO();
        objects = mainForm->ObjectList->ObjectNames->Count();
    }
    // The events the step queued (the tree's paint when shown) are part of the wait.
    Application->ProcessMessages();
    // The step's own seconds first, alone on their line, for a benchmark to read.
    std::printf("%.6f\nobjects %d\nconnect_seconds %.3f\n", Seconds(start), objects, connectSeconds);

    if (mode == "folder") {
        TTreeNode* folder = mainForm->ObjectList->tvDB->Items()->GetFirstNode()->GetFirstChild();
        folder->Expand(false);
        mainForm->ObjectList->tvDB->SetSelected(folder);
        Application->ProcessMessages();
        const auto refreshing = std::chrono::steady_clock::now();
        folder->DeleteChildren();
        mainForm->DoFillFolderADO();
        std::printf("folder_objects %d folder_seconds %.3f\n", folder->Count(), Seconds(refreshing));
    }
    if (mode == "pump") {
        constexpr int pumps = 20000;
        const auto pumping = std::chrono::steady_clock::now();
        for (int i = 0; i < pumps; ++i)
            Application->ProcessMessages();
        std::printf("pump_microseconds %.2f\n", Seconds(pumping) * 1e6 / pumps);
    }
    return objects > 0 ? 0 : 1;
}
