#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

#include <algorithm>

TCustomSynEdit::TCustomSynEdit(TComponent* owner)
    : TComponent(owner),
      lines_(std::make_unique<TSynEditStringList>()),
      selectedColor_(std::make_unique<TSynSelectedColor>()),
      undoList_(std::make_unique<TSynEditUndoList>()),
      redoList_(std::make_unique<TSynEditUndoList>()),
      bookMarkOptions_(std::make_unique<TSynBookMarkOpt>(this)),
      keystrokes_(std::make_unique<TSynEditKeyStrokes>(this)),
      marks_(std::make_unique<TSynEditMarkList>()),
      gutter_(std::make_unique<TSynGutter>()),
      kbdHandler_(std::make_unique<TSynEditKbdHandler>())
{
    HookEvents();
    gutterWidth_ = gutter_->Width();
    textOffset_ = gutterWidth_ + 2;
    SetDefaultKeystrokes();
    lines_->SetTabWidth(tabWidth_);
    SizeOrFontChanged();
}

TCustomSynEdit::~TCustomSynEdit()
{
    SetHighlighter(nullptr);
    SetSearchEngine(nullptr);
    // The marks go before the line store whose events would reach them.
    lines_->OnChange = nullptr;
    lines_->OnChanging = nullptr;
    lines_->OnLinesCleared = nullptr;
    lines_->OnLinesDeleted = nullptr;
    lines_->OnLinesInserted = nullptr;
    lines_->OnLinePut = nullptr;
    lines_->OnScanRanges = nullptr;
}

void TCustomSynEdit::HookEvents()
{
    lines_->OnChange = TNotifyEvent(this, &TCustomSynEdit::LinesChanged);
    lines_->OnChanging = TNotifyEvent(this, &TCustomSynEdit::LinesChanging);
    lines_->OnLinesCleared = TNotifyEvent(this, &TCustomSynEdit::ListCleared);
    lines_->OnLinesDeleted = TSynLinesChangeEvent(this, &TCustomSynEdit::ListDeleted);
    lines_->OnLinesInserted = TSynLinesChangeEvent(this, &TCustomSynEdit::ListInserted);
    lines_->OnLinePut = TSynLinesChangeEvent(this, &TCustomSynEdit::ListPutted);
    lines_->OnScanRanges = TSynLinesChangeEvent(this, &TCustomSynEdit::ScanRangesTo);
    undoList_->OnAddedUndo = TNotifyEvent(this, &TCustomSynEdit::UndoRedoAdded);
    redoList_->OnAddedUndo = TNotifyEvent(this, &TCustomSynEdit::UndoRedoAdded);
    selectedColor_->OnChange = TNotifyEvent(this, &TCustomSynEdit::SelectedColorChanged);
    bookMarkOptions_->OnChange = TNotifyEvent(this, &TCustomSynEdit::BookMarkOptionsChanged);
    gutter_->OnChange = TNotifyEvent(this, &TCustomSynEdit::GutterChanged);
    marks_->OnChange = TNotifyEvent(this, &TCustomSynEdit::MarkListChanged);
}

// ---- The window ----

void TCustomSynEdit::SetHost(TSynEditHost* host)
{
    host_ = host;
    stateFlags_ &= static_cast<uint16_t>(~esCaretShown);  // a new window has no caret yet
    if (HandleAllocated()) {
        SizeOrFontChanged();
        UpdateScrollBars();
        InitializeCaret();
    }
}

void TCustomSynEdit::SetClientSize(int width, int height)
{
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    SizeOrFontChanged();
}

void TCustomSynEdit::SetCharCell(int charWidth, int textHeight)
{
    charWidth_ = std::max(1, charWidth);
    textHeight_ = std::max(1, textHeight + extraLineSpacing_);
    GutterChanged(nullptr);
    SizeOrFontChanged();
    InitializeCaret();  // the caret's size follows the cell
}

void TCustomSynEdit::SetExtraLineSpacing(int value)
{
    const int fontHeight = textHeight_ - extraLineSpacing_;
    extraLineSpacing_ = value;
    if (host_)
        host_->RecalcCharExtent();
    else
        SetCharCell(charWidth_, fontHeight);
}

// The window and line counts follow the client size; the window's scroll state is then
// clamped to them. A partly visible last row does not count.
void TCustomSynEdit::SizeOrFontChanged()
{
    SetCharsInWindow(std::max(0, clientWidth_ - gutterWidth_ - 2) / charWidth_);
    linesInWindow_ = clientHeight_ / textHeight_;
    UpdateScrollBars();
    stateFlags_ &= static_cast<uint16_t>(~esScrollBarsChanged);
    if (!HasOption(eoScrollPastEol))
        SetLeftChar(leftChar_);
    if (!HasOption(eoScrollPastEof))
        SetTopLine(topLine_);
}

