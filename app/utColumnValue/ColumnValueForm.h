// The column-value editor: shows one cell value of a result grid in a memo, modally, and
// hands the edited text back through ColumnValue.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzEdit.h"
#include "controls/base/RzPanel.h"
#include "platform/controls/Forms.h"

class TfrmColumnValue : public TForm {
public:
    explicit TfrmColumnValue(TComponent* owner);

    TRzPanel* RzPanel1;
    TRzGroupBox* dbCol;
    TRzMemo* moValues;
    TRzBitBtn* bbOK;

    void FormCreate(TObject* Sender);
    void bbOKClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TfrmColumnValue* frmColumnValue;
// Set by the caller before showing, and read back after: the value shown and edited.
extern WideString ColumnValue;
// Set by the caller before showing: the value is NULL rather than an empty text. The editor
// says so, and hands back ColumnValue untouched unless the user changes the text.
extern bool ColumnValueIsNull;
// Set by the caller before showing: the value cannot be changed where it is shown (a query's
// result). The memo takes no typing and the caption says so, so that nothing typed is lost
// without a word.
extern bool ColumnValueReadOnly;
