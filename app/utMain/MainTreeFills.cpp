// The main window's side of the object tree: double click and refresh, the handlers it
// forwards to the frame, and the thread methods that run the frame's fills.
#include "app/utMain/MainForm.h"

#include "app/common/MainGlyphs.h"
#include "app/common/ObjectThread.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/classes/LiveReference.h"
#include "platform/text/Cp950.h"

void TfrmMain::BindObjectListHandlers()
{
    TTreeView* tree = ObjectList->tvDB;
    tree->OnDblClick = TNotifyEvent(this, &TfrmMain::ObjectListtvDBDblClick);
    tree->OnClick = TNotifyEvent(this, &TfrmMain::ObjectListtvDBClick);
    tree->OnDragOver = TDragOverEvent(this, &TfrmMain::ObjectListtvDBDragOver);
    tree->OnMouseMove = TMouseMoveEvent(this, &TfrmMain::ObjectListtvDBMouseMove);
    ObjectList->tbRefresh->OnClick = TNotifyEvent(this, &TfrmMain::ObjectListtbRefreshClick);
    ObjectList->tbStop->OnClick = TNotifyEvent(this, &TfrmMain::ObjectListtbStopClick);
    BindTreeCommands();
}

void TfrmMain::StartTreeFill(void (TfrmMain::*bde)(), void (TfrmMain::*ado)(), TNotifyEvent onTerminate)
{
    // A fill reads through the engine's connection and would open it again: after a
    // disconnect nothing is read until the user connects anew.
    TDBCommon* engine = connection_.Engine();
    if (!engine || !engine->IsConnected())
        return;
    void (TfrmMain::*fill)() = WithEngine(*engine, [&](TVeskBDE&) { return bde; }, [&](TVeskADO&) { return ado; });
    // The thread runs the fill on this thread once the handler has returned, when the window
    // may already be gone; it frees itself.
    auto* thread = new TObjectThread(false, Guarded(this, fill));
    thread->OnTerminate = onTerminate;
}

void TfrmMain::ObjectListtvDBDblClick(TObject*)
{
    TTreeNode* node = ObjectList->tvDB->Selected();
    if (!node)
        return;
    switch (node->Level()) {
    case 2:
        if (!node->HasChildren()) {
            TTreeNodes* nodes = ObjectList->tvDB->Items();
            TTreeNode* columns = nodes->AddChild(node, ColumnsFolderText);
            columns->SetImageIndex(oiColumnsFolder);
            columns->SetSelectedIndex(oiColumnsFolder);
            TTreeNode* indexes = nodes->AddChild(node, IndexesFolderText);
            indexes->SetImageIndex(oiIndexesFolder);
            indexes->SetSelectedIndex(oiIndexesFolder);
        }
        break;
    case 3:
        if (node->Index() == 0)
            StartTreeFill(&TfrmMain::DoFillColumnsBDE, &TfrmMain::DoFillColumnsADO);
        else if (node->Index() == 1)
            StartTreeFill(&TfrmMain::DoFillIndexesBDE, &TfrmMain::DoFillIndexesADO);
        break;
    case 4:
        if (node->Parent()->Index() == 0)
            StartTreeFill(&TfrmMain::DoFillColumnDetailsBDE, &TfrmMain::DoFillColumnDetailsADO);
        break;
    default:
        break;
    }
}

bool TfrmMain::ReconnectEngine()
{
    try {
        if (TDBCommon* engine = connection_.Engine())
            engine->Reconnect();
        return true;
    } catch (const std::exception& e) {
        const AnsiString message = e.what();
        connection_.DisconnectEngines();
        ShowConnectionState(giNotConnected, message);
        ErrorBox(Ansi("錯誤!"), message);
        return false;
    }
}

// The refreshed branch is emptied only once its engine is known to answer: after a
// disconnect, or when the connection cannot be opened again, the tree stays as it was.
void TfrmMain::ObjectListtbRefreshClick(TObject* Sender)
{
    TTreeNode* node = ObjectList->tvDB->Selected();
    if (ObjectList->tvDB->Items()->Count() == 0 || !node)
        return;
    // A table, a column or an index is read again with the folder that holds it: the user
    // asked for what is there now, and a selected table used to refresh nothing.
    if (node->Level() == 2 || node->Level() == 4) {
        node = node->Parent();
        ObjectList->tvDB->SetSelected(node);
    }
    const int level = node->Level();
    if (level != 0 && level != 1 && level != 3)
        return;
    if (!connection_.Connected()) {
        ErrorBox(Ansi("錯誤!"), NotConnectedHint());
        return;
    }
    ObjectList->StopFills();
    if (level == 3) {
        node->DeleteChildren();
        ObjectListtvDBDblClick(Sender);
        return;
    }
    if (!ReconnectEngine())
        return;
    node->DeleteChildren();
    const TNotifyEvent caption = Guarded(this, &TfrmMain::UpdateConnectionCaption);
    if (level == 0)
        StartTreeFill(&TfrmMain::DoFillTreeBDE, &TfrmMain::DoFillTreeADO, caption);
    else
        StartTreeFill(&TfrmMain::DoFillFolderBDE, &TfrmMain::DoFillFolderADO, caption);
}

void TfrmMain::ObjectListtvDBClick(TObject* Sender) { ObjectList->tvDBClick(Sender); }

void TfrmMain::ObjectListtbStopClick(TObject* Sender) { ObjectList->tbStopClick(Sender); }

void TfrmMain::ObjectListtvDBDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    ObjectList->tvDBDragOver(Sender, Source, X, Y, State, Accept);
}

void TfrmMain::ObjectListtvDBMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    ObjectList->tvDBMouseMove(Sender, Shift, X, Y);
}

namespace {

// The selected schema folder's text; '' when the selection is no longer a folder.
AnsiString SelectedFolderText(TfraObjectList* list)
{
    TTreeNode* node = list->tvDB->Selected();
    return node && node->Level() == 1 ? node->Text() : AnsiString();
}

}  // namespace

void TfrmMain::DoFillTreeBDE() { ObjectList->FillObjectTreeBDE(connection_.BDEAccess(), ""); }

void TfrmMain::DoFillTreeADO() { ObjectList->FillObjectTreeADO(connection_.ADOAccess(), ""); }

void TfrmMain::DoFillFolderBDE()
{
    if (AnsiString folder = SelectedFolderText(ObjectList); !folder.empty())
        ObjectList->FillObjectTreeBDE(connection_.BDEAccess(), folder);
}

void TfrmMain::DoFillFolderADO()
{
    if (AnsiString folder = SelectedFolderText(ObjectList); !folder.empty())
        ObjectList->FillObjectTreeADO(connection_.ADOAccess(), folder);
}

void TfrmMain::DoFillColumnsBDE() { ObjectList->FillColumnsBDE(connection_.BDEAccess()->Database.get()); }

void TfrmMain::DoFillColumnsADO() { ObjectList->FillColumnsADO(connection_.ADOAccess()->Connection.get()); }

void TfrmMain::DoFillIndexesBDE() { ObjectList->FillIndexesBDE(connection_.BDEAccess()->Database.get()); }

void TfrmMain::DoFillIndexesADO() { ObjectList->FillIndexesADO(connection_.ADOAccess()->Connection.get()); }

void TfrmMain::DoFillColumnDetailsBDE() { ObjectList->FillColumnDetailsBDE(connection_.BDEAccess()->Database.get()); }

void TfrmMain::DoFillColumnDetailsADO() { ObjectList->FillColumnDetailsADO(connection_.ADOAccess()->Connection.get()); }
