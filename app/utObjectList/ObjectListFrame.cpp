#include "app/utObjectList/ObjectListFrame.h"

#include "app/common/AppForms.h"
#include "app/utObjectList/ObjectListGlyphs.h"

TfraObjectList::TfraObjectList(TComponent* owner) : TFrame(owner)
{
    RegisterMethods();
    ReadAppForm(this, "ObjectListFrame.vfm");
    FindComponents();
    LoadObjectListGlyphs(*imgLstMenu);
    tvDB->SetShowRoot(false);
    tvDB->SetCursor(crHandPoint);
    BDETable = new TTable(this);
    BDETable->SetName("BDETable");
    ADOTable = new TADOTable(this);
    ADOTable->SetName("ADOTable");
    objectNames_ = std::make_unique<TStringList>();
    ObjectNames = objectNames_.get();
}

void TfraObjectList::RegisterMethods()
{
    RegisterMethod("tvDBClick", TNotifyEvent(this, &TfraObjectList::tvDBClick));
    RegisterMethod("tbStopClick", TNotifyEvent(this, &TfraObjectList::tbStopClick));
    RegisterMethod("tvDBDragOver", TDragOverEvent(this, &TfraObjectList::tvDBDragOver));
    RegisterMethod("tvDBMouseMove", TMouseMoveEvent(this, &TfraObjectList::tvDBMouseMove));
    RegisterMethod("meTruncateTable2Click", TNotifyEvent(this, &TfraObjectList::meTruncateTable2Click));
}

void TfraObjectList::FindComponents()
{
    ProgressBar = FormComponent<TRzProgressBar>(this, "ProgressBar");
    tvDB = FormComponent<TTreeView>(this, "tvDB");
    Tbar = FormComponent<TToolBar>(this, "Tbar");
    tbBrowse = FormComponent<TToolButton>(this, "tbBrowse");
    tbEdit = FormComponent<TToolButton>(this, "tbEdit");
    tbExport = FormComponent<TToolButton>(this, "tbExport");
    tbImport = FormComponent<TToolButton>(this, "tbImport");
    tbStop = FormComponent<TToolButton>(this, "tbStop");
    tbRefresh = FormComponent<TToolButton>(this, "tbRefresh");
    pmMenu = FormComponent<TPopupMenu>(this, "pmMenu");
    meBrowse = FormComponent<TMenuItem>(this, "meBrowse");
    meEdit = FormComponent<TMenuItem>(this, "meEdit");
    meExport = FormComponent<TMenuItem>(this, "meExport");
    meImport = FormComponent<TMenuItem>(this, "meImport");
    meTruncateTable = FormComponent<TMenuItem>(this, "meTruncateTable");
    meDROPTable = FormComponent<TMenuItem>(this, "meDROPTable");
    meNewScript = FormComponent<TMenuItem>(this, "meNewScript");
    meSelect = FormComponent<TMenuItem>(this, "meSelect");
    meInsert = FormComponent<TMenuItem>(this, "meInsert");
    meUpdate = FormComponent<TMenuItem>(this, "meUpdate");
    meDelete = FormComponent<TMenuItem>(this, "meDelete");
    meDropTable2 = FormComponent<TMenuItem>(this, "meDropTable2");
    meTruncateTable2 = FormComponent<TMenuItem>(this, "meTruncateTable2");
    meAlterTable = FormComponent<TMenuItem>(this, "meAlterTable");
    meCreateIndex = FormComponent<TMenuItem>(this, "meCreateIndex");
    imgLstMenu = FormComponent<TImageList>(this, "imgLstMenu");
}

// Which tree commands apply: tables take every command; views cannot be edited, imported
// through the menu, truncated or altered; folders under a table act on that table's data;
// columns and their details have nothing to refresh.
void TfraObjectList::tvDBClick(TObject*)
{
    TTreeNode* node = tvDB->Selected();
    if (tvDB->Items()->Count() == 0 || !node)
        return;
    const int level = node->Level();
    const bool object = level >= 2;
    const bool table = level == 2 && node->ImageIndex() == oiTable;
    const bool view = level == 2 && !table;

    tbBrowse->SetEnabled(object);
    tbEdit->SetEnabled(table);
    tbExport->SetEnabled(object);
    tbImport->SetEnabled(object);
    tbRefresh->SetEnabled(level <= 3);
    meBrowse->SetEnabled(object);
    meExport->SetEnabled(object);
    meImport->SetEnabled(object && !view);
    meEdit->SetEnabled(table);
    meTruncateTable->SetEnabled(table);
    meDROPTable->SetEnabled(level == 2);
    meNewScript->SetEnabled(level == 2);
    meDropTable2->SetEnabled(table);
    meTruncateTable2->SetEnabled(table);
    meAlterTable->SetEnabled(table);
    meCreateIndex->SetEnabled(table);
}

void TfraObjectList::tbStopClick(TObject*) { StopFlag = true; }

void TfraObjectList::tvDBDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
    Accept = dynamic_cast<TTreeView*>(Source) != nullptr;
}

void TfraObjectList::tvDBMouseMove(TObject*, TShiftState, int, int) { tvDB->SetFocus(); }

// The main window binds its own handler to the menu item.
void TfraObjectList::meTruncateTable2Click(TObject*) {}
