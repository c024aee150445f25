// A script page: the form that fills one tab sheet of the main window's page control and
// holds the text of one SQL script.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

// The file name and caption of a script that has no file yet.
AnsiString UntitledScriptName();

class TfrmScriptEditor : public TForm {
public:
    explicit TfrmScriptEditor(TComponent* owner);

    AnsiString FileName;
    TStrings* Lines() { return memScript->Lines(); }

    TMemo* memScript;

    void FormClose(TObject* Sender, TCloseAction& Action);
};
