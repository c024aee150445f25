// The SQL editor control's model: text, caret, selection, undo and redo, commands, marks and
// bookmarks, scroll state. It is Qt-free; what it shows goes to its window through a
// TSynEditHost (SynEditHost.h), so every operation runs and is tested without a window.
// The class is split over files by concern: SynEdit.cpp (life cycle, properties, events),
// SynEditCaret.cpp (coordinates, caret, paint lock, moves, words, brackets),
// SynEditSelection.cpp (selection ends and the replacement routine), SynEditUndoRedo.cpp,
// SynEditClipboard.cpp, SynEditCommands.cpp (the command pipeline and its commands),
// SynEditEditing.cpp (the editing commands), SynEditLineEvents.cpp (line-store events,
// highlighter ranges, marks and bookmarks), SynEditView.cpp (scrolling and geometry) and
// SynEditMouse.cpp (gutter clicks, the wheel and scrolling while the mouse selects).
#pragma once

#include "editor/SynEditHighlighter.h"
#include "editor/SynEditHost.h"
#include "editor/SynEditKbdHandler.h"
#include "editor/SynEditKeyCmds.h"
#include "editor/SynEditMarks.h"
#include "editor/SynEditMiscClasses.h"
#include "editor/SynEditMiscProcs.h"
#include "editor/SynEditTextBuffer.h"
#include "editor/SynEditTypes.h"
#include "editor/SynEditUndoList.h"
#include "editor/SynEditWordWrap.h"
#include "platform/classes/Component.h"
#include "platform/classes/ScrollStyle.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Sets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

VESK_DECLARE_EXCEPTION(ESynEditError, Exception)

// The reasons the control gives undo items, beside the ones the list knows itself.
inline constexpr TSynUndoReason urInsert = 0;
inline constexpr TSynUndoReason urPaste = 1;
inline constexpr TSynUndoReason urDragDropInsert = 2;
inline constexpr TSynUndoReason urDeleteAfterCaret = 3;
inline constexpr TSynUndoReason urDelete = 4;
inline constexpr TSynUndoReason urLineBreak = 5;
inline constexpr TSynUndoReason urIndent = 6;
inline constexpr TSynUndoReason urUnindent = 7;
inline constexpr TSynUndoReason urSilentDelete = 8;
inline constexpr TSynUndoReason urSilentDeleteAfterCaret = 9;
inline constexpr TSynUndoReason urPasteBegin = 12;
inline constexpr TSynUndoReason urPasteEnd = 13;
inline constexpr TSynUndoReason urCaret = 18;
inline constexpr TSynUndoReason urSelection = 19;

enum TSynEditorOption : uint8_t {
    eoAltSetsColumnMode, eoAutoIndent, eoAutoSizeMaxScrollWidth, eoDisableScrollArrows, eoDragDropEditing,
    eoDropFiles, eoEnhanceHomeKey, eoEnhanceEndKey, eoGroupUndo, eoHalfPageScroll, eoHideShowScrollbars,
    eoKeepCaretX, eoNoCaret, eoNoSelection, eoRightMouseMovesCursor, eoScrollByOneLess, eoScrollHintFollows,
    eoScrollPastEof, eoScrollPastEol, eoShowScrollHint, eoShowSpecialChars, eoSmartTabDelete, eoSmartTabs,
    eoSpecialLineDefaultFg, eoTabIndent, eoTabsToSpaces, eoTrimTrailingSpaces,
};
using TSynEditorOptions = TSet<TSynEditorOption>;
// eoAutoIndent, eoDragDropEditing, eoEnhanceEndKey, eoGroupUndo, eoScrollPastEol,
// eoShowScrollHint, eoSmartTabDelete, eoSmartTabs, eoTabsToSpaces: 40632722 as stored.
inline constexpr TSynEditorOptions SYNEDIT_DEFAULT_OPTIONS = TSynEditorOptions::FromBits(40632722);

enum TSynStatusChange : uint8_t {
    scAll, scCaretX, scCaretY, scLeftChar, scTopLine, scInsertMode, scModified, scSelection, scReadOnly,
};
using TSynStatusChanges = TSet<TSynStatusChange>;

enum TSynEditCaretType : uint8_t { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };
enum TScrollHintFormat : uint8_t { shfTopLineOnly, shfTopToBottom };
enum TSynReplaceAction : uint8_t { raCancel, raSkip, raReplace, raReplaceAll };
enum TTransientType : uint8_t { ttBefore, ttAfter };

enum TSynEditStateFlag : uint16_t {
    esCaretChanged = 1, esScrollBarsChanged = 2, esLinesChanging = 4, esIgnoreNextChar = 8, esCaretShown = 16,
    esDoubleClicked = 32, esGutterClickPending = 64, esDragPending = 128,
};

