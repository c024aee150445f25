#include "editor/view/SynCompletionProposal.h"

#include "editor/SynCompletionTokens.h"
#include "editor/SynEditHighlighter.h"
#include "editor/SynEditKeyCmds.h"
#include "platform/controls/Forms.h"
#include "platform/text/Cp950.h"

#include <QWidget>

// The window sends no character for a key pressed with Ctrl or Alt.
bool ShortCutTypesACharacter(TShortCut shortCut) { return !(shortCut & (scCtrl | scAlt)); }

// The base component.

TSynBaseCompletionProposal::TSynBaseCompletionProposal(TComponent* owner)
    : TComponent(owner), form_(new TSynBaseCompletionProposalForm(this))
{
}

TSynBaseCompletionProposal::~TSynBaseCompletionProposal() = default;

void TSynBaseCompletionProposal::SetOptions(TSynCompletionOptions value)
{
    options_ = value;
    TSynCompletionMatchOptions& m = form_->List.Options;
    m.AnsiStrings = value & scoAnsiStrings;
    m.CaseSensitive = value & scoCaseSensitive;
    m.LimitToMatchedText = value & scoLimitToMatchedText;
    m.UsePrettyText = value & scoUsePrettyText;
    m.UseInsertList = value & scoUseInsertList;
    form_->UsePrettyText = value & scoUsePrettyText;
    form_->TitleIsCentered = value & scoTitleIsCentered;
    form_->CompleteWithTab = value & scoCompleteWithTab;
    form_->CompleteWithEnter = value & scoCompleteWithEnter;
}

void TSynBaseCompletionProposal::ShowForm()
{
    if (form_->CurrentEditor) {
        TSynEdit& e = form_->CurrentEditor->Editor();
        e.AddFocusControl(form_);
        savedAlwaysShowCaret_ = e.AlwaysShowCaret();
        e.SetAlwaysShowCaret(form_->CurrentEditor->Focused());
    }
    form_->SetVisible(true);
    if (OnShow)
        OnShow();
}

void TSynBaseCompletionProposal::HideForm()
{
    if (!form_->Visible())
        return;
    form_->SetVisible(false);
    if (form_->CurrentEditor) {
        TSynEdit& e = form_->CurrentEditor->Editor();
        e.RemoveFocusControl(form_);
        e.SetAlwaysShowCaret(savedAlwaysShowCaret_);
    }
    if (form_->DisplayType == ctCode) {
        Width = form_->Width();
        NbLinesInWindow = form_->VisibleRows();
    }
    if (OnClose)
        OnClose();
}

void TSynBaseCompletionProposal::ExecuteEx(const AnsiString& input, int x, int y, TSynCompletionType kind)
{
    TSynBaseCompletionProposalForm& f = *form_;
    f.DisplayType = kind;
    canExecute_ = true;
    AnsiString text = input;
    if (OnExecute)
        OnExecute(kind, text, x, y, canExecute_);
    if (!canExecute_ || f.List.ItemList().Count() == 0) {
        if (f.Visible() && kind == ctParams)
            HideForm();
        return;
    }
    f.List.ResetShownItems();
    int width = Width, height = 0;
    TCanvas& canvas = *f.Canvas();
    canvas.Font()->Assign(*f.Font());
    if (kind == ctCode) {
        f.SetCurrentString(text);
        height = f.HeightForRows(NbLinesInWindow);
    } else {
        width = 0;
        for (int i = 0; i < f.List.ItemList().Count(); ++i) {
            const AnsiString item = f.List.ItemList().Get(i);
            const int last = kind == ctParams ? ParamCount(item) : -1;
            int itemWidth = 0;
            for (int p = -1; p <= last; ++p)
                itemWidth = std::max(itemWidth, ItemTextWidth(canvas, kind == ctParams ? BoldCurrentParam(item, p) : item,
                                                              nullptr, f.Images));
            if (kind == ctParams && f.OnMeasureItem)
                f.OnMeasureItem(i, canvas, itemWidth);
            width = std::max(width, itemWidth);
        }
        width += 2 * f.Margin + 2 * f.FrameWidth() + 2;
        height = f.List.ItemList().Count() * f.RowHeight() + 2 + 2 * f.Margin + f.TitleHeight();
    }
    // Kept on the screen: moved left at the right edge, above the line at the bottom.
    if (x + width > Screen->Width())
        x = std::max(Screen->Width() - width - 5, 0);
    if (y + height > Screen->Height()) {
        const int lineHeight = f.CurrentEditor ? f.CurrentEditor->Editor().TextHeight() : 0;
        y = std::max(y - height - lineHeight - 2, 0);
    }
    f.SetBounds(x, y, width, height);
    f.LayoutScrollBar();
    if (kind != ctCode || f.List.ShownCount() > 0) {
        ShowForm();
        f.Invalidate();
    } else {
        HideForm();
    }
}

