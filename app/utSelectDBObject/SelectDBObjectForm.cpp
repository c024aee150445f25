#include "app/utSelectDBObject/SelectDBObjectForm.h"

#include "app/common/AppForms.h"
#include "app/common/MainState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/text/AnsiStrings.h"

TfrmSelectDBObject* frmSelectDBObject = nullptr;

TfrmSelectDBObject::TfrmSelectDBObject(TComponent* owner) : TForm(owner)
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TfrmSelectDBObject::FormCreate));
    RegisterMethod("cbTableExit", TNotifyEvent(this, &TfrmSelectDBObject::cbTableExit));
    RegisterMethod("btnOKClick", TNotifyEvent(this, &TfrmSelectDBObject::btnOKClick));
    RegisterMethod("btnCancelClick", TNotifyEvent(this, &TfrmSelectDBObject::btnCancelClick));
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmSelectDBObject::FormClose));
    CreateAppForm(this, "SelectDBObjectForm.vfm", [this] {
        RzSplitter1 = FormComponent<TRzSplitter>(this, "RzSplitter1");
        cbTable = FormComponent<TRzComboBox>(this, "cbTable");
        cbColumn = FormComponent<TRzComboBox>(this, "cbColumn");
        btnOK = FormComponent<TRzBitBtn>(this, "btnOK");
        btnCancel = FormComponent<TRzBitBtn>(this, "btnCancel");
        // Form files carry no cursors.
        btnOK->SetCursor(crHandPoint);
        btnCancel->SetCursor(crHandPoint);
    });
}

void TfrmSelectDBObject::FormCreate(TObject*)
{
    // An object list that fails leaves the table box without entries.
    try {
        if (DBLink.DBEngine == "BDE")
            BDEAccess->GetObjectList(cbTable->Items(), false, false, "*");
        else
            ADOAccess->GetObjectList(cbTable->Items(), false, false, "*");
    } catch (const std::exception&) {
        // The engine has shown its own failure; the user may still type a name.
    }
    cbTable->SetText(SelectedObjectName);
}

void TfrmSelectDBObject::cbTableExit(TObject*)
{
    const AnsiString table = Trim(cbTable->Text());
    if (table.empty())
        return;
    // The columns come from the catalog, so no row of the table is read; a table that cannot
    // be described (a name typed by hand that does not exist) offers none.
    try {
        cbColumn->Items()->Clear();
        if (DBLink.DBEngine == "BDE")
            BDEAccess->GetFieldNames(table, cbColumn->Items());
        else
            ADOAccess->GetFieldNames(table, cbColumn->Items());
        if (cbColumn->Items()->Count() > 0) {
            // An empty entry, first in the sorted box, makes "no column" the default choice.
            cbColumn->Items()->Add("");
            cbColumn->SetItemIndex(cbColumn->Items()->IndexOf(""));
        }
    } catch (const std::exception&) {
        // A table without a column list is still a choice: the name goes in alone.
    }
}

void TfrmSelectDBObject::btnOKClick(TObject*)
{
    try {
        SelectedObjectName = Trim(cbColumn->Text()).empty() ? cbTable->Text() : cbColumn->Text();
    } catch (const std::exception&) {
        // Without the texts of the boxes there is no answer: the page inserts nothing, which
        // the user sees.
    }
    Close();
}

void TfrmSelectDBObject::btnCancelClick(TObject*)
{
    SelectedObjectName.clear();
    Close();
}

void TfrmSelectDBObject::FormClose(TObject*, TCloseAction& Action)
{
    Action = caFree;
    // Freed only once pending messages are handled: until then the closed window must not be
    // found by its name and shown again.
    SetName("");
    frmSelectDBObject = nullptr;
}
