// The main window's toolbar.
#include "app/utMain/MainForm.h"

#include "app/common/MainGlyphs.h"
#include "app/utAbout/AboutBox.h"
#include "app/utDBSource/DBSourceForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/utCommon/FormRoutines.h"
#include "platform/text/Cp950.h"

void TfrmMain::tbConnectClick(TObject*) { ShowFormByName(frmDBSource, "frmDBSource", 0); }

void TfrmMain::tbNewClick(TObject*)
{
    // A page that cannot be made is simply not there; the user may try again.
    try {
        OpenScriptPage(UntitledScriptName(), "", false);
        if (ObjectList->tvDB->Items()->Count() > 0)
            spMessage()->SetText(Ansi("[Ctrl+J] - 使用 Auto Template Completion"));
        spBack()->SetText(Ansi("正常[Ctrl+L]"));
    } catch (const std::exception&) {
    }
}

void TfrmMain::tbOpenClick(TObject*)
{
    if (OpenDialog1->Execute())
        OpenScriptPage(ScriptCaptionFromFileName(OpenDialog1->FileName), OpenDialog1->FileName, false);
}

void TfrmMain::tbLockClick(TObject*)
{
    StayOnTop = !StayOnTop;
    SetTopMost(StayOnTop);
    tbLock->SetImageIndex(StayOnTop ? giStayingOnTop : giStayOnTop);
    tbLock->SetHint(StayOnTop ? Ansi("回復為Normal") : Ansi("保持在最上層"));
}

void TfrmMain::tbAboutClick(TObject*) { ShowFormByName(AboutBox, "AboutBox", 0); }

void TfrmMain::tbExitClick(TObject*) { Close(); }