// The component that serves editors.

TSynCompletionProposal::TSynCompletionProposal(TComponent* owner) : TSynBaseCompletionProposal(owner)
{
    TriggerChars.assign(1, '.');
    SetOptions(scoLimitToMatchedText | scoEndCharCompletion | scoCompleteWithTab | scoCompleteWithEnter);
    form_->OnValidate = [this](TShiftState shift, char endToken) { Validate(shift, endToken); };
    form_->OnCancel = [this] { Cancel(); };
    form_->OnKeyPress = [this](char key) { FormKeyPress(key); };
}

TSynCompletionProposal::~TSynCompletionProposal()
{
    while (!editors_.empty())
        RemoveEditor(editors_.back());
}

void TSynCompletionProposal::SetEditor(TSynEditControl* value)
{
    if (value == editor_)
        return;
    if (editor_)
        RemoveEditor(editor_);
    editor_ = value;
    if (value)
        AddEditor(value);
}

void TSynCompletionProposal::AddEditor(TSynEditControl* editor)
{
    if (std::find(editors_.begin(), editors_.end(), editor) != editors_.end())
        return;
    editors_.push_back(editor);
    editor->FreeNotification(this);
    TSynEdit& e = editor->Editor();
    e.AddKeyDownHandler(TKeyEvent(this, &TSynCompletionProposal::EditorKeyDown));
    e.AddKeyPressHandler(TKeyPressEvent(this, &TSynCompletionProposal::EditorKeyPress));
    e.RegisterCommandHandler(THookedCommandEvent(this, &TSynCompletionProposal::HookedEditorCommand), nullptr);
}

void TSynCompletionProposal::RemoveEditor(TSynEditControl* editor)
{
    auto it = std::find(editors_.begin(), editors_.end(), editor);
    if (it == editors_.end())
        return;
    if (form_->CurrentEditor == editor) {
        if (form_->Visible())
            CancelCompletion();
        form_->CurrentEditor = nullptr;
    }
    editors_.erase(it);
    if (editor_ == editor)
        editor_ = nullptr;
    TSynEdit& e = editor->Editor();
    e.RemoveKeyDownHandler(TKeyEvent(this, &TSynCompletionProposal::EditorKeyDown));
    e.RemoveKeyPressHandler(TKeyPressEvent(this, &TSynCompletionProposal::EditorKeyPress));
    e.UnregisterCommandHandler(THookedCommandEvent(this, &TSynCompletionProposal::HookedEditorCommand));
    editor->RemoveFreeNotification(this);
}

void TSynCompletionProposal::Notification(TComponent* component, TOperation operation)
{
    TSynBaseCompletionProposal::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The editor is going: its model has gone already, so it is only forgotten.
    auto it = std::find(editors_.begin(), editors_.end(), component);
    if (it == editors_.end())
        return;
    editors_.erase(it);
    if (editor_ == component)
        editor_ = nullptr;
    if (form_->CurrentEditor == component) {
        form_->CurrentEditor = nullptr;
        CancelCompletion();
    }
}

