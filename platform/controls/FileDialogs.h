// The open and save dialogs that windows place as components: their settings live on the
// component (read from the form file), Execute asks the dialog service, so tests script
// the user's choice.
#pragma once

#include "platform/classes/Component.h"
#include "platform/system/Dialogs.h"

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    // Shows the dialog; on OK keeps the chosen file and filter and answers True.
    bool Execute();

    AnsiString FileName;
    AnsiString Filter;       // "Description|patterns|..." pairs
    int FilterIndex = 1;
    AnsiString Title;
    AnsiString DefaultExt;
    AnsiString InitialDir;

protected:
    virtual TFileDialogRequest Request() const;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    bool OverwritePrompt = false;

protected:
    TFileDialogRequest Request() const override;
};