// The digits are measured in the gutter's own font when it draws with it.
void TCustomSynEdit::GutterChanged(TObject*)
{
    if (HasState(csLoading))
        return;
    gutter_->FitDigitCount(lines_->Count());
    int charWidth = charWidth_;
    if (gutter_->ShowLineNumbers() && gutter_->UseFontStyle() && host_)
        if (const int measured = host_->MeasureCharWidth(gutter_->Font()); measured > 0)
            charWidth = measured;
    const int width = gutter_->GutterWidthFor(charWidth);
    if (width != gutterWidth_)
        SetGutterWidth(width);
    else
        InvalidateGutter();
}

void TCustomSynEdit::SetGutterWidth(int value)
{
    value = std::max(0, value);
    if (value == gutterWidth_)
        return;
    gutterWidth_ = value;
    textOffset_ = gutterWidth_ + 2 - (leftChar_ - 1) * charWidth_;
    SetCharsInWindow(std::max(0, clientWidth_ - gutterWidth_ - 2) / charWidth_);
    UpdateScrollBars();
    Invalidate();
}

// The text area's width in cells; wrapped rows follow it.
void TCustomSynEdit::SetCharsInWindow(int value)
{
    charsInWindow_ = value;
    if (wordWrap_) {
        wordWrap_->NotifyDisplayChanged();
        Invalidate();
    }
}

void TCustomSynEdit::SelectedColorChanged(TObject*) { InvalidateSelection(); }

void TCustomSynEdit::BookMarkOptionsChanged(TObject*) { InvalidateGutterLines(-1, -1); }

void TCustomSynEdit::MarkListChanged(TObject*) { InvalidateGutterLines(-1, -1); }

void TCustomSynEdit::MarkChanged(TSynEditMark*, int line) { InvalidateGutterLines(line, line); }

void TCustomSynEdit::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == searchEngine_)
        searchEngine_ = nullptr;
    if (component == highlighter_) {
        highlighter_ = nullptr;
        if (!HasState(csDestroying))
            Invalidate();
    }
    if (component && component == bookMarkOptions_->BookmarkImages()) {
        bookMarkOptions_->SetBookmarkImages(nullptr);
        InvalidateGutterLines(-1, -1);
    }
}

// ---- Text and lines ----

AnsiString TCustomSynEdit::LineText() const
{
    if (caretY_ >= 1 && caretY_ <= lines_->Count())
        return lines_->Get(caretY_ - 1);
    return {};
}

// Replaces the caret line as one undoable step, so that the undo list always matches the
// text; the caret keeps its place (clamped to the new line).
void TCustomSynEdit::SetLineText(const AnsiString& value)
{
    if (caretY_ < 1 || caretY_ > std::max(1, lines_->Count()))
        return;
    const TBufferCoord caret = CaretXY();
    TPaintLockGuard lock(*this);
    const TSynSelectionMode mode = activeSelectionMode_;
    SetCaretAndSelection({1, caretY_}, {1, caretY_}, {static_cast<int>(LineText().size()) + 1, caretY_});
    activeSelectionMode_ = smNormal;
    SetSelText(value);
    activeSelectionMode_ = mode;
    SetCaretXY(caret);
}

void TCustomSynEdit::ClearAll()
{
    lines_->Clear();
    marks_->ClearAll();
    bookMarks_.fill(nullptr);
    ClearUndo();
    SetModified(false);
}

void TCustomSynEdit::SetModified(bool value)
{
    if (value == modified_)
        return;
    modified_ = value;
    if (HasOption(eoGroupUndo) && !value && undoList_->HasItems())
        undoList_->AddGroupBreak();
    undoList_->SetSavedState(!value);
    StatusChanged(scModified);
}

void TCustomSynEdit::SetReadOnly(bool value)
{
    if (readOnly_ == value)
        return;
    readOnly_ = value;
    StatusChanged(scReadOnly);
}

void TCustomSynEdit::SetMaxUndo(int value)
{
    if (value < 0)
        return;
    undoList_->SetMaxUndoActions(value);
    redoList_->SetMaxUndoActions(value);
}

// ---- Properties ----

void TCustomSynEdit::SetOptions(TSynEditorOptions value)
{
    if (value == options_)
        return;
    const bool scrollOptionsChanged =
        value.Contains(eoScrollPastEol) != options_.Contains(eoScrollPastEol) ||
        value.Contains(eoScrollPastEof) != options_.Contains(eoScrollPastEof) ||
        value.Contains(eoHideShowScrollbars) != options_.Contains(eoHideShowScrollbars) ||
        value.Contains(eoDisableScrollArrows) != options_.Contains(eoDisableScrollArrows);
    const bool specialChars = value.Contains(eoShowSpecialChars) != options_.Contains(eoShowSpecialChars);
    const bool noCaret = value.Contains(eoNoCaret) != options_.Contains(eoNoCaret);
    options_ = value;
    if (noCaret) {
        if (HasOption(eoNoCaret))
            HideCaret();
        else
            UpdateCaret();
    }
    if (!HasOption(eoScrollPastEol))
        SetLeftChar(leftChar_);
    if (!HasOption(eoScrollPastEof))
        SetTopLine(topLine_);
    InternalSetCaretXY(CaretXY());
    if (HasOption(eoScrollPastEol))
        PlaceSelectionAgain();
    if (specialChars)
        Invalidate();
    if (scrollOptionsChanged)
        UpdateScrollBars();
}

