#include "querybuilder/QBDBForm.h"

#include "platform/system/Dialogs.h"
#include "querybuilder/QBForms.h"

TOQBDBForm::TOQBDBForm(TComponent* owner) : TForm(owner)
{
    RegisterMethod("btnDirClick", TNotifyEvent(this, &TOQBDBForm::btnDirClick));
    ReadQBForm(this, "QBDBForm.vfm");
    ComboDB = QBComponent<TComboBox>(this, "ComboDB");
    EdtDir = QBComponent<TEdit>(this, "EdtDir");
    btnDir = QBComponent<TButton>(this, "btnDir");
    CheckDB = QBComponent<TCheckBox>(this, "CheckDB");
    BtnOk = QBComponent<TButton>(this, "BtnOk");
    BtnCancel = QBComponent<TButton>(this, "BtnCancel");
}

void TOQBDBForm::ShowChoice(const TOQBDatabaseChoice& choice)
{
    ComboDB->Items()->Assign(choice.Aliases);
    ComboDB->SetItemIndex(choice.AliasIndex);
    ComboDB->SetEnabled(choice.AliasesEnabled);
    CheckDB->SetEnabled(choice.AliasesEnabled);
    CheckDB->SetChecked(choice.SystemTables);
    EdtDir->SetText(choice.Directory);
}

void TOQBDBForm::TakeChoice(TOQBDatabaseChoice& choice) const
{
    choice.AliasIndex = ComboDB->ItemIndex();
    choice.Directory = EdtDir->Text();
    choice.SystemTables = CheckDB->Checked();
}

void TOQBDBForm::btnDirClick(TObject*)
{
    TFileDialogRequest request;
    request.DialogKind = TFileDialogRequest::Folder;
    request.Title = "Select Directory";
    request.InitialDir = EdtDir->Text();
    const TFileDialogAnswer answer = Dialogs().FileDialog(request);
    if (answer.Accepted)
        EdtDir->SetText(answer.FileName);
}

bool ShowDatabaseForm(TOQBDatabaseChoice& choice)
{
    TOQBDBForm form(nullptr);
    form.ShowChoice(choice);
    if (form.ShowModal() != mrOk)
        return false;
    form.TakeChoice(choice);
    return true;
}
