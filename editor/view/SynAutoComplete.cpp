#include "editor/view/SynAutoComplete.h"

#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynCompletionTokens.h"

namespace {

constexpr TSynCompletionOptions DefaultLookupOptions =
    scoLimitToMatchedText | scoUsePrettyText | scoEndCharCompletion | scoCompleteWithTab | scoCompleteWithEnter;

}  // namespace

TSynAutoComplete::TSynAutoComplete(TComponent* owner) : TComponent(owner) { SetDoLookupWhenNotExact(true); }

TSynAutoComplete::~TSynAutoComplete() { Detach(); }

void TSynAutoComplete::SetDoLookupWhenNotExact(bool value)
{
    if (value && !lookup_) {
        lookup_ = new TSynCompletionProposal(this);
        SetOptions(options_);
        lookup_->EndOfTokenChr = EndOfTokenChr;
        lookup_->ShortCut = 0;
        lookup_->Form()->Columns = {TProposalColumn{"XXXXXXXX", {}}};
        lookup_->OnAfterCodeCompletion = [this](const AnsiString&, TShiftState, int, char) { LookupChosen(); };
    } else if (!value && lookup_) {
        delete lookup_;
        lookup_ = nullptr;
    }
}

void TSynAutoComplete::SetOptions(TSynCompletionOptions value)
{
    options_ = value;
    // The list shows formatted descriptions and inserts the bare token, whatever the options.
    if (lookup_)
        lookup_->SetOptions(((value ? value : DefaultLookupOptions) | scoUsePrettyText | scoUseInsertList) &
                            ~scoUseBuiltInTimer);
}

void TSynAutoComplete::SetEditor(TSynEditControl* value)
{
    if (value == editor_)
        return;
    Detach();
    editor_ = value;
    if (!value)
        return;
    value->FreeNotification(this);
    value->Editor().AddKeyDownHandler(TKeyEvent(this, &TSynAutoComplete::EditorKeyDown));
    value->Editor().AddKeyPressHandler(TKeyPressEvent(this, &TSynAutoComplete::EditorKeyPress));
}

void TSynAutoComplete::Detach()
{
    if (!editor_)
        return;
    editor_->Editor().RemoveKeyDownHandler(TKeyEvent(this, &TSynAutoComplete::EditorKeyDown));
    editor_->Editor().RemoveKeyPressHandler(TKeyPressEvent(this, &TSynAutoComplete::EditorKeyPress));
    editor_->RemoveFreeNotification(this);
    editor_ = nullptr;
}

void TSynAutoComplete::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == editor_) {
        editor_ = nullptr;  // its chains go with it
        if (lookup_)
            lookup_->SetEditor(nullptr);
    }
}

AnsiString TSynAutoComplete::GetPreviousToken(TSynEditControl* editor) const
{
    if (!editor)
        return {};
    const TSynEdit& e = editor->Editor();
    return CurrentInput(e.LineText(), e.CaretX(), CharSet(EndOfTokenChr)).Text;
}

void TSynAutoComplete::ExecuteEx(const AnsiString& token, TSynEditControl* editor, bool lookup)
{
    if (OnBeforeExecute)
        OnBeforeExecute(this);
    struct TAfter {
        TSynAutoComplete* self;
        ~TAfter()
        {
            if (self->OnAfterExecute)
                self->OnAfterExecute(self);
        }
    } after{this};
    if (!editor)
        return;
    const int at = FindTemplate(list_, token);
    if (at >= 0) {
        swallowNextKey_ = true;
        ExpandTemplate(editor->Editor(), list_, at, token);
        swallowNextKey_ = false;
        return;
    }
    if (!lookup || !lookup_)
        return;
    lookup_->SetEditor(editor);
    lookup_->ClearList();
    for (const TTemplateEntry& entry : TemplateEntries(list_))
        lookup_->AddItem("\\style{+B}" + EscapeItemText(entry.Token) + "\\style{-B}\\column{}" +
                             EscapeItemText(entry.Description),
                         entry.Token);
    lookup_->DoExecute(editor);
}

void TSynAutoComplete::LookupChosen()
{
    TSynEditControl* editor = lookup_ ? lookup_->Editor() : nullptr;
    if (!editor)
        return;
    ExecuteEx(GetPreviousToken(editor), editor, false);
    lookup_->SetEditor(nullptr);
}

void TSynAutoComplete::EditorKeyDown(TObject*, uint16_t& key, TShiftState shift)
{
    // The shortcut's own character, when the window sends one, comes before the next key.
    swallowNextKey_ = false;
    if (!editor_ || editor_->Editor().ReadOnly() || ShortCut == 0 || ::ShortCut(key, shift) != ShortCut)
        return;
    Execute(GetPreviousToken(editor_), editor_);
    swallowNextKey_ = ShortCutTypesACharacter(ShortCut);
    key = 0;
}

void TSynAutoComplete::EditorKeyPress(TObject*, char& key)
{
    if (swallowNextKey_) {
        swallowNextKey_ = false;
        key = 0;
    }
}