void TSynCompletionProposal::SetOptions(TSynCompletionOptions value)
{
    TSynBaseCompletionProposal::SetOptions(value);
    if ((value & scoUseBuiltInTimer) && !timer_) {
        timer_ = new TTimer(this);
        timer_->SetEnabled(false);
        timer_->SetInterval(timerInterval_);
        timer_->OnTimer = TNotifyEvent(this, &TSynCompletionProposal::TimerExpired);
    } else if (!(value & scoUseBuiltInTimer) && timer_) {
        delete timer_;
        timer_ = nullptr;
    }
}

void TSynCompletionProposal::SetTimerInterval(int value)
{
    timerInterval_ = value;
    if (timer_)
        timer_->SetInterval(value);
}

void TSynCompletionProposal::StopTimer()
{
    if (timer_)
        timer_->SetEnabled(false);
}

void TSynCompletionProposal::ExecuteEx(const AnsiString& input, int x, int y, TSynCompletionType kind)
{
    TSynBaseCompletionProposal::ExecuteEx(input, x, y, kind);
    StopTimer();
}

void TSynCompletionProposal::DoExecute(TSynEditControl* editor)
{
    if (!editor || std::find(editors_.begin(), editors_.end(), editor) == editors_.end())
        return;
    TSynEdit& e = editor->Editor();
    if (DefaultType == ctCode && e.ReadOnly())
        return;
    TPoint p = e.RowColumnToPixels(e.DisplayXY());
    p.Y += e.TextHeight();
    p = editor->ClientToScreen(p);
    form_->CurrentEditor = editor;
    TSynCharSet endSet;
    if (options_ & scoConsiderWordBreakChars)
        endSet = e.Highlighter() ? e.Highlighter()->WordBreakChars() : DefaultWordBreakChars();
    endSet |= CharSet(EndOfTokenChr);
    form_->TokenEndSet = endSet;
    const TCompletionInput input = CurrentInput(e.LineText(), e.CaretX(), endSet);
    completionStart_ = input.Start;
    if (DefaultType == ctParams && OnParameterToken)
        OnParameterToken(input.Text, form_->CurrentParamIndex);
    ExecuteEx(input.Text, p.X, p.Y, DefaultType);
}

void TSynCompletionProposal::CancelCompletion()
{
    StopTimer();
    swallowNextKey_ = false;
    HideForm();
    if (OnCancelled)
        OnCancelled();
}

TSynEditControl* TSynCompletionProposal::OwnerOf(TObject* sender) const
{
    for (TSynEditControl* editor : editors_)
        if (editor == sender || &editor->Editor() == sender)
            return editor;
    return nullptr;
}

void TSynCompletionProposal::EditorKeyDown(TObject* sender, uint16_t& key, TShiftState shift)
{
    TSynEditControl* editor = OwnerOf(sender);
    if (!editor)
        return;
    // The shortcut's own character, when the window sends one, comes before the next key.
    swallowNextKey_ = false;
    if (form_->Visible() && form_->CurrentEditor == editor && form_->DisplayType == ctCode) {
        if (form_->ListKeyDown(key, shift))
            key = 0;
        return;
    }
    if (ShortCut != 0 && ::ShortCut(key, shift) == ShortCut) {
        if (DefaultType == ctCode && editor->Editor().ReadOnly())
            return;
        form_->CurrentEditor = editor;
        key = 0;
        DoExecute(editor);
        swallowNextKey_ = ShortCutTypesACharacter(ShortCut) && DefaultType == ctCode && canExecute_ &&
                          form_->Visible();
    }
}

