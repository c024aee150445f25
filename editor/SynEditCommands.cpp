// The command pipeline (events, hooked handlers, execution) and the caret, selection,
// mode, clipboard and bookmark commands. The editing commands are in SynEditEditing.cpp.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"

#include <algorithm>

void TCustomSynEdit::CommandProcessor(TSynEditorCommand command, char aChar, void* data)
{
    DoOnProcessCommand(command, aChar, data);
    if (command != ecNone) {
        NotifyHookedCommandHandlers(false, command, aChar, data);
        if (command != ecNone && command < ecUserFirst)
            ExecuteCommand(command, aChar, data);
        if (command != ecNone)
            NotifyHookedCommandHandlers(true, command, aChar, data);
    }
    DoOnCommandProcessed(command, aChar, data);
}

void TCustomSynEdit::RegisterCommandHandler(const THookedCommandEvent& handler, void* handlerData)
{
    if (!handler)
        return;
    for (const THookedCommandHandlerEntry& entry : hookedCommandHandlers_)
        if (entry.Event == handler)
            return;
    hookedCommandHandlers_.push_back({handler, handlerData});
}

void TCustomSynEdit::UnregisterCommandHandler(const THookedCommandEvent& handler)
{
    if (!handler)
        return;
    for (auto it = hookedCommandHandlers_.rbegin(); it != hookedCommandHandlers_.rend(); ++it)
        if (it->Event == handler) {
            hookedCommandHandlers_.erase(std::next(it).base());
            return;
        }
}

void TCustomSynEdit::NotifyHookedCommandHandlers(bool afterProcessing, TSynEditorCommand& command, char& aChar,
                                                 void* data)
{
    bool handled = false;
    // A copy: a handler may unregister itself while it runs.
    const std::vector<THookedCommandHandlerEntry> entries = hookedCommandHandlers_;
    for (const THookedCommandHandlerEntry& entry : entries)
        entry.Event(this, afterProcessing, handled, command, aChar, data, entry.Data);
    if (handled)
        command = ecNone;
}

TSynEditorCommand TCustomSynEdit::TranslateKeyCode(uint16_t key, TShiftState shift)
{
    int i = keystrokes_->FindKeycode2(lastKey_, lastShiftState_, key, shift);
    if (i < 0)
        i = keystrokes_->FindKeycode(key, shift);
    const TSynEditorCommand command = i >= 0 ? keystrokes_->Items(i).Command() : TSynEditorCommand(ecNone);
    if (command == ecNone && key >= 30 && key <= 145) {
        lastKey_ = key;
        lastShiftState_ = shift;
    } else {
        lastKey_ = 0;
        lastShiftState_ = {};
    }
    return command;
}

