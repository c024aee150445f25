// The BDE engine's "Select Database" dialog: an alias from the session's list or a folder
// of file tables, and whether an SQL database lists its system tables too.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "querybuilder/QBuilderBDE.h"

class TOQBDBForm : public TForm {
public:
    explicit TOQBDBForm(TComponent* owner);

    TComboBox* ComboDB;
    TEdit* EdtDir;
    TButton* btnDir;
    TCheckBox* CheckDB;
    TButton *BtnOk, *BtnCancel;

    void ShowChoice(const TOQBDatabaseChoice& choice);
    void TakeChoice(TOQBDatabaseChoice& choice) const;
    // Asks for a folder, starting at the one in EdtDir, and writes the chosen one there.
    void btnDirClick(TObject* Sender);
};

// Shows the form modally over Choice; on OK the choice takes what the user left in it.
bool ShowDatabaseForm(TOQBDatabaseChoice& choice);
