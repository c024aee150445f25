// The about box: the program's name and file version, shown from the main window's toolbar.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* owner);

    TLabel* Version;
    TButton* OKButton;

    void FormCreate(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TAboutBox* AboutBox;