void TCustomSynEdit::ExecuteCommand(TSynEditorCommand command, char aChar, void* data)
{
    TPaintLockGuard lock(*this);
    const bool select = command >= ecSelection && command < ecSelection + 100 && command != ecSelWord &&
                        command != ecSelectAll;
    const TSynEditorCommand move = select ? static_cast<TSynEditorCommand>(command - ecSelection) : command;
    if (select || (command >= ecLeft && command <= ecGotoXY)) {
        switch (move) {
        case ecLeft: MoveCaretHorz(-1, select); return;
        case ecRight: MoveCaretHorz(1, select); return;
        case ecPageLeft: MoveCaretHorz(-charsInWindow_, select); return;
        case ecPageRight: MoveCaretHorz(charsInWindow_, select); return;
        case ecLineStart: HomeKey(select); return;
        case ecLineEnd: EndKey(select); return;
        case ecUp: MoveCaretVert(-1, select); return;
        case ecDown: MoveCaretVert(1, select); return;
        case ecPageUp:
        case ecPageDown: {
            int n = linesInWindow_;
            if (HasOption(eoHalfPageScroll))
                n >>= 1;
            if (HasOption(eoScrollByOneLess))
                --n;
            if (move == ecPageUp)
                n = -n;
            SetTopLine(topLine_ + n);
            MoveCaretVert(n, select);
            Invalidate();
            return;
        }
        case ecPageTop:
        case ecPageBottom: {
            const int row = move == ecPageTop ? topLine_ : topLine_ + linesInWindow_ - 1;
            MoveCaretAndSelection(blockBegin_, DisplayToBufferPos({DisplayX(), row}), select);
            Invalidate();
            return;
        }
        case ecEditorTop:
        case ecEditorBottom: {
            TBufferCoord target{1, 1};
            if (move == ecEditorBottom && lines_->Count() > 0)
                target = {static_cast<int>(lines_->Get(lines_->Count() - 1).size()) + 1, lines_->Count()};
            MoveCaretAndSelection(blockBegin_, target, select);
            Invalidate();
            return;
        }
        case ecGotoXY:
            if (data)
                MoveCaretAndSelection(blockBegin_, *static_cast<const TBufferCoord*>(data), select);
            Invalidate();
            return;
        case ecWordLeft: MoveCaretAndSelection(blockBegin_, PrevWordPos(), select); return;
        case ecWordRight: MoveCaretAndSelection(blockBegin_, NextWordPos(), select); return;
        default: break;
        }
    }
    if (command >= ecGotoMarker0 && command <= ecGotoMarker9) {
        if (bookMarkOptions_->EnableKeys())
            GotoBookMark(command - ecGotoMarker0);
        return;
    }
    if (command >= ecSetMarker0 && command <= ecSetMarker9) {
        if (bookMarkOptions_->EnableKeys())
            SetMarkerCommand(command - ecSetMarker0, data);
        return;
    }
    const bool guarded = !ReadOnly();
    switch (command) {
    case ecSelWord: SetSelWord(); break;
    case ecSelectAll: SelectAll(); break;
    case ecScrollUp:
    case ecScrollDown: {
        const int row = DisplayY();
        if (row < topLine_ || row >= topLine_ + linesInWindow_) {
            EnsureCursorPosVisible();
        } else {
            SetTopLine(topLine_ + (command == ecScrollUp ? -1 : 1));
            if (DisplayY() < topLine_)
                MoveCaretVert(topLine_ - DisplayY(), false);
            else if (DisplayY() > topLine_ + linesInWindow_ - 1)
                MoveCaretVert(topLine_ + linesInWindow_ - 1 - DisplayY(), false);
            EnsureCursorPosVisible();
        }
        Invalidate();
        break;
    }
    case ecScrollLeft:
    case ecScrollRight:
        SetLeftChar(leftChar_ + (command == ecScrollLeft ? -1 : 1));
        Invalidate();
        break;
    case ecInsertMode: SetInsertMode(true); break;
    case ecOverwriteMode: SetInsertMode(false); break;
    case ecToggleMode: SetInsertMode(!insertMode_); break;
    case ecNormalSelect: SetSelectionMode(smNormal); break;
    case ecColumnSelect: SetSelectionMode(smColumn); break;
    case ecLineSelect: SetSelectionMode(smLine); break;
    case ecMatchBracket: FindMatchingBracket(); break;
    case ecContextHelp:
        if (OnContextHelp)
            OnContextHelp(this, WordAtCursor());
        break;
    case ecCopy: CopyToClipboard(); break;
    case ecCut:
        if (guarded && SelAvail())
            CutToClipboard();
        break;
    case ecPaste:
        if (guarded)
            PasteFromClipboard();
        break;
    case ecUndo:
        if (guarded)
            Undo();
        break;
    case ecRedo:
        if (guarded)
            Redo();
        break;
    case ecClearAll:
        if (guarded)
            ClearAll();
        break;
    case ecChar:
        if (guarded)
            InsertCharacter(aChar);
        break;
    case ecImeStr:
        if (guarded && data)
            InsertImeString(static_cast<const char*>(data));
        break;
    case ecLineBreak:
    case ecInsertLine:
        if (guarded)
            LineBreak(command == ecLineBreak);
        break;
    case ecDeleteLastChar:
        if (guarded)
            DeleteLastChar();
        break;
    case ecDeleteChar:
        if (guarded)
            DeleteChar();
        break;
    case ecDeleteWord:
    case ecDeleteEOL:
        if (guarded)
            DeleteWordOrToEol(command);
        break;
    case ecDeleteLastWord:
    case ecDeleteBOL:
        if (guarded)
            DeleteLastWordOrToBol(command);
        break;
    case ecDeleteLine:
        if (guarded)
            DeleteLine();
        break;
    case ecTab:
        if (guarded)
            InsertTab();
        break;
    case ecShiftTab:
        if (guarded)
            ShiftTab();
        break;
    case ecBlockIndent:
        if (guarded && SelAvail())
            DoBlockIndent();
        break;
    case ecBlockUnindent:
        if (guarded && SelAvail())
            DoBlockUnindent();
        break;
    case ecUpperCase:
    case ecLowerCase:
    case ecToggleCase:
    case ecTitleCase:
    case ecUpperCaseBlock:
    case ecLowerCaseBlock:
    case ecToggleCaseBlock:
        if (guarded)
            ChangeCase(command);
        break;
    default: break;
    }
}

// Ctrl+Shift+n: a bookmark already on the place's line is taken away; one elsewhere moves.
void TCustomSynEdit::SetMarkerCommand(int number, void* data)
{
    const TBufferCoord place = data ? *static_cast<const TBufferCoord*>(data) : CaretXY();
    if (IsBookmark(number)) {
        const int line = bookMarks_[number]->Line();
        ClearBookMark(number);
        if (line != place.Line)
            SetBookMark(number, place.Char, place.Line);
    } else {
        SetBookMark(number, place.Char, place.Line);
    }
}