class TCustomSynEdit;

// The abstract search engine that the SearchEngine property refers to; the system has no
// concrete one.
class TSynEditSearchCustom : public TComponent {
public:
    using TComponent::TComponent;
    virtual AnsiString GetPattern() const = 0;
    virtual void SetPattern(const AnsiString& value) = 0;
    virtual int GetLength(int index) const = 0;
    virtual int GetResult(int index) const = 0;
    virtual int GetResultCount() const = 0;
    virtual void SetOptions(unsigned options) = 0;
    virtual int FindAll(const AnsiString& newText) = 0;
    virtual AnsiString Replace(const AnsiString& found, const AnsiString& replacement) = 0;
};

using TPlaceMarkEvent = TMethodPtr<void(TObject* Sender, TSynEditMark*& Mark)>;
using TProcessCommandEvent = TMethodPtr<void(TObject* Sender, TSynEditorCommand& Command, char& AChar, void* Data)>;
using TContextHelpEvent = TMethodPtr<void(TObject* Sender, const AnsiString& Word)>;
using TDropFilesEvent = TMethodPtr<void(TObject* Sender, int X, int Y, TStrings* AFiles)>;
using TGutterClickEvent =
    TMethodPtr<void(TObject* Sender, TMouseButton Button, int X, int Y, int Line, TSynEditMark* Mark)>;
using TGutterGetTextEvent = TMethodPtr<void(TObject* Sender, int aLine, AnsiString& aText)>;
using TGutterPaintEvent = TMethodPtr<void(TObject* Sender, int aLine, int X, int Y)>;
using TPaintEvent = TMethodPtr<void(TObject* Sender, TObject* ACanvas)>;
using TPaintTransient = TMethodPtr<void(TObject* Sender, TObject* Canvas, TTransientType TransientType)>;
using TReplaceTextEvent = TMethodPtr<void(TObject* Sender, const AnsiString& ASearch, const AnsiString& AReplace,
                                          int Line, int Column, TSynReplaceAction& Action)>;
using TScrollEvent = TMethodPtr<void(TObject* Sender, TScrollBarKind ScrollBar)>;
using TSpecialLineColorsEvent = TMethodPtr<void(TObject* Sender, int Line, bool& Special, TColor& FG, TColor& BG)>;
using TStatusChangeEvent = TMethodPtr<void(TObject* Sender, TSynStatusChanges Changes)>;
using THookedCommandEvent = TMethodPtr<void(TObject* Sender, bool AfterProcessing, bool& Handled,
                                            TSynEditorCommand& Command, char& AChar, void* Data, void* HandlerData)>;

class TCustomSynEdit : public TComponent {
public:
    explicit TCustomSynEdit(TComponent* owner = nullptr);
    ~TCustomSynEdit() override;
    TCustomSynEdit(const TCustomSynEdit&) = delete;
    TCustomSynEdit& operator=(const TCustomSynEdit&) = delete;

    // ---- The window (SynEditHost.h) ----
    TSynEditHost* Host() const { return host_; }
    void SetHost(TSynEditHost* host);
    bool HandleAllocated() const { return host_ && host_->HandleAllocated(); }
    // The client area in pixels and the character cell; the window sets them (they come
    // from its size and its font) and the window and line counts follow. TextHeight is the
    // font's height plus ExtraLineSpacing.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    int CharWidth() const { return charWidth_; }
    int TextHeight() const { return textHeight_; }
    void SetCharCell(int charWidth, int textHeight);

