// The column-value editor: shows one cell value of a result grid in a memo, modally, and
// hands the edited text back through ColumnValue.
#pragma once

#include "controls/base/RzEdit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TfrmColumnValue : public TForm {
public:
    explicit TfrmColumnValue(TComponent* owner);

    TPanel* RzPanel1;
    TPanel* dbCol;
    TLabel* lbTitle;
    TRzMemo* moValues;
    TButton* bbOK;

    void FormCreate(TObject* Sender);
    void bbOKClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TfrmColumnValue* frmColumnValue;
// Set by the caller before showing: the value is NULL rather than an empty text. The editor
// says so, and hands back ColumnValue untouched unless the user changes the text.
extern bool ColumnValueIsNull;
