// The completion proposal: a popup beside the caret that offers completions (a list), a
// hint or a parameter tip. The component watches the editors it is attached to through their
// keyboard chains and command hook; a shortcut, a trigger character after a delay, or the
// application opens it; typing filters the list; Enter, Tab, a double click or a token-end
// character replaces the token with the chosen item as one undoable edit.
//
// The popup never takes the focus: the editor keeps it, and while the popup shows the
// proposal's handlers at the head of the editor's key chains hand the keys to the popup.
#pragma once

#include "editor/SynCompletionList.h"
#include "editor/view/SynCompletionPaint.h"
#include "editor/view/SynEditControl.h"
#include "platform/controls/Timers.h"

#include <functional>

enum TSynCompletionType { ctCode, ctHint, ctParams };

using TSynCompletionOptions = unsigned;
inline constexpr TSynCompletionOptions scoAnsiStrings = 1, scoCaseSensitive = 2, scoLimitToMatchedText = 4,
                                       scoTitleIsCentered = 8, scoUseInsertList = 16, scoUsePrettyText = 32,
                                       scoUseBuiltInTimer = 64, scoEndCharCompletion = 128,
                                       scoConsiderWordBreakChars = 256, scoCompleteWithTab = 512,
                                       scoCompleteWithEnter = 1024;

// Whether pressing ShortCut also sends its character, which the component then swallows.
bool ShortCutTypesACharacter(TShortCut shortCut);

class QScrollBar;

// The popup window: rows of items in the item format, a title, a scroll bar beside the rows,
// a sizing edge that keeps whole rows, and the keys of the list.
class TSynBaseCompletionProposalForm : public TCustomControl {
public:
    explicit TSynBaseCompletionProposalForm(TComponent* owner);
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kSizingFrame = 4;  // the frame the user drags to size the list

    TSynCompletionList List;
    TSynCompletionType DisplayType = ctCode;
    TSynEditControl* CurrentEditor = nullptr;
    TSynCharSet TokenEndSet;
    AnsiString Title;
    TFont TitleFont;
    TColor ClSelect = clHighlight, ClSelectedText = clHighlightText;
    TColor ClTitleBackground = clBtnFace, ClBackground = clWindow;
    int ItemHeight = 0;  // 0: the font's text height
    int Margin = 2;
    TCustomImageList* Images = nullptr;
    TProposalColumns Columns;
    bool TitleIsCentered = false, CompleteWithTab = false, CompleteWithEnter = false, UsePrettyText = false;
    int CurrentParamIndex = -1;  // the parameter shown in bold by a parameter tip

    std::function<void(TShiftState, char)> OnValidate;  // end token 0: none
    std::function<void()> OnCancel;
    std::function<void(char)> OnKeyPress;
    // The ItemList index of the row newly selected while the list shows.
    std::function<void(int index)> OnChange;
    // Draws the item of ItemList index Index itself when it sets CustomDraw.
    std::function<void(int index, TCanvas& canvas, const TRect& rect, bool& customDraw)> OnPaintItem;
    // May widen a parameter tip for the item of ItemList index Index.
    std::function<void(int index, TCanvas& canvas, int& width)> OnMeasureItem;

    bool Resizeable() const { return resizeable_; }
    void SetResizeable(bool value);
    // The window's frame: the sizing frame of a list that may be resized, else a thin line.
    int FrameWidth() const { return resizeable_ && DisplayType == ctCode ? kSizingFrame : 1; }
    QScrollBar* ScrollBar() const { return scrollBar_; }

    int RowHeight();
    int TitleHeight();
    int VisibleRows();
    int TopRow() const { return topRow_; }
    // The window's height for Rows rows of the list.
    int HeightForRows(int rows);
    // Shows or hides the scroll bar for the display kind and lays it out.
    void LayoutScrollBar();
    void SetCurrentString(const AnsiString& value);
    // A key while the list shows; answers whether the popup used it.
    bool ListKeyDown(uint16_t key, TShiftState shift);
    void ListKeyPress(char key);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void CreateWnd() override;
    void Resize() override;
    void Dispatch(TMessage& message) override;

private:
    void PaintTitle(TCanvas& canvas);
    void PaintRow(TCanvas& canvas, const TRect& rect, int index, const AnsiString& text, bool selected);
    void SelectionMoved(int index);
    void KeepSelectionVisible();
    void SetTopRow(int row);
    void RemoveLastChar(TSynEditorCommand command);
    void SendCommand(TSynEditorCommand command, char c = 0);
    // Which edges a point lies on: 1 the right, 2 the bottom (both for the corner), 0 none.
    int SizingEdgeAt(int x, int y) const;
    int RowsRight() const;
    int topRow_ = 0;
    bool resizeable_ = true;
    QScrollBar* scrollBar_ = nullptr;
    int sizingEdges_ = 0;     // the edges being dragged
    TPoint sizingGrab_;       // the window's size less the point where the drag began
};

