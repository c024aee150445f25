// Code templates in an editor: the user types a template's token and presses the shortcut;
// the token becomes the template's body (see editor/SynAutoCompleteTemplates). When the
// token is no template, a list of all templates is offered, and choosing one inserts its
// token and expands it.
#pragma once

#include "editor/view/SynCompletionProposal.h"

class TSynAutoComplete : public TComponent {
public:
    explicit TSynAutoComplete(TComponent* owner);
    ~TSynAutoComplete() override;

    const TStringList& AutoCompleteList() const { return list_; }
    void SetAutoCompleteList(const TStrings& value) { list_.Assign(value); }
    AnsiString EndOfTokenChr = "()[]. ";
    TShortCut ShortCut = scShift | VK_SPACE;
    TSynEditControl* Editor() const { return editor_; }
    void SetEditor(TSynEditControl* value);
    bool DoLookupWhenNotExact() const { return lookup_ != nullptr; }
    void SetDoLookupWhenNotExact(bool value);
    TSynCompletionOptions Options() const { return options_; }
    void SetOptions(TSynCompletionOptions value);
    TSynCompletionProposal* Lookup() const { return lookup_; }
    bool SwallowNextKey() const { return swallowNextKey_; }

    void Execute(const AnsiString& token, TSynEditControl* editor) { ExecuteEx(token, editor, DoLookupWhenNotExact()); }
    void ExecuteEx(const AnsiString& token, TSynEditControl* editor, bool lookup);
    AnsiString GetPreviousToken(TSynEditControl* editor) const;

    TNotifyEvent OnBeforeExecute;
    TNotifyEvent OnAfterExecute;

    void Notification(TComponent* component, TOperation operation) override;

private:
    void EditorKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void EditorKeyPress(TObject* sender, char& key);
    void LookupChosen();
    void Detach();

    TStringList list_;
    TSynEditControl* editor_ = nullptr;
    TSynCompletionProposal* lookup_ = nullptr;
    TSynCompletionOptions options_ = 0;
    bool swallowNextKey_ = false;
};
