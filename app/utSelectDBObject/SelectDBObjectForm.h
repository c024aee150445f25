// The object picker: a table of the connected database and, optionally, one of its columns,
// chosen modally and handed back through SelectedObjectName as a statement spells it.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzComboBox.h"
#include "controls/containers/RzSplit.h"
#include "platform/controls/Forms.h"
#include "platform/odbc/SqlIdentifiers.h"

#include <optional>

class TfrmSelectDBObject : public TForm {
public:
    explicit TfrmSelectDBObject(TComponent* owner);

    TRzSplitter* RzSplitter1;
    TRzComboBox* cbTable;
    TRzComboBox* cbColumn;
    TRzBitBtn* btnOK;
    TRzBitBtn* btnCancel;

    void FormCreate(TObject* Sender);
    void cbTableExit(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // How the database spells names; none when the engine could not tell.
    std::optional<TIdentifierRules> rules_;
};

extern TfrmSelectDBObject* frmSelectDBObject;
// Set by the caller before showing (the word to offer), and read back after: the answer.
extern AnsiString SelectedObjectName;
