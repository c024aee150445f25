#include "editor/view/SynCompletionProposal.h"

#include "editor/SynCompletionTokens.h"
#include "editor/SynEditHighlighter.h"
#include "editor/SynEditKeyCmds.h"
#include "platform/controls/Forms.h"
#include "platform/text/Cp950.h"

#include <QWidget>

namespace {

const char* const HeightProbe = "CompletionProposal";
constexpr int FrameWidth = 1;

}  // namespace

// The window sends no character for a key pressed with Ctrl or Alt.
bool ShortCutTypesACharacter(TShortCut shortCut) { return !(shortCut & (scCtrl | scAlt)); }

namespace {

}  // namespace

// The popup window.

TSynBaseCompletionProposalForm::TSynBaseCompletionProposalForm(TComponent* owner) : TCustomControl(owner)
{
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    TitleFont.SetName("MS Sans Serif");
    TitleFont.SetSize(8);
    TitleFont.SetStyle(TFontStyles{fsBold});
    TitleFont.SetColor(clBtnText);
    SetVisible(false);
    List.OnChange = [this](int) { KeepSelectionVisible(); };
    List.OnRowsChanged = [this] { topRow_ = 0; };
}

void TSynBaseCompletionProposalForm::CreateWnd()
{
    TCustomControl::CreateWnd();
    // A tool window of its own that never takes the focus from the editor.
    QWidget* w = Handle();
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

int TSynBaseCompletionProposalForm::RowHeight()
{
    if (ItemHeight > 0)
        return ItemHeight;
    Canvas()->Font()->Assign(*Font());
    return Canvas()->TextHeight(HeightProbe);
}

int TSynBaseCompletionProposalForm::TitleHeight()
{
    if (Title.empty())
        return 0;
    Canvas()->Font()->Assign(TitleFont);
    return Canvas()->TextHeight(HeightProbe) + 4;
}

int TSynBaseCompletionProposalForm::VisibleRows()
{
    return std::max(1, (Height() - 2 * FrameWidth - TitleHeight()) / std::max(RowHeight(), 1));
}

void TSynBaseCompletionProposalForm::SetCurrentString(const AnsiString& value)
{
    if (DisplayType != ctCode)
        return;
    List.SetCurrentString(value);
    Invalidate();
}

void TSynBaseCompletionProposalForm::KeepSelectionVisible()
{
    const int row = List.Position();
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + VisibleRows())
        topRow_ = row - VisibleRows() + 1;
    Invalidate();
}

void TSynBaseCompletionProposalForm::SendCommand(TSynEditorCommand command, char c)
{
    if (CurrentEditor)
        CurrentEditor->Editor().CommandProcessor(command, c, nullptr);
}

void TSynBaseCompletionProposalForm::RemoveLastChar(TSynEditorCommand command)
{
    const AnsiString typed = List.CurrentString();
    if (typed.empty()) {
        SendCommand(command);
        if (OnCancel)
            OnCancel();
        return;
    }
    SetCurrentString(typed.substr(0, typed.size() - CharLength(typed, PrevCharStart(typed, typed.size()))));
    SendCommand(command);
}

bool TSynBaseCompletionProposalForm::ListKeyDown(uint16_t key, TShiftState shift)
{
    if (DisplayType != ctCode)
        return false;
    const bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
    case VK_UP: ctrl ? List.SetPosition(0) : List.MoveLine(-1); break;
    case VK_DOWN: ctrl ? List.MoveLine(List.ShownCount()) : List.MoveLine(1); break;
    case VK_PRIOR: List.MoveLine(-VisibleRows()); break;
    case VK_NEXT: List.MoveLine(VisibleRows()); break;
    case VK_HOME: List.SetPosition(0); break;
    case VK_END: List.MoveLine(List.ShownCount()); break;
    case VK_RETURN:
        if (CompleteWithEnter && OnValidate)
            OnValidate({}, 0);
        break;
    case VK_TAB:
        if (CompleteWithTab && OnValidate)
            OnValidate({}, 0);
        break;
    case VK_ESCAPE:
        if (OnCancel)
            OnCancel();
        break;
    case VK_LEFT: RemoveLastChar(ecLeft); break;
    case VK_RIGHT: {
        if (!CurrentEditor)
            break;
        const TSynEdit& e = CurrentEditor->Editor();
        const AnsiString line = e.LineText();
        const size_t at = static_cast<size_t>(e.CaretX() - 1);
        const AnsiString next = at < line.size() ? line.substr(at, CharLength(line, at)) : AnsiString(" ");
        const auto c = static_cast<unsigned char>(next[0]);
        if (next.size() == 1 && (c == '\t' || c == ' ' || TokenEndSet.test(c))) {
            if (OnCancel)
                OnCancel();
        } else {
            SetCurrentString(List.CurrentString() + next);
        }
        SendCommand(ecRight);
        break;
    }
    case VK_BACK:
        if (shift.Empty())
            RemoveLastChar(ecDeleteLastChar);
        break;
    case VK_DELETE: SendCommand(ecDeleteChar); break;
    default: return false;
    }
    Invalidate();
    return true;
}

