// The object picker: a table of the connected database and, optionally, one of its columns,
// chosen modally and handed back through SelectedObjectName.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzComboBox.h"
#include "controls/containers/RzSplit.h"
#include "platform/controls/Forms.h"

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
};

extern TfrmSelectDBObject* frmSelectDBObject;
