#include "app/utScriptEditor/ScriptEditorForm.h"

#include "app/utMain/AppForms.h"
#include "platform/text/Cp950.h"

AnsiString UntitledScriptName() { return Ansi("未命名"); }

TfrmScriptEditor::TfrmScriptEditor(TComponent* owner) : TForm(owner)
{
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmScriptEditor::FormClose));
    CreateAppForm(this, "ScriptEditorForm.vfm", [this] { memScript = FormComponent<TMemo>(this, "memScript"); });
}

// A page's editor goes with its page.
void TfrmScriptEditor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
