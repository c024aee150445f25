#include "app/utAbout/AboutBox.h"

#include "app/common/AppForms.h"
#include "app/common/MainWindow.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner)
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TAboutBox::FormCreate));
    RegisterMethod("OKButtonClick", TNotifyEvent(this, &TAboutBox::OKButtonClick));
    RegisterMethod("FormClose", TCloseEvent(this, &TAboutBox::FormClose));
    CreateAppForm(this, "AboutBox.vfm", [this] {
        Version = FormComponent<TLabel>(this, "Version");
        OKButton = FormComponent<TButton>(this, "OKButton");
    });
}

void TAboutBox::FormCreate(TObject*)
{
    // The version is the one the main window's version component read.
    auto* main = dynamic_cast<TMainWindow*>(Application->MainForm());
    Version->SetCaption("\r\n  Version : " + (main ? main->FileVersion() : AnsiString()));
    SetTopMost(true);
}

void TAboutBox::OKButtonClick(TObject*) { Close(); }

void TAboutBox::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
