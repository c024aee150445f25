#include "app/utSelectDBObject/SelectDBObjectForm.h"

#include "app/common/AppForms.h"
#include "app/common/CurrentConnection.h"
#include "app/common/FailureLog.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/text/AnsiStrings.h"

TfrmSelectDBObject* frmSelectDBObject = nullptr;
AnsiString SelectedObjectName;

namespace {

// The entry of Items whose text is Text exactly (letter case too), or -1.
int ExactEntry(const TStrings& items, const AnsiString& text)
{
    for (int i = 0; i < items.Count(); ++i)
        if (items.Strings(i) == text)
            return i;
    return -1;
}

}  // namespace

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
        rules_ = frmMain->NameRules();
        const std::vector<TCatalogTable> objects = frmMain->Connection().CommandEngine().ListObjects(false, "*");
        // Each entry is its object as a statement spells it, upper-cased as the tree shows it
        // where that names the same object: two objects never read the same, and the entry
        // picked goes into the script as it reads.
        // The sorted box drops an entry equal to one it holds: equal in every letter's case,
        // where MyTable and mytable are two tables.
        auto* items = static_cast<TStringList*>(cbTable->Items());
        items->SetCaseSensitive(true);
        items->BeginUpdate();
        items->Clear();
        for (const TCatalogTable& object : objects)
            items->Add(ShownQualifiedName(*rules_, object.schema, object.name));
        items->EndUpdate();
    } catch (const std::exception& failure) {
        // The box stays without entries and the user may still type a name; why goes to the
        // error log, the engines' listing showing no box of its own.
        LogFailure("TfrmSelectDBObject.FormCreate", failure);
    }
    cbTable->SetText(SelectedObjectName);
}

void TfrmSelectDBObject::cbTableExit(TObject*)
{
    if (Trim(cbTable->Text()).empty())
        return;
    // The columns come from the catalog, so no row of the table is read; a table that cannot
    // be described (a name typed by hand that does not exist) offers none.
    try {
        const AnsiString table = Trim(cbTable->Text());
        cbColumn->Items()->Clear();
        frmMain->Connection().CommandEngine().GetFieldNames(table, cbColumn->Items());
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
        // The table goes in as its entry reads, or as typed; a column of the list is its name
        // exactly as the database holds it, one typed by hand goes in as typed.
        const AnsiString column = cbColumn->Text();
        if (Trim(column).empty())
            SelectedObjectName = cbTable->Text();
        else if (rules_ && ExactEntry(*cbColumn->Items(), column) >= 0)
            SelectedObjectName = SqlIdentifier(*rules_, column);
        else
            SelectedObjectName = column;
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