class TSynBaseCompletionProposal : public TComponent {
public:
    explicit TSynBaseCompletionProposal(TComponent* owner);
    ~TSynBaseCompletionProposal() override;

    TSynBaseCompletionProposalForm* Form() const { return form_; }
    TSynCompletionOptions Options() const { return options_; }
    virtual void SetOptions(TSynCompletionOptions value);
    TSynCompletionType DefaultType = ctCode;
    int NbLinesInWindow = 8;
    int Width = 260;
    AnsiString EndOfTokenChr = "()[]. ";
    AnsiString TriggerChars;
    const TStringList& ItemList() const { return form_->List.ItemList(); }
    void SetItemList(const TStrings& value) { form_->List.SetItemList(value); }
    void SetInsertList(const TStrings& value) { form_->List.SetInsertList(value); }
    void AddItem(const AnsiString& display, const AnsiString& insert) { form_->List.AddItem(display, insert); }
    void ClearList() { form_->List.Clear(); }
    bool CanExecute() const { return canExecute_; }

    // Shows the popup of Kind at the screen point (X, Y) with Input typed so far.
    virtual void ExecuteEx(const AnsiString& input, int x, int y, TSynCompletionType kind);

    bool Resizeable() const { return form_->Resizeable(); }
    void SetResizeable(bool value) { form_->SetResizeable(value); }

    std::function<void(TSynCompletionType, AnsiString&, int&, int&, bool&)> OnExecute;
    std::function<void()> OnShow;
    std::function<void()> OnClose;
protected:
    TSynBaseCompletionProposalForm* form_;

public:
    // The popup's own events, held by the form: the selected row moved, a row to draw, a
    // parameter tip's item to measure.
    decltype(TSynBaseCompletionProposalForm::OnChange)& OnChange = form_->OnChange;
    decltype(TSynBaseCompletionProposalForm::OnPaintItem)& OnPaintItem = form_->OnPaintItem;
    decltype(TSynBaseCompletionProposalForm::OnMeasureItem)& OnMeasureItem = form_->OnMeasureItem;
    // Before a parameter tip shows: the application may choose the parameter shown in bold
    // (-1: none) from the text typed so far.
    std::function<void(const AnsiString& input, int& currentParamIndex)> OnParameterToken;

protected:
    void ShowForm();
    void HideForm();
    TSynCompletionOptions options_ = 0;
    bool canExecute_ = false;
    bool savedAlwaysShowCaret_ = false;
};

class TSynCompletionProposal : public TSynBaseCompletionProposal {
public:
    explicit TSynCompletionProposal(TComponent* owner);
    ~TSynCompletionProposal() override;

    TShortCut ShortCut = scCtrl | VK_SPACE;
    TSynEditControl* Editor() const { return editor_; }
    void SetEditor(TSynEditControl* value);
    void AddEditor(TSynEditControl* editor);
    void RemoveEditor(TSynEditControl* editor);
    int TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(int value);
    void SetOptions(TSynCompletionOptions value) override;
    void ExecuteEx(const AnsiString& input, int x, int y, TSynCompletionType kind) override;
    void DoExecute(TSynEditControl* editor);
    void CancelCompletion();
    bool SwallowNextKey() const { return swallowNextKey_; }
    int CompletionStart() const { return completionStart_; }

    // Value may be changed; Index is the ItemList index of the chosen row.
    std::function<void(AnsiString& value, TShiftState, int index, char endToken)> OnCodeCompletion;
    std::function<void(const AnsiString& value, TShiftState, int index, char endToken)> OnAfterCodeCompletion;
    std::function<void()> OnCancelled;

    void Notification(TComponent* component, TOperation operation) override;

private:
    void EditorKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void EditorKeyPress(TObject* sender, char& key);
    void HookedEditorCommand(TObject* sender, bool afterProcessing, bool& handled, TSynEditorCommand& command,
                             char& aChar, void* data, void* handlerData);
    void TimerExpired(TObject* sender);
    void Validate(TShiftState shift, char endToken);
    void Cancel();
    void FormKeyPress(char key);
    TSynEditControl* OwnerOf(TObject* sender) const;
    AnsiString ChosenText(int row, char endToken, const AnsiString& selection) const;
    void StopTimer();

    TSynEditControl* editor_ = nullptr;
    std::vector<TSynEditControl*> editors_;
    TTimer* timer_ = nullptr;
    int timerInterval_ = 1000;
    bool swallowNextKey_ = false;
    int completionStart_ = 1;
};