void TCustomSynEdit::SetInsertMode(bool value)
{
    if (insertMode_ == value)
        return;
    insertMode_ = value;
    InitializeCaret();
    StatusChanged(scInsertMode);
}

void TCustomSynEdit::SetInsertCaret(TSynEditCaretType value)
{
    if (insertCaret_ == value)
        return;
    insertCaret_ = value;
    InitializeCaret();
}

void TCustomSynEdit::SetOverwriteCaret(TSynEditCaretType value)
{
    if (overwriteCaret_ == value)
        return;
    overwriteCaret_ = value;
    InitializeCaret();
}

void TCustomSynEdit::SetAlwaysShowCaret(bool value)
{
    if (alwaysShowCaret_ == value)
        return;
    alwaysShowCaret_ = value;
    if (!HandleAllocated() || host_->HasFocus())
        return;
    if (value)
        InitializeCaret();
    else
        HideCaret();
}

void TCustomSynEdit::SetActiveLineColor(TColor value)
{
    if (activeLineColor_ == value)
        return;
    activeLineColor_ = value;
    InvalidateLine(caretY_);
}

void TCustomSynEdit::SetHideSelection(bool value)
{
    if (hideSelection_ == value)
        return;
    hideSelection_ = value;
    InvalidateSelection();
}

void TCustomSynEdit::SetRightEdge(int value)
{
    if (rightEdge_ == value)
        return;
    rightEdge_ = value;
    Invalidate();
}

void TCustomSynEdit::SetRightEdgeColor(TColor value)
{
    if (rightEdgeColor_ == value)
        return;
    rightEdgeColor_ = value;
    const int x = textOffset_ + rightEdge_ * charWidth_;
    InvalidateRect({x - 1, 0, x + 1, clientHeight_}, false);
}

void TCustomSynEdit::SetSearchEngine(TSynEditSearchCustom* value)
{
    if (searchEngine_ == value)
        return;
    if (searchEngine_)
        searchEngine_->RemoveFreeNotification(this);
    searchEngine_ = value;
    if (searchEngine_)
        searchEngine_->FreeNotification(this);
}

void TCustomSynEdit::SetKeystrokes(const TSynEditKeyStrokes* value)
{
    if (value)
        keystrokes_->Assign(*value);
    else
        keystrokes_->Clear();
}

void TCustomSynEdit::AddFocusControl(TComponent* control) { focusList_.push_back(control); }

void TCustomSynEdit::RemoveFocusControl(TComponent* control)
{
    auto it = std::find(focusList_.begin(), focusList_.end(), control);
    if (it != focusList_.end())
        focusList_.erase(it);
}

// ---- Events ----

void TCustomSynEdit::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TCustomSynEdit::DoOnClearBookmark(TSynEditMark*& mark)
{
    if (OnClearBookmark)
        OnClearBookmark(this, mark);
}

void TCustomSynEdit::DoOnCommandProcessed(TSynEditorCommand& command, char& aChar, void* data)
{
    if (OnCommandProcessed)
        OnCommandProcessed(this, command, aChar, data);
}

void TCustomSynEdit::DoOnPaint(TObject* canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

void TCustomSynEdit::DoOnPaintTransientEx(TTransientType transientType, bool lock, TObject* canvas)
{
    bool paint = paintTransientLock_ == 0;
    if (lock && transientType == ttBefore)
        ++paintTransientLock_;
    else if (lock && paintTransientLock_ > 0)
        paint = --paintTransientLock_ == 0;
    if (paint && OnPaintTransient && HandleAllocated())
        OnPaintTransient(this, canvas, transientType);
}

bool TCustomSynEdit::DoOnSpecialLineColors(int line, TColor& fg, TColor& bg)
{
    bool special = false;
    if (OnSpecialLineColors)
        OnSpecialLineColors(this, line, special, fg, bg);
    return special;
}

void TCustomSynEdit::DoOnPlaceBookmark(TSynEditMark*& mark)
{
    if (OnPlaceBookmark)
        OnPlaceBookmark(this, mark);
}

void TCustomSynEdit::DoOnProcessCommand(TSynEditorCommand& command, char& aChar, void* data)
{
    if (command < ecUserFirst) {
        if (OnProcessCommand)
            OnProcessCommand(this, command, aChar, data);
    } else if (OnProcessUserCommand) {
        OnProcessUserCommand(this, command, aChar, data);
    }
}

void TCustomSynEdit::DoOnStatusChange(TSynStatusChanges changes)
{
    if (!OnStatusChange)
        return;
    OnStatusChange(this, changes);
    statusChanges_ = {};
}

void TCustomSynEdit::StatusChanged(TSynStatusChanges changes)
{
    statusChanges_ += changes;
    if (paintLock_ == 0)
        DoOnStatusChange(statusChanges_);
}
