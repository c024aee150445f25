// The link options dialog: the two tables and columns of a link, its join operator and its
// join type.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/StdCtrls.h"
#include "querybuilder/QBPopup.h"

class TOQBLinkForm : public TForm {
public:
    explicit TOQBLinkForm(TComponent* owner);

    TLabel *txtTable1, *txtCol1, *txtTable2, *txtCol2;
    TRadioGroup* RadioOpt;  // the operators as the user reads them: "<=" where the SQL has "=<"
    TRadioGroup* RadioType;
    TButton *BtnOk, *BtnCancel;

    void ShowOptions(const TOQBLinkOptions& options);
    void TakeOptions(TOQBLinkOptions& options) const;
};

// Shows the form modally over Options; on OK the options take the chosen indexes.
bool ShowLinkOptionsForm(TOQBLinkOptions& options);