void TSynCompletionProposal::EditorKeyPress(TObject* sender, char& key)
{
    TSynEditControl* editor = OwnerOf(sender);
    if (!editor)
        return;
    if (swallowNextKey_) {
        swallowNextKey_ = false;
        key = 0;
        return;
    }
    if (form_->Visible() && form_->CurrentEditor == editor && form_->DisplayType == ctCode) {
        const auto c = static_cast<unsigned char>(key);
        if ((c >= 32 && c <= 122) || c == 8 || c == 13 || c == 27) {
            form_->ListKeyPress(key);
            key = 0;
        } else {
            // Anything else, double-byte text among it, goes to the editor as typed.
            Cancel();
        }
        return;
    }
    if (timer_) {
        if (TriggerChars.find(key) != AnsiString::npos) {
            form_->CurrentEditor = editor;
            timer_->SetEnabled(false);
            timer_->SetEnabled(true);
        } else {
            StopTimer();
        }
    }
}

void TSynCompletionProposal::HookedEditorCommand(TObject*, bool afterProcessing, bool&, TSynEditorCommand& command,
                                                 char& aChar, void*, void*)
{
    if (!afterProcessing)
        return;
    if (form_->Visible() && form_->DisplayType == ctHint) {
        CancelCompletion();
    } else if (form_->Visible() && form_->DisplayType == ctParams) {
        if (command == 480 || command == 481 || (command == ecChar && aChar == 27))
            CancelCompletion();
        else
            DoExecute(form_->CurrentEditor);
    } else if (!form_->Visible() && timer_) {
        if (command != ecChar || TriggerChars.find(aChar) == AnsiString::npos)
            StopTimer();
    }
}

void TSynCompletionProposal::TimerExpired(TObject*)
{
    StopTimer();
    DoExecute(form_->CurrentEditor);
    swallowNextKey_ = false;
}

AnsiString TSynCompletionProposal::ChosenText(int row, char endToken, const AnsiString& selection) const
{
    const TSynCompletionList& list = form_->List;
    if ((endToken && !(options_ & scoEndCharCompletion)) || row < 0 || row >= list.ShownCount())
        return selection;
    if (!(options_ & scoUseInsertList))
        return list.ShownItem(row);
    const int index = (options_ & scoLimitToMatchedText) ? list.ItemIndexOfRow(row) : row;
    return index < list.InsertList().Count() ? list.InsertList().Get(index) : selection;
}

void TSynCompletionProposal::Validate(TShiftState shift, char endToken)
{
    TSynEditControl* editor = form_->CurrentEditor;
    if (!editor)
        return;
    TSynEdit& e = editor->Editor();
    e.BeginUpdate();
    e.BeginUndoBlock();
    const TBufferCoord start{completionStart_, e.CaretY()};
    const TBufferCoord end = endToken ? e.CaretXY() : e.WordEnd();
    e.SetCaretAndSelection(end, start, end.Char < start.Char ? start : end);
    const int row = form_->List.Position();
    const int index = row < form_->List.ShownCount() ? form_->List.ItemIndexOfRow(row) : -1;
    const AnsiString selection = e.SelText();
    AnsiString value = ChosenText(row, endToken, selection);
    if (OnCodeCompletion)
        OnCodeCompletion(value, shift, index, endToken);
    if (value != selection)
        e.SetSelText(value);
    StopTimer();
    swallowNextKey_ = false;
    HideForm();
    editor->SetFocus();
    const TBufferCoord caret = e.CaretXY();
    e.SetCaretAndSelection(caret, caret, caret);
    if (OnAfterCodeCompletion)
        OnAfterCodeCompletion(value, shift, index, endToken);
    e.EndUndoBlock();
    e.EndUpdate();
}

void TSynCompletionProposal::Cancel()
{
    swallowNextKey_ = false;
    TSynEditControl* editor = form_->CurrentEditor;
    if (!editor)
        return;
    StopTimer();
    HideForm();
    if (editor->Showing())
        editor->SetFocus();
    if (OnCancelled)
        OnCancelled();
}

void TSynCompletionProposal::FormKeyPress(char key)
{
    TSynEditControl* editor = form_->CurrentEditor;
    if (!editor)
        return;
    if (key == 8)
        return;  // Backspace already reached the editor as its key
    editor->Editor().CommandProcessor(ecChar, key, nullptr);
    if (TriggerChars.find(key) != AnsiString::npos && !form_->Visible())
        DoExecute(editor);
}