    // ---- Text and lines ----
    TSynEditStringList& Lines() const { return *lines_; }
    void SetLines(const TStrings& value) { lines_->Assign(value); }
    AnsiString Text() const { return lines_->Text(); }
    void SetText(const AnsiString& value) { lines_->SetText(value); }
    AnsiString LineText() const;
    void SetLineText(const AnsiString& value);
    void Clear() { ClearAll(); }
    void ClearAll();
    bool Modified() const { return modified_; }
    void SetModified(bool value);
    virtual bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool value);

    // ---- Caret and selection (SynEditCaret.cpp, SynEditSelection.cpp) ----
    TBufferCoord CaretXY() const { return {caretX_, caretY_}; }
    virtual void SetCaretXY(const TBufferCoord& value);
    int CaretX() const { return caretX_; }
    int CaretY() const { return caretY_; }
    void SetCaretX(int value) { SetCaretXY({value, caretY_}); }
    void SetCaretY(int value) { SetCaretXY({caretX_, value}); }
    TDisplayCoord DisplayXY() const;
    int DisplayX() const { return DisplayXY().Column; }
    int DisplayY() const { return DisplayXY().Row; }
    TBufferCoord BlockBegin() const;
    TBufferCoord BlockEnd() const;
    void SetBlockBegin(TBufferCoord value);
    void SetBlockEnd(TBufferCoord value);
    // The selection ends in the order they were set: the anchor and the moving end.
    TBufferCoord SelectionAnchor() const { return blockBegin_; }
    TBufferCoord SelectionMovingEnd() const { return blockEnd_; }
    bool SelAvail() const;
    TSynSelectionMode SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(TSynSelectionMode value);
    TSynSelectionMode ActiveSelectionMode() const { return activeSelectionMode_; }
    void SetActiveSelectionMode(TSynSelectionMode value);
    AnsiString SelText() const;
    void SetSelText(const AnsiString& value);
    int SelLength() const;
    void SetSelLength(int value);
    TBufferCoord CharIndexToRowCol(int index) const;
    int RowColToCharIndex(const TBufferCoord& position) const;
    AnsiString WordAtCursor() const { return GetWordAtRowCol(CaretXY()); }
    AnsiString GetWordAtRowCol(const TBufferCoord& position) const;
    TSynCharSet IdentChars() const;
    bool IsPointInSelection(const TBufferCoord& position) const;
    void SelectAll();
    void ClearSelection();
    void SetWordBlock(TBufferCoord value);
    void SetSelWord() { SetWordBlock(CaretXY()); }

    // ---- Drag and drop (SynEditDragDrop.cpp) ----
    // Source's selection dropped at the pixel (X, Y): within one editor it moves, or is copied
    // with Ctrl held; from another editor it is copied, or moved with Shift held. Answers
    // whether anything was dropped.
    bool DropSelection(TCustomSynEdit& source, int x, int y, bool ctrlHeld, bool shiftHeld);
    // Text from another program dropped at the pixel (X, Y).
    bool DropText(const AnsiString& text, int x, int y);

    // ---- Coordinates (SynEditCaret.cpp) ----
    TDisplayCoord BufferToDisplayPos(const TBufferCoord& p) const;
    TBufferCoord DisplayToBufferPos(const TDisplayCoord& p) const;
    // A position's column within its own line (tabs expanded, word wrap ignored), and back:
    // what column blocks measure, however the line is wrapped on the screen. A column inside
    // a tab's run gives the tab; on a trail byte, the character after.
    int LineColumnOf(const TBufferCoord& p) const;
    int CharAtLineColumn(int line, int column) const;
    int LineToRow(int line) const;
    int RowToLine(int row) const;
    int DisplayLineCount() const;
    TPoint RowColumnToPixels(const TDisplayCoord& rowCol) const;
    TDisplayCoord PixelsToRowColumn(int x, int y) const;
    TDisplayCoord PixelsToNearestRowColumn(int x, int y) const;
    void ComputeCaret(int x, int y);

    // ---- Words and brackets (SynEditCaret.cpp) ----
    virtual TBufferCoord NextWordPos() { return NextWordPosEx(CaretXY()); }
    virtual TBufferCoord NextWordPosEx(const TBufferCoord& xy);
    virtual TBufferCoord WordStart() { return WordStartEx(CaretXY()); }
    virtual TBufferCoord WordStartEx(const TBufferCoord& xy);
    virtual TBufferCoord WordEnd() { return WordEndEx(CaretXY()); }
    virtual TBufferCoord WordEndEx(const TBufferCoord& xy);
    virtual TBufferCoord PrevWordPos() { return PrevWordPosEx(CaretXY()); }
    virtual TBufferCoord PrevWordPosEx(const TBufferCoord& xy);
    virtual void FindMatchingBracket();
    virtual TBufferCoord GetMatchingBracket() { return GetMatchingBracketEx(CaretXY()); }
    virtual TBufferCoord GetMatchingBracketEx(const TBufferCoord& position);
    bool GetHighlighterAttriAtRowCol(const TBufferCoord& position, AnsiString& token,
                                     TSynHighlighterAttributes*& attri);
    bool GetHighlighterAttriAtRowColEx(const TBufferCoord& position, AnsiString& token, int& tokenKind, int& start,
                                       TSynHighlighterAttributes*& attri);

    // ---- Update brackets ----
    void BeginUpdate() { IncPaintLock(); }
    void EndUpdate() { DecPaintLock(); }
    int PaintLock() const { return paintLock_; }

    // ---- Clipboard, undo and redo (SynEditClipboard.cpp, SynEditUndoRedo.cpp) ----
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanPaste() const;
    void Undo();
    void Redo();
    bool CanUndo() const { return !ReadOnly() && undoList_->HasItems(); }
    bool CanRedo() const { return !ReadOnly() && redoList_->HasItems(); }
    void ClearUndo();
    void BeginUndoBlock() { undoList_->BeginBlock(); }
    void EndUndoBlock() { undoList_->EndBlock(); }
    void LockUndo();
    void UnlockUndo();
    // Runs Change, which may touch lines First to Last and insert lines after them, as one
    // undoable step: what it did to the text is recorded as one item of Reason, however many
    // commands it ran.
    void ChangeAsOneItem(int first, int last, TSynUndoReason reason, const std::function<void()>& change);
    TSynEditUndoList& UndoList() const { return *undoList_; }
    TSynEditUndoList& RedoList() const { return *redoList_; }
    int MaxUndo() const { return undoList_->MaxUndoActions(); }
    void SetMaxUndo(int value);

    // ---- Commands (SynEditCommands.cpp) ----
    virtual void CommandProcessor(TSynEditorCommand command, char aChar, void* data);
    virtual void ExecuteCommand(TSynEditorCommand command, char aChar, void* data);
    void RegisterCommandHandler(const THookedCommandEvent& handler, void* handlerData);
    void UnregisterCommandHandler(const THookedCommandEvent& handler);
    void AddKeyDownHandler(const TKeyEvent& handler) { kbdHandler_->AddKeyDownHandler(handler); }
    void RemoveKeyDownHandler(const TKeyEvent& handler) { kbdHandler_->RemoveKeyDownHandler(handler); }
    void AddKeyPressHandler(const TKeyPressEvent& handler) { kbdHandler_->AddKeyPressHandler(handler); }
    void RemoveKeyPressHandler(const TKeyPressEvent& handler) { kbdHandler_->RemoveKeyPressHandler(handler); }
    TSynEditKbdHandler& KbdHandler() const { return *kbdHandler_; }
    void AddFocusControl(TComponent* control);
    void RemoveFocusControl(TComponent* control);
    const std::vector<TComponent*>& FocusControls() const { return focusList_; }
    TSynEditKeyStrokes& Keystrokes() const { return *keystrokes_; }
    void SetKeystrokes(const TSynEditKeyStrokes* value);
    virtual void SetDefaultKeystrokes() { keystrokes_->ResetDefaults(); }
    // The command bound to a key chord, remembering a possible first chord of two.
    TSynEditorCommand TranslateKeyCode(uint16_t key, TShiftState shift);

    // ---- Painting events (fired by the host's paint and by the editing commands) ----
    // OnPaint after each paint, on the canvas the paint used.
    virtual void DoOnPaint(TObject* canvas);
    // OnPaintTransient, at most once before and once after however many changes happen
    // between a locked ttBefore and its ttAfter. Canvas is the paint's own when a paint fires
    // it; outside a paint there is none to give.
    virtual void DoOnPaintTransientEx(TTransientType transientType, bool lock, TObject* canvas = nullptr);
    void DoOnPaintTransient(TTransientType transientType, TObject* canvas = nullptr)
    {
        DoOnPaintTransientEx(transientType, false, canvas);
    }
    // OnSpecialLineColors: whether Line has colours of its own, given in FG and BG.
    virtual bool DoOnSpecialLineColors(int line, TColor& fg, TColor& bg);

    // ---- Mouse (SynEditMouse.cpp) ----
    // A click in the gutter: OnGutterClick with the buffer line and the mark drawn under X.
    virtual void DoOnGutterClick(TMouseButton button, int x, int y);
    // The mouse at (X, Y) while it selects or drags (Tracking): beyond the text rectangle the
    // scroll timer runs, and ScrollDeltaX/Y say by how much each tick scrolls; inside it, or
    // without tracking, the timer stops.
    void ComputeScroll(int x, int y, bool tracking);
    int ScrollDeltaX() const { return scrollDeltaX_; }
    int ScrollDeltaY() const { return scrollDeltaY_; }
    // One tick of the scroll timer with the mouse at Mouse: scrolls by the deltas (a page a
    // step with Shift) and takes the caret along, extending the selection while Selecting.
    void ScrollTimerTick(TPoint mouse, bool shiftHeld, bool selecting);
    // The mouse moved to (X, Y) with the button held: the caret follows it and the selection
    // extends to the caret; in a direction the timer scrolls, the caret keeps its place.
    void MouseSelectTo(int x, int y);
    // The wheel: deltas add up until whole notches of 120, each scrolling three lines or, with
    // Ctrl, a window (half of one with eoHalfPageScroll).
    bool DoMouseWheel(int wheelDelta, bool ctrlHeld);
    // A drag over the editor: the caret shows the drop point in the cell nearest (X, Y),
    // kept within the window.
    void ComputeCaretInView(int x, int y);
    int MouseWheelAccumulator() const { return mouseWheelAccumulator_; }
    static constexpr int ScrollTimerInterval = 100;
    static constexpr int WheelDelta = 120;
    // The first chord of a possible two-chord binding, kept until the next key.
    uint16_t LastKey() const { return lastKey_; }
    TShiftState LastShiftState() const { return lastShiftState_; }

    // ---- Marks and bookmarks (SynEditLineEvents.cpp) ----
    TSynEditMarkList& Marks() const { return *marks_; }
    void SetBookMark(int number, int x, int y);
    void GotoBookMark(int number);
    void ClearBookMark(int number);
    bool GetBookMark(int number, int& x, int& y) const;
    bool IsBookmark(int number) const { return number >= 0 && number <= 9 && bookMarks_[number] != nullptr; }
    void DoLinesInserted(int firstLine, int count);
    void DoLinesDeleted(int firstLine, int count);

    // ---- Scrolling and view (SynEditView.cpp) ----
    int TopLine() const { return topLine_; }
    void SetTopLine(int value);
    int LeftChar() const { return leftChar_; }
    void SetLeftChar(int value);
    int CharsInWindow() const { return charsInWindow_; }
    int LinesInWindow() const { return linesInWindow_; }
    int MaxScrollWidth() const { return maxScrollWidth_; }
    void SetMaxScrollWidth(int value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    // Word wrap (SynEditWordWrap.h): lines shown as rows no wider than the text area.
    bool WordWrap() const { return wordWrap_ != nullptr; }
    void SetWordWrap(bool value);
    const ISynRowMapper* WordWrapMapper() const { return wordWrap_.get(); }
    // With word wrap: the caret belongs to the end of its row, not the start of the next.
    bool CaretAtEOL() const { return caretAtEOL_; }
    void EnsureCursorPosVisible() { EnsureCursorPosVisibleEx(false); }
    // ---- Caret display (SynEditCaretDisplay.cpp) ----
    // The caret's shape from the insert or overwrite caret type; the window's caret is made
    // in that size when the editor has the focus or always shows its caret.
    void InitializeCaret();
    // Tells the window where the caret stands now (after scrolling moved it on the screen);
    // outside the text area it is hidden. Deferred while painting is locked or the caret is
    // not shown.
    void UpdateCaret();
    void ShowCaret();
    void HideCaret();
    // Where the caret's picture starts relative to its cell's top-left pixel.
    TPoint CaretOffset() const { return caretOffset_; }
    void EnsureCursorPosVisibleEx(bool forceToMiddle);
    bool CaretInView() const;
    void UpdateScrollBars();
    // What a bar shows for the present view (the scroll information UpdateScrollBars sets):
    // counts beyond 32767 are scaled onto 0 .. 32767.
    TSynScrollBarInfo ScrollBarInfo(TScrollBarKind bar) const;
    // A request of the horizontal or vertical bar (WM_HSCROLL, WM_VSCROLL). Position is the
    // thumb's place on the bar's range as ScrollBarInfo gives it, used by the thumb codes.
    void HorzScrollRequest(TScrollCode code, int position);
    void VertScrollRequest(TScrollCode code, int position);
    // From the first thumb request to the end-of-scroll request.
    bool IsScrolling() const { return isScrolling_; }
    // The scroll hint's text for the present top row, in the ScrollHintFormat.
    AnsiString ScrollHintText() const;
    static constexpr int ScrollRangeLimit = 32767;
    int GutterWidth() const { return gutterWidth_; }
    int TextOffset() const { return textOffset_; }
    virtual void InvalidateRect(const TRect& rect, bool erase);
    void Invalidate();
    void InvalidateLines(int firstLine, int lastLine);
    void InvalidateGutterLines(int firstLine, int lastLine);
    void InvalidateGutter() { InvalidateGutterLines(-1, -1); }
    void InvalidateLine(int line);
    void InvalidateSelection();

    // ---- Properties ----
    TSynEditorOptions Options() const { return options_; }
    void SetOptions(TSynEditorOptions value);
    bool HasOption(TSynEditorOption option) const { return options_.Contains(option); }
    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool value);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);
    TSynCustomHighlighter* Highlighter() const { return highlighter_; }
    void SetHighlighter(TSynCustomHighlighter* value);
    TSynEditSearchCustom* SearchEngine() const { return searchEngine_; }
    void SetSearchEngine(TSynEditSearchCustom* value);
    TColor ActiveLineColor() const { return activeLineColor_; }
    void SetActiveLineColor(TColor value);
    int ExtraLineSpacing() const { return extraLineSpacing_; }
    // Rows grow or shrink at once: the cell is measured again with the new spacing.
    void SetExtraLineSpacing(int value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    TSynEditCaretType InsertCaret() const { return insertCaret_; }
    void SetInsertCaret(TSynEditCaretType value);
    TSynEditCaretType OverwriteCaret() const { return overwriteCaret_; }
    void SetOverwriteCaret(TSynEditCaretType value);
    int RightEdge() const { return rightEdge_; }
    void SetRightEdge(int value);
    TColor RightEdgeColor() const { return rightEdgeColor_; }
    void SetRightEdgeColor(TColor value);
    TColor ScrollHintColor() const { return scrollHintColor_; }
    void SetScrollHintColor(TColor value) { scrollHintColor_ = value; }
    TScrollHintFormat ScrollHintFormat() const { return scrollHintFormat_; }
    void SetScrollHintFormat(TScrollHintFormat value) { scrollHintFormat_ = value; }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value) { wantReturns_ = value; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value) { wantTabs_ = value; }
    bool AlwaysShowCaret() const { return alwaysShowCaret_; }
    // Keeps the caret shown without the focus (while a completion list has it).
    void SetAlwaysShowCaret(bool value);
    TSynGutter& Gutter() const { return *gutter_; }
    void SetGutter(const TSynGutter& value) { gutter_->Assign(value); }
    TSynSelectedColor& SelectedColor() const { return *selectedColor_; }
    TSynBookMarkOpt& BookMarkOptions() const { return *bookMarkOptions_; }
    int LastCaretX() const { return lastCaretX_; }
    uint16_t StateFlags() const { return stateFlags_; }

    // ---- Events ----
    TNotifyEvent OnChange;
    TPlaceMarkEvent OnClearBookmark;
    TProcessCommandEvent OnCommandProcessed;
    TDropFilesEvent OnDropFiles;
    TGutterClickEvent OnGutterClick;
    TMouseCursorEvent OnMouseCursor;
    TPaintEvent OnPaint;
    TPlaceMarkEvent OnPlaceBookmark;
    TProcessCommandEvent OnProcessCommand;
    TProcessCommandEvent OnProcessUserCommand;
    TReplaceTextEvent OnReplaceText;
    TSpecialLineColorsEvent OnSpecialLineColors;
    TContextHelpEvent OnContextHelp;
    TPaintTransient OnPaintTransient;
    TScrollEvent OnScroll;
    TGutterGetTextEvent OnGutterGetText;
    TGutterPaintEvent OnGutterPaint;
    TStatusChangeEvent OnStatusChange;

    // ---- Routines the editing Parts share ----
    void ReplaceSelection(TSynSelectionMode mode, const AnsiString& text, bool addToUndoList);
    void InsertBlock(const TBufferCoord& blockBegin, const TBufferCoord& blockEnd, const AnsiString& text,
                     bool addToUndoList);
    void MoveCaretHorz(int dx, bool selectionCommand);
    void MoveCaretVert(int dy, bool selectionCommand);
    void MoveCaretAndSelection(const TBufferCoord& before, const TBufferCoord& after, bool selectionCommand);
    void SetCaretAndSelection(const TBufferCoord& caret, const TBufferCoord& before, const TBufferCoord& after);
    void HomeKey(bool selectionCommand);
    void EndKey(bool selectionCommand);
    void StatusChanged(TSynStatusChanges changes);
    void ScanRanges();
    int ScanFrom(int index);
    void ScanRangesTo(TObject* sender, int index, int count);
    void ScanLoadedRanges();