void TSynBaseCompletionProposalForm::ListKeyPress(char key)
{
    const auto c = static_cast<unsigned char>(key);
    if (c == 8) {
        if (OnKeyPress)
            OnKeyPress(key);
    } else if (c == 13 || c == 27) {
        // the key-down handling has acted
    } else if (c >= 32 && c <= 122) {
        if (TokenEndSet.test(c) && OnValidate)
            OnValidate({}, c == ' ' ? 0 : key);
        SetCurrentString(List.CurrentString() + key);
        if (OnKeyPress)
            OnKeyPress(key);
    }
    Invalidate();
}

void TSynBaseCompletionProposalForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    const int row = topRow_ + (y - FrameWidth - TitleHeight()) / std::max(RowHeight(), 1);
    if (DisplayType == ctCode && y >= FrameWidth + TitleHeight() && row < List.ShownCount())
        List.SetPosition(row);
}

void TSynBaseCompletionProposalForm::DblClick()
{
    TCustomControl::DblClick();
    if (DisplayType == ctCode && OnValidate)
        OnValidate({}, 0);
}

bool TSynBaseCompletionProposalForm::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint)
{
    // Three rows a notch, or a whole window with Ctrl.
    const int rows = shift.Contains(ssCtrl) ? VisibleRows() : std::min(3, VisibleRows());
    List.MoveLine(wheelDelta > 0 ? -rows : rows);
    return true;
}

void TSynBaseCompletionProposalForm::PaintTitle(TCanvas& canvas)
{
    const int h = TitleHeight();
    if (h == 0)
        return;
    const TRect r{FrameWidth, FrameWidth, Width() - FrameWidth, FrameWidth + h};
    canvas.Brush()->SetColor(ClTitleBackground);
    canvas.FillRect(r);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Right, r.Bottom - 1);
    canvas.Font()->Assign(TitleFont);
    canvas.Brush()->SetStyle(bsClear);
    const int x = TitleIsCentered ? std::max(2, (r.Width() - canvas.TextWidth(Title)) / 2) : 2;
    canvas.TextOut(r.Left + x, r.Top + 2, Title);
    canvas.Brush()->SetStyle(bsSolid);
}

void TSynBaseCompletionProposalForm::PaintRow(TCanvas& canvas, const TRect& rect, const AnsiString& text, bool selected)
{
    canvas.Brush()->SetColor(selected ? ClSelect : ClBackground);
    canvas.FillRect(rect);
    canvas.Font()->Assign(*Font());
    if (selected)
        canvas.Font()->SetColor(ClSelectedText);
    const int top = rect.Top + (rect.Height() - canvas.TextHeight(HeightProbe)) / 2;
    const TRect textRect{rect.Left + Margin, top, rect.Right, rect.Bottom};
    if (UsePrettyText || DisplayType != ctCode) {
        PaintItemText(canvas, textRect, text, selected, Columns.empty() ? nullptr : &Columns, Images);
    } else {
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(textRect.Left, textRect.Top, text);
        canvas.Brush()->SetStyle(bsSolid);
    }
}

void TSynBaseCompletionProposalForm::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(ClBackground);
    canvas.FillRect(ClientRect());
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(ClientRect());
    canvas.Brush()->SetStyle(bsSolid);
    PaintTitle(canvas);
    const int rowHeight = RowHeight();
    int y = FrameWidth + TitleHeight();
    if (DisplayType == ctCode) {
        for (int row = topRow_; row < List.ShownCount() && y < Height() - FrameWidth; ++row, y += rowHeight)
            PaintRow(canvas, {FrameWidth, y, Width() - FrameWidth, y + rowHeight}, List.ShownItem(row),
                     row == List.Position());
        return;
    }
    for (int i = 0; i < List.ItemList().Count(); ++i, y += rowHeight) {
        const AnsiString item = List.ItemList().Get(i);
        PaintRow(canvas, {FrameWidth, y + Margin, Width() - FrameWidth, y + Margin + rowHeight},
                 DisplayType == ctParams ? BoldCurrentParam(item, CurrentParamIndex) : item, false);
    }
}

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
        height = f.RowHeight() * NbLinesInWindow + f.TitleHeight() + 2 * FrameWidth;
    } else {
        width = 0;
        for (int i = 0; i < f.List.ItemList().Count(); ++i) {
            const AnsiString item = f.List.ItemList().Get(i);
            const int last = kind == ctParams ? ParamCount(item) : -1;
            for (int p = -1; p <= last; ++p)
                width = std::max(width, ItemTextWidth(canvas, kind == ctParams ? BoldCurrentParam(item, p) : item,
                                                      nullptr, f.Images));
        }
        width += 2 * f.Margin + 2 * FrameWidth + 2;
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
