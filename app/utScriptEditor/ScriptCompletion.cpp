// The script page's completion components, set as the page's form sets them.
#include "app/utScriptEditor/ScriptEditorForm.h"

#include "editor/SynAutoCompleteTemplates.h"

void TfrmScriptEditor::MakeCompletion()
{
    TSynEditControl* script = ScriptEditor->Script;
    scTableCompletion = new TSynCompletionProposal(this);
    scTableCompletion->SetName("scTableCompletion");
    scTableCompletion->SetOptions(scoAnsiStrings | scoCaseSensitive | scoLimitToMatchedText | scoTitleIsCentered |
                                  scoUseInsertList | scoUsePrettyText | scoConsiderWordBreakChars |
                                  scoCompleteWithTab | scoCompleteWithEnter);
    scTableCompletion->NbLinesInWindow = 10;
    scTableCompletion->Width = 300;
    scTableCompletion->TriggerChars = ".";
    scTableCompletion->Form()->Title = "SQL";
    scTableCompletion->Form()->Columns = {TProposalColumn{}, TProposalColumn{}};
    scTableCompletion->ShortCut = scCtrl | 'I';
    scTableCompletion->SetTimerInterval(500);
    scTableCompletion->SetEditor(script);

    sacCodeComplete = new TSynAutoComplete(this);
    sacCodeComplete->SetName("sacCodeComplete");
    sacCodeComplete->ShortCut = scCtrl | 'J';
    sacCodeComplete->SetOptions(scoAnsiStrings | scoLimitToMatchedText | scoTitleIsCentered | scoUseInsertList |
                                scoUsePrettyText | scoCompleteWithTab | scoCompleteWithEnter);
    sacCodeComplete->SetEditor(script);

    SynAutoComplete1 = new TSynAutoComplete(this);
    SynAutoComplete1->SetName("SynAutoComplete1");
    SynAutoComplete1->SetEditor(script);
}

void TfrmScriptEditor::LoadTemplates()
{
    // A bad or missing file leaves the list empty; the page opens all the same.
    TStringList templates;
    if (!TemplateFile.empty())
        LoadTemplateFile(TemplateFile, templates);
    sacCodeComplete->SetAutoCompleteList(templates);
}