protected:
    void Notification(TComponent* component, TOperation operation) override;

    virtual void DoChange();
    virtual void LinesChanged(TObject* sender);
    virtual void NotifyHookedCommandHandlers(bool afterProcessing, TSynEditorCommand& command, char& aChar,
                                             void* data);
    virtual void InternalSetCaretXY(const TBufferCoord& value);
    virtual void SetCaretXYEx(bool ensureVisible, TBufferCoord value);
    virtual void DoOnClearBookmark(TSynEditMark*& mark);
    virtual void DoOnCommandProcessed(TSynEditorCommand& command, char& aChar, void* data);
    virtual void DoOnPlaceBookmark(TSynEditMark*& mark);
    virtual void DoOnProcessCommand(TSynEditorCommand& command, char& aChar, void* data);
    virtual void DoOnStatusChange(TSynStatusChanges changes);

private:
    struct THookedCommandHandlerEntry {
        THookedCommandEvent Event;
        void* Data;
    };
    class TPaintLockGuard;
    class TTransientPaintScope;
    class TOptionGuard;
    class TChangeRecorder;

    // SynEdit.cpp
    void HookEvents();
    // The gutter's width and picture follow its settings, its font and the line count.
    void GutterChanged(TObject* sender);
    void SelectedColorChanged(TObject* sender);
    void BookMarkOptionsChanged(TObject* sender);
    void MarkListChanged(TObject* sender);
    void MarkChanged(TSynEditMark* sender, int line);
    void SetGutterWidth(int value);
    // SynEditView.cpp
    int ScrollBarCount(TScrollBarKind bar) const;
    int HorizontalExtent() const;
    int ThumbToValue(TScrollBarKind bar, int position) const;
    void PlaceSelectionAgain();
    // SynEditDragDrop.cpp
    void InsertDropped(const AnsiString& text, TBufferCoord drop, TSynUndoReason reason);
    void SizeOrFontChanged();
    void SetCharsInWindow(int value);

    // SynEditCaret.cpp
    void IncPaintLock() { ++paintLock_; }
    void DecPaintLock();
    void UpdateLastCaretX();
    void SetInternalDisplayXY(const TDisplayCoord& cell);
    void InternalSetCaretX(int value) { InternalSetCaretXY({value, caretY_}); }
    TSynCharSet WordChars() const;
    bool IsTrailByteAt(int line, int charIndex) const;
    // The place a cell points at: the character it lies on (a tab for a cell in its run),
    // taken back to the character's first byte.
    TBufferCoord AimedPlace(const TDisplayCoord& cell) const;
    // Under word wrap, the caret's place on a row nearest to the place a cell of it aims at,
    // and whether the caret shows there at the row's end; none on a row wholly inside the
    // run of a tab.
    struct TRowPlace {
        TBufferCoord Place;
        bool AtRowEnd;
    };
    std::optional<TRowPlace> PlaceOnRow(const TBufferCoord& aimed, int row) const;
    // The caret goes to that place for a cell of its own row.
    void MoveCaretOnRow(const TDisplayCoord& cell, bool selectionCommand);

    // SynEditSelection.cpp
    void ClampBlockPoint(TBufferCoord& value) const;
    void KeepOffTrailByte(TBufferCoord& point) const;
    void ClampStreamEnds();
    void DeleteSelection(const TBufferCoord& bb, const TBufferCoord& be);
    int InsertNormal(const AnsiString& text);
    // Where a row of a rectangle began and how many bytes of its line it held.
    struct TRowSpan {
        int Start, Length;
    };
    // Rows: those of a rectangle that the text replaces, line by line.
    int InsertColumn(const AnsiString& text, const std::vector<TRowSpan>& rows);
    // Overwrite: the pieces replace the lines from the caret on, except at the last line.
    int InsertLines(const AnsiString& text, bool overwrite);
    void SetLineTrimmed(int index, const AnsiString& text);
    // The replacement routine recording what it changed as one undo item of Reason.
    void ReplaceSelectionRecorded(TSynSelectionMode mode, const AnsiString& text, TSynUndoReason reason);
    void ReplaceSelectionUnrecorded(TSynSelectionMode mode, const AnsiString& text, bool overwriteLines);
    void SetSelTextAs(const AnsiString& value, TSynUndoReason reason);
    // A selection of no width (a column of width 0 over several lines) is no selection: its
    // ends go to the caret, so that no other mode takes the span between them for one.
    void CollapseEmptySelection();

    // SynEditUndoRedo.cpp
    void UndoRedoAdded(TObject* sender);
    void UndoItem();
    void RedoItem();
    void ReplayItem(TSynEditUndoList& from, TSynEditUndoList& to, bool undoing);
    void PlaceAfterReplay(TSynUndoReason reason, const TBufferCoord& start, const TBufferCoord& end, bool undoing);
    // A position moved onto the text: an existing line, at most one past its end.
    TBufferCoord ClampedToText(TBufferCoord p) const;
    // The bytes from From to To (both on the text), lines joined by CR LF.
    AnsiString TextBetween(const TBufferCoord& from, const TBufferCoord& to) const;
    // Replaces the bytes from From to To by Text (split at CR LF only), without trimming,
    // padding or recording; answers where the new text ends.
    TBufferCoord ReplaceSpan(TBufferCoord from, TBufferCoord to, const AnsiString& text);
    bool ContinuesRun(const TSynEditUndoItem& item, uint32_t number, TSynUndoReason previousReason) const;

    // SynEditClipboard.cpp
    void SetClipboardText(const AnsiString& text);

    // SynEditEditing.cpp
    int LeftSpaceCount(const AnsiString& line, bool wantTabs = false) const;
    AnsiString LeadingSpacing(int width, bool tabsAllowed) const;
    AnsiString ExpandedCaretLine() const;
    void InsertCharacter(char aChar);
    void InsertImeString(const char* text);
    void LineBreak(bool moveCaret);
    void DeleteLastChar();
    void DeleteChar();
    void DeleteWordOrToEol(TSynEditorCommand command);
    void DeleteLastWordOrToBol(TSynEditorCommand command);
    void DeleteLine();
    void DeleteSelectionRecorded();
    void InsertTab();
    void ShiftTab();
    void DoBlockIndent();
    void DoBlockUnindent();
    void ChangeCase(TSynEditorCommand command);
    std::vector<AnsiString> CaseConvertedLines(TSynEditorCommand command, TSynSelectionMode mode,
                                               const TBufferCoord& bb, const TBufferCoord& be) const;
    void SetMarkerCommand(int number, void* data);
    int SmartIndentBack(int width) const;

    // SynEditLineEvents.cpp
    void LinesChanging(TObject* sender);
    void ListCleared(TObject* sender);
    void ListDeleted(TObject* sender, int index, int numLines);
    void ListInserted(TObject* sender, int index, int numLines);
    void ListPutted(TObject* sender, int index, int count);
    void HighlighterAttrChanged(TObject* sender);

    TSynEditHost* host_ = nullptr;
    int clientWidth_ = 200;
    int clientHeight_ = 150;

    bool alwaysShowCaret_ = false;
    TBufferCoord blockBegin_{1, 1};
    TBufferCoord blockEnd_{1, 1};
    int caretX_ = 1;
    int caretY_ = 1;
    int lastCaretX_ = 1;
    int charsInWindow_ = 0;
    int charWidth_ = 8;
    bool mbcsStepAside_ = false;
    bool insertMode_ = true;
    std::unique_ptr<TSynEditStringList> lines_;
    int linesInWindow_ = 0;
    int leftChar_ = 1;
    int maxScrollWidth_ = 1024;
    int paintLock_ = 0;
    int paintTransientLock_ = 0;
    bool readOnly_ = false;
    int rightEdge_ = 80;
    TColor rightEdgeColor_ = clSilver;
    TColor scrollHintColor_ = clInfoBk;
    TScrollHintFormat scrollHintFormat_ = shfTopLineOnly;
    TScrollStyle scrollBars_ = ssBoth;
    int textHeight_ = 16;
    int textOffset_ = 0;
    int topLine_ = 1;
    TSynCustomHighlighter* highlighter_ = nullptr;
    std::unique_ptr<TSynSelectedColor> selectedColor_;
    TColor activeLineColor_ = clNone;
    std::unique_ptr<TSynEditUndoList> undoList_;
    std::unique_ptr<TSynEditUndoList> redoList_;
    std::array<TSynEditMark*, 10> bookMarks_{};
    std::unique_ptr<TSynBookMarkOpt> bookMarkOptions_;
    bool hideSelection_ = false;
    TSynEditCaretType overwriteCaret_ = ctBlock;
    TSynEditCaretType insertCaret_ = ctVerticalLine;
    std::unique_ptr<TSynEditKeyStrokes> keystrokes_;
    bool modified_ = false;
    std::unique_ptr<TSynEditMarkList> marks_;
    int extraLineSpacing_ = 0;
    TSynSelectionMode selectionMode_ = smNormal;
    TSynSelectionMode activeSelectionMode_ = smNormal;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    std::unique_ptr<TSynGutter> gutter_;
    int tabWidth_ = 8;
    TRect invalidRect_{};
    TPoint caretOffset_{};
    uint16_t stateFlags_ = 0;
    TSynEditorOptions options_ = SYNEDIT_DEFAULT_OPTIONS;
    TSynStatusChanges statusChanges_;
    uint16_t lastKey_ = 0;
    TShiftState lastShiftState_;
    TSynEditSearchCustom* searchEngine_ = nullptr;
    std::vector<THookedCommandHandlerEntry> hookedCommandHandlers_;
    std::unique_ptr<TSynEditKbdHandler> kbdHandler_;
    std::vector<TComponent*> focusList_;
    int gutterWidth_ = 0;
    std::unique_ptr<ISynRowMapper> wordWrap_;
    bool caretAtEOL_ = false;
    int scrollDeltaX_ = 0;
    int scrollDeltaY_ = 0;
    int mouseWheelAccumulator_ = 0;
    bool isScrolling_ = false;
};

// The control placed on forms: it publishes what TCustomSynEdit holds.
class TSynEdit : public TCustomSynEdit {
public:
    using TCustomSynEdit::TCustomSynEdit;
};
