// The editing commands: typing, the input-method string, Enter with automatic indentation,
// Backspace and Delete (double-byte characters whole), word and line deletion, Tab and
// Shift+Tab, block indentation and case changes. Each records what undo needs.
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

int Length(const AnsiString& s) { return static_cast<int>(s.size()); }

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

int TCustomSynEdit::LeftSpaceCount(const AnsiString& line, bool wantTabs) const
{
    if (!HasOption(eoAutoIndent) || line.empty())
        return 0;
    int count = 0;
    for (char c : line) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 1 || b > 32)
            break;
        count += c == '\t' && wantTabs ? tabWidth_ : 1;
    }
    return count;
}

AnsiString TCustomSynEdit::LeadingSpacing(int width, bool tabsAllowed) const
{
    if (tabsAllowed && !HasOption(eoTabsToSpaces) && width >= tabWidth_)
        return AnsiString(static_cast<size_t>(width / tabWidth_), '\t') +
               AnsiString(static_cast<size_t>(width % tabWidth_), ' ');
    return AnsiString(static_cast<size_t>(std::max(0, width)), ' ');
}

AnsiString TCustomSynEdit::ExpandedCaretLine() const { return lines_->ExpandedLine(caretY_ - 1); }

// A selection deleted by a command: recorded by the side its anchor lies on.
void TCustomSynEdit::DeleteSelectionRecorded()
{
    ReplaceSelectionRecorded(activeSelectionMode_, {}, blockBegin_ < blockEnd_ ? urDelete : urDeleteAfterCaret);
}

void TCustomSynEdit::InsertCharacter(char aChar)
{
    const unsigned char b = static_cast<unsigned char>(aChar);
    if (b < 32 || b == 127)
        return;
    const TTransientPaintScope transient(*this);
    SetSelText(AnsiString(1, aChar));
}

// An input-method result goes in as one undoable step. In overwrite mode it replaces as many
// bytes as it holds, one fewer when the last would be the lead byte of a character whose
// trail byte would be left behind.
void TCustomSynEdit::InsertImeString(const char* text)
{
    const AnsiString s(text);
    if (s.empty())
        return;
    if (SelAvail()) {
        // Over a selection the string does what a typed key does, in the selection's own
        // mode: over whole lines it replaces them.
        SetSelText(s);
        InvalidateGutterLines(-1, -1);
        return;
    }
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    const AnsiString line = LineText();
    size_t count = 0;
    if (!insertMode_ && caretX_ <= Length(line)) {
        const size_t from = static_cast<size_t>(caretX_ - 1);
        count = std::min(s.size(), line.size() - from);
        if (from + count < line.size() && ByteType(line, from + count) == mbTrailByte)
            --count;
    }
    // Without a selection the string goes into the caret's line whatever the selection mode:
    // the bytes it overwrites, or none, are a stream.
    const TSynSelectionMode mode = selectionMode_;
    selectionMode_ = smNormal;
    SetCaretAndSelection(CaretXY(), CaretXY(), {caretX_ + static_cast<int>(count), caretY_});
    activeSelectionMode_ = smNormal;
    SetSelText(s);
    selectionMode_ = mode;
    if (caretX_ >= leftChar_ + charsInWindow_)
        SetLeftChar(leftChar_ + std::min(25, charsInWindow_ - 1));
}

void TCustomSynEdit::LineBreak(bool moveCaret)
{
    undoList_->BeginBlock();
    if (SelAvail())
        ReplaceSelectionRecorded(activeSelectionMode_, {}, urDelete);
    TChangeRecorder recorder(*this, caretY_, caretY_, CaretXY(), CaretXY());
    {
        TLinesUpdate update(*lines_);
        if (lines_->Count() == 0)
            lines_->Add({});
        const AnsiString t = LineText();
        const int length = Length(t);
        const int y = caretY_;
        auto nearestNonEmpty = [&]() -> AnsiString {
            for (int i = y; i >= 1; --i)
                if (!lines_->Get(i - 1).empty())
                    return lines_->Get(i - 1);
            return {};
        };
        int insertedAt = y;
        TBufferCoord target = CaretXY();
        if (length == 0) {
            const int w = LeftSpaceCount(nearestNonEmpty(), true);
            lines_->Insert(y - 1, {});
            target = {w + 1, y + 1};
        } else if (caretX_ > length) {
            const AnsiString reference = nearestNonEmpty();
            const int w = LeftSpaceCount(reference, false);
            lines_->Insert(y, moveCaret && w > 0 ? reference.substr(0, static_cast<size_t>(w)) : AnsiString());
            insertedAt = y + 1;
            target = {w + 1, y + 1};
        } else if (caretX_ == 1) {
            lines_->Insert(y - 1, {});
            target = {1, y + 1};
        } else {
            const AnsiString left = t.substr(0, static_cast<size_t>(caretX_ - 1));
            const AnsiString right = t.substr(static_cast<size_t>(caretX_ - 1));
            const AnsiString spacing = LeadingSpacing(LeftSpaceCount(left, true), true);
            SetLineTrimmed(y - 1, left);
            lines_->Insert(y, spacing + right);
            insertedAt = y + 1;
            target = {Length(spacing) + 1, y + 1};
        }
        DoLinesInserted(insertedAt, 1);
        if (moveCaret) {
            TOptionGuard pastEol(*this, eoScrollPastEol, true);
            InternalSetCaretXY(target);
        }
    }
    recorder.Record(urLineBreak);
    SetBlockBegin(CaretXY());
    EnsureCursorPosVisible();
    undoList_->EndBlock();
}

// The indentation level to go back to: the leading width of the nearest line above that is
// narrower than Width, or 0.
int TCustomSynEdit::SmartIndentBack(int width) const
{
    const bool tabsAsWidth = HasOption(eoTrimTrailingSpaces);
    for (int i = caretY_ - 1; i >= 1; --i) {
        const int w = LeftSpaceCount(lines_->Get(i - 1), tabsAsWidth);
        if (w < width)
            return w;
    }
    return 0;
}

void TCustomSynEdit::DeleteLastChar()
{
    const TTransientPaintScope transient(*this);
    if (SelAvail()) {
        DeleteSelectionRecorded();
        EnsureCursorPosVisible();
        return;
    }
    TChangeRecorder recorder(*this, caretY_ - 1, caretY_, std::nullopt, CaretXY());
    {
    TLinesUpdate update(*lines_);
    const AnsiString t = LineText();
    const int length = Length(t);
    if (caretX_ > length + 1) {
        if (!HasOption(eoSmartTabDelete))
            InternalSetCaretX(caretX_ - 1);
        else if (length > 0)
            InternalSetCaretX(length + 1);
        else
            InternalSetCaretX(caretX_ - ((caretX_ - 1) - SmartIndentBack(caretX_ - 1)));
    } else if (caretX_ == 1) {
        if (caretY_ > 1 && caretY_ <= lines_->Count()) {
            const AnsiString previous = lines_->Get(caretY_ - 2);
            const AnsiString appended = HasOption(eoTrimTrailingSpaces) ? TrimTrailingBlanks(t) : t;
            lines_->Delete(caretY_ - 1);
            DoLinesDeleted(caretY_, 1);
            lines_->Put(caretY_ - 2, previous + appended);
            InternalSetCaretXY({Length(previous) + 1, caretY_ - 1});
        }
    } else {
        const int s1 = LeftSpaceCount(t, false);
        // The character before the caret, found from the line's start: a trail byte that
        // looks like a single character is never taken for one.
        const size_t start = PrevCharStart(t, static_cast<size_t>(caretX_ - 1));
        const unsigned char previousByte = static_cast<unsigned char>(t[start]);
        AnsiString line = t;
        int removed = 0, from = 0;
        if (previousByte > 32 || CharLength(t, start) > 1 || caretX_ - 1 != s1) {
            removed = caretX_ - 1 - static_cast<int>(start);
            from = static_cast<int>(start);
        } else if (HasOption(eoSmartTabDelete)) {
            int s2 = 0;
            for (int i = caretY_ - 1; i >= 1; --i) {
                const int w = LeftSpaceCount(lines_->Get(i - 1), false);
                if (w < s1) {
                    s2 = w;
                    break;
                }
            }
            removed = s1 - s2;
            from = 0;
        } else {
            const AnsiString e = ExpandedCaretLine();
            const int column = DisplayX();
            int b = (column - 1) % tabWidth_;
            if (b == 0)
                b = tabWidth_;
            int k = 0;
            const int first = column - b;
            while (k < tabWidth_ && k < b && first - 1 + k < Length(e) && e[static_cast<size_t>(first - 1 + k)] != '\t')
                ++k;
            if (first - 1 + k < Length(e) && k < b && e[static_cast<size_t>(first - 1 + k)] == '\t')
                ++k;
            k = std::max(1, std::min(k, s1));
            removed = k;
            from = k == s1 ? 0 : s1 - k;
        }
        line.erase(static_cast<size_t>(from), static_cast<size_t>(removed));
        // Where the caret shows on the shortened line: trimming a line with tabs must not
        // move it on the screen.
        const bool keepDisplayPlace = HasOption(eoTrimTrailingSpaces) && line.find('\t') != AnsiString::npos;
        const int newX = caretX_ - removed;
        const int column = CharIndexToColumn(newX, tabWidth_, line);
        SetLineTrimmed(caretY_ - 1, line);
        if (keepDisplayPlace) {
            TOptionGuard pastEol(*this, eoScrollPastEol, true);
            InternalSetCaretXY({CharAtLineColumn(caretY_, column), caretY_});
        } else {
            InternalSetCaretX(newX);
        }
    }
    }
    recorder.Record(urSilentDelete);
    EnsureCursorPosVisible();
}

void TCustomSynEdit::DeleteChar()
{
    const TTransientPaintScope transient(*this);
    if (SelAvail()) {
        DeleteSelectionRecorded();
        return;
    }
    TChangeRecorder recorder(*this, caretY_, caretY_ + 1, CaretXY());
    {
    TLinesUpdate update(*lines_);
    AnsiString t = LineText();
    if (caretX_ <= Length(t)) {
        t.erase(static_cast<size_t>(caretX_ - 1), CharLength(t, static_cast<size_t>(caretX_ - 1)));
        SetLineTrimmed(caretY_ - 1, t);
    } else if (caretY_ < lines_->Count()) {
        if (Length(t) < caretX_ - 1)
            t.append(static_cast<size_t>(caretX_ - 1 - Length(t)), ' ');
        const AnsiString next = lines_->Get(caretY_);
        SetLineTrimmed(caretY_ - 1, t + next);
        lines_->Delete(caretY_);
        DoLinesDeleted(caretY_ + 1, 1);
    }
    }
    recorder.Record(urSilentDeleteAfterCaret);
}

void TCustomSynEdit::DeleteWordOrToEol(TSynEditorCommand command)
{
    const TTransientPaintScope transient(*this);
    const AnsiString line = LineText();
    TBufferCoord p{Length(line) + 1, caretY_};
    if (command == ecDeleteWord) {
        p = WordEnd();
        AnsiString examined = line;
        if (p < CaretXY() || (p == CaretXY() && caretY_ < lines_->Count())) {
            if (p.Char > Length(line)) {
                p = {1, caretY_ + 1};
                examined = lines_->Get(caretY_);
            } else if (line[static_cast<size_t>(p.Char - 1)] != ' ') {
                ++p.Char;
            }
        }
        while (p.Char <= Length(examined) && examined[static_cast<size_t>(p.Char - 1)] == ' ')
            ++p.Char;
    }
    if (p != CaretXY()) {
        const TBufferCoord caret = CaretXY();
        TChangeRecorder recorder(*this, std::min(caret.Line, p.Line), std::max(caret.Line, p.Line), caret);
        SetCaretAndSelection(caret, caret, p);
        activeSelectionMode_ = smNormal;
        const int fill = caretX_ - BlockBegin().Char;
        ReplaceSelection(smNormal, AnsiString(static_cast<size_t>(std::max(0, fill)), ' '), false);
        InternalSetCaretXY(caret);
        recorder.Record(urSilentDeleteAfterCaret);
    }
}

void TCustomSynEdit::DeleteLastWordOrToBol(TSynEditorCommand command)
{
    const TTransientPaintScope transient(*this);
    const TBufferCoord p = command == ecDeleteLastWord ? PrevWordPos() : TBufferCoord{1, caretY_};
    if (p != CaretXY()) {
        const TBufferCoord caret = CaretXY();
        TChangeRecorder recorder(*this, p.Line, caret.Line, std::nullopt, caret);
        SetCaretAndSelection(caret, caret, p);
        activeSelectionMode_ = smNormal;
        ReplaceSelection(smNormal, {}, false);
        recorder.Record(urSilentDelete);
        InternalSetCaretXY(p);
    }
}

void TCustomSynEdit::DeleteLine()
{
    if (lines_->Count() == 0 || (caretY_ >= lines_->Count() && LineText().empty()))
        return;
    const TTransientPaintScope transient(*this);
    if (SelAvail())
        SetBlockBegin(CaretXY());
    TChangeRecorder recorder(*this, caretY_, caretY_, TBufferCoord{1, caretY_});
    {
        TLinesUpdate update(*lines_);
        const int y = caretY_;
        if (y >= lines_->Count()) {
            lines_->Put(y - 1, {});
        } else {
            lines_->Delete(y - 1);
            DoLinesDeleted(y, 1);
        }
    }
    recorder.Record(urSilentDeleteAfterCaret);
    InternalSetCaretXY({1, caretY_});
}

void TCustomSynEdit::InsertTab()
{
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    const bool selTabLine = SelAvail() && bb.Char == 1 && Length(LineText()) < be.Char;
    const bool selTabBlock = SelAvail() && bb.Line != be.Line && activeSelectionMode_ != smColumn;
    if (HasOption(eoTabIndent) && (selTabLine || selTabBlock)) {
        DoBlockIndent();
        if (selTabLine) {
            if (blockBegin_.Char < blockEnd_.Char)
                blockBegin_.Char = 1;
            else
                blockEnd_.Char = 1;
        }
        return;
    }
    // The smart stop: the start of the next word of the nearest line above that reaches the
    // caret's column, as a display distance.
    int n = 0;
    if (HasOption(eoSmartTabs) && caretY_ > 1 && caretY_ <= lines_->Count()) {
        const int column = DisplayX();
        for (int i = caretY_ - 1; i >= 1; --i) {
            const AnsiString e = lines_->ExpandedLine(i - 1);
            if (Length(e) < column)
                continue;
            size_t k = static_cast<size_t>(column - 1);
            while (k < e.size() && !IsBlankOrTab(e[k]))
                ++k, ++n;
            while (k < e.size() && IsBlankOrTab(e[k]))
                ++k, ++n;
            break;
        }
    }
    const bool smart = n > 0;
    undoList_->BeginBlock();
    if (SelAvail())
        ReplaceSelectionRecorded(activeSelectionMode_, {}, urDelete);
    const TBufferCoord start = CaretXY();
    const int column = DisplayX();
    const int toNextStop = tabWidth_ - (column - 1) % tabWidth_;
    if (n == 0)
        n = HasOption(eoTabsToSpaces) ? toNextStop : tabWidth_;
    const AnsiString line = LineText();
    AnsiString text;
    int caretAfter = 0;
    if (HasOption(eoTabsToSpaces)) {
        text.assign(static_cast<size_t>(n), ' ');
    } else if (HasOption(eoTrimTrailingSpaces) && caretX_ > Length(line)) {
        // Blanks at a line's end would be trimmed away: the caret only moves on.
        caretAfter = start.Char + (smart ? n : toNextStop);
    } else {
        AnsiString before = line.substr(0, std::min(line.size(), static_cast<size_t>(caretX_ - 1)));
        before.erase(std::remove(before.begin(), before.end(), '\t'), before.end());
        if (smart && TrimTrailingBlanks(before).empty()) {
            // In the indentation: tabs as far as whole tab stops reach, then blanks.
            int rest = n;
            if (toNextStop <= rest) {
                text += '\t';
                rest -= toNextStop;
                text.append(static_cast<size_t>(rest / tabWidth_), '\t');
                rest %= tabWidth_;
            }
            text.append(static_cast<size_t>(rest), ' ');
        } else {
            text = "\t";
        }
    }
    if (!text.empty()) {
        CollapseEmptySelection();
        activeSelectionMode_ = smNormal;
        ReplaceSelectionRecorded(smNormal, text, urInsert);
        const bool blank = HasOption(eoTrimTrailingSpaces) && TrimTrailingBlanks(LineText()).empty();
        caretAfter = start.Char + (blank ? TabExpandedLength(text, tabWidth_) : Length(text));
    }
    undoList_->EndBlock();
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    InternalSetCaretXY({caretAfter, start.Line});
    EnsureCursorPosVisible();
}

void TCustomSynEdit::ShiftTab()
{
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    const bool selTabLine = SelAvail() && bb.Char == 1 && Length(LineText()) < be.Char;
    const bool selTabBlock = SelAvail() && bb.Line != be.Line && activeSelectionMode_ != smColumn;
    if (HasOption(eoTabIndent) && (selTabLine || selTabBlock)) {
        DoBlockUnindent();
        return;
    }
    const AnsiString line = LineText();
    int x = caretX_;
    if (HasOption(eoSmartTabs) && x > 1 && caretY_ > 1 && caretY_ <= lines_->Count()) {
        // The start of the word above is found by screen column, where the line above shows
        // it: its bytes do not line up with this line's once tabs or double-byte characters
        // come before. Only the blanks and tabs before the caret are taken back; the
        // characters of this line stay.
        const int column = LineColumnOf(CaretXY());
        for (int i = caretY_ - 1; i >= 1; --i) {
            const AnsiString above = lines_->ExpandedLine(i - 1);
            if (Length(above) < column - 1)
                continue;
            int c = column;
            while (c > 1 && IsBlankOrTab(above[static_cast<size_t>(c - 2)]))
                --c;
            while (c > 1 && !IsBlankOrTab(above[static_cast<size_t>(c - 2)]))
                --c;
            const int stop = CharAtLineColumn(caretY_, c);
            while (x > stop && (x - 1 > Length(line) || IsBlankOrTab(line[static_cast<size_t>(x - 2)])))
                --x;
            break;
        }
    }
    if (x == caretX_ && caretX_ > 1) {
        const int dst = ((caretX_ - 2) / tabWidth_) * tabWidth_ + 1;
        // Past the line's end only the blanks the caret stands in go, never the line's own
        // characters.
        if (x > Length(line) + 1)
            x = std::max(dst, Length(line) + 1);
        else if (line[static_cast<size_t>(x - 2)] == '\t' && x > dst)
            --x;
        else
            while (x > dst && line[static_cast<size_t>(x - 2)] == ' ')
                --x;
    }
    // A tab stop counted in bytes may fall inside a double-byte character: the character
    // stays, and only what follows it is taken back.
    if (IsTrailByteAt(caretY_, x))
        ++x;
    if (x != caretX_) {
        const TBufferCoord caret = CaretXY();
        TChangeRecorder recorder(*this, caret.Line, caret.Line, std::nullopt, caret);
        SetCaretAndSelection(caret, {x, caretY_}, caret);
        activeSelectionMode_ = smNormal;
        ReplaceSelection(smNormal, {}, false);
        recorder.Record(urSilentDelete);
        InternalSetCaretXY({x, caret.Line});
    }
}

void TCustomSynEdit::DoBlockIndent()
{
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    const TBufferCoord anchor = blockBegin_, moving = blockEnd_;
    const TSynSelectionMode mode = activeSelectionMode_;
    const int lastLine = be.Char == 1 && be.Line > bb.Line ? be.Line - 1 : be.Line;
    const int caretColumn = be.Char == 1 && be.Line > bb.Line ? 1
                            : HasOption(eoTabsToSpaces)      ? caretX_ + tabWidth_
                                                             : caretX_ + 1;
    const AnsiString unit = HasOption(eoTabsToSpaces) ? AnsiString(static_cast<size_t>(tabWidth_), ' ') : "\t";
    AnsiString text;
    for (int y = bb.Line; y <= lastLine; ++y) {
        text += unit;
        if (y < lastLine)
            text += "\r\n";
    }
    const int column = mode == smColumn ? std::min(anchor.Char, moving.Char) : 1;
    const int u = Length(unit);
    // An end at column 1 of the line after the block stays there.
    const TBufferCoord newBegin{bb.Char + u, bb.Line};
    const TBufferCoord newEnd{be.Char == 1 && be.Line > bb.Line ? be.Char : be.Char + u, be.Line};
    undoList_->BeginBlock();
    InsertBlock({column, bb.Line}, {column, bb.Line}, text, true);
    // The items hold the selections before and after and the mode in force, which undo and
    // redo give back.
    undoList_->AddChange(urIndent, bb, be, {}, mode);
    undoList_->AddChange(urIndent, newBegin, newEnd, {}, mode);
    undoList_->EndBlock();
    TOptionGuard pastEol(*this, eoScrollPastEol, true);
    const int caretLine = anchor < moving ? moving.Line : anchor.Line;
    blockBegin_ = newBegin;
    blockEnd_ = newEnd;
    InternalSetCaretXY({caretColumn, caretLine});
    activeSelectionMode_ = mode;
    InvalidateSelection();
}

void TCustomSynEdit::DoBlockUnindent()
{
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    const TSynSelectionMode mode = activeSelectionMode_;
    const int lastLine = be.Char == 1 && be.Line > bb.Line ? be.Line - 1 : be.Line;
    const int column = mode == smColumn ? std::min(blockBegin_.Char, blockEnd_.Char) : 1;
    std::vector<int> amounts;
    bool something = false;
    for (int y = bb.Line; y <= lastLine; ++y) {
        const AnsiString line = lines_->Get(y - 1);
        const int at = std::min(column, Length(line) + 1) - 1;
        int amount = 0;
        if (at < Length(line) && line[static_cast<size_t>(at)] == '\t') {
            amount = 1;
        } else {
            while (amount < tabWidth_ && at + amount < Length(line) && line[static_cast<size_t>(at + amount)] == ' ')
                ++amount;
            if (amount < tabWidth_ && at + amount < Length(line) && line[static_cast<size_t>(at + amount)] == '\t')
                ++amount;
        }
        something = something || amount > 0;
        amounts.push_back(amount);
    }
    if (!something)
        return;
    const TBufferCoord caret = CaretXY();
    undoList_->BeginBlock();
    undoList_->AddChange(urSelection, blockBegin_, blockEnd_, {}, mode);
    TChangeRecorder recorder(*this, bb.Line, lastLine);
    {
        TLinesUpdate update(*lines_);
        for (int y = bb.Line; y <= lastLine; ++y) {
            AnsiString line = lines_->Get(y - 1);
            const int at = std::min(column, Length(line) + 1) - 1;
            line.erase(static_cast<size_t>(at), static_cast<size_t>(amounts[static_cast<size_t>(y - bb.Line)]));
            SetLineTrimmed(y - 1, line);
        }
    }
    recorder.Record(urUnindent);
    undoList_->EndBlock();
    if (mode == smColumn) {
        SetCaretAndSelection(caret, bb, be);
    } else {
        const int onCaretLine = caret.Line >= bb.Line && caret.Line <= lastLine
                                    ? amounts[static_cast<size_t>(caret.Line - bb.Line)]
                                    : 0;
        const TBufferCoord newCaret{caret.Char == 1 ? 1 : std::max(1, caret.Char - onCaretLine), caret.Line};
        const TBufferCoord newBegin{std::max(1, bb.Char - amounts.front()), bb.Line};
        const TBufferCoord newEnd{std::max(1, be.Char - amounts.back()), be.Line};
        SetCaretAndSelection(newCaret, newBegin, newEnd);
    }
    activeSelectionMode_ = mode;
}

void TCustomSynEdit::ChangeCase(TSynEditorCommand command)
{
    const bool hadSelection = SelAvail();
    const TBufferCoord oldAnchor = blockBegin_, oldMoving = blockEnd_, oldCaret = CaretXY();
    const TSynSelectionMode oldMode = activeSelectionMode_;
    const bool blockCommand = command >= ecUpperCaseBlock && command <= ecToggleCaseBlock;
    if (!blockCommand) {
        SetSelWord();
        for (int tries = 0; tries < 2 && !SelAvail(); ++tries) {
            InternalSetCaretXY(PrevWordPos());
            SetSelWord();
        }
    } else if (!hadSelection) {
        // The one character after the caret, not a rectangle grown from a column of no width.
        CollapseEmptySelection();
        if (caretX_ <= Length(LineText()))
            MoveCaretHorz(1, true);
        else if (caretY_ < lines_->Count())
            InternalSetCaretXY({1, caretY_ + 1});
    }
    if (SelAvail()) {
        // A word, or the one character a block command without a selection takes, is a span
        // of its line whatever the selection mode.
        const TSynSelectionMode mode = blockCommand && hadSelection ? activeSelectionMode_ : smNormal;
        const TBufferCoord bb = BlockBegin(), be = BlockEnd();
        std::vector<AnsiString> converted = CaseConvertedLines(command, mode, bb, be);
        const int last = bb.Line + static_cast<int>(converted.size()) - 1;
        bool changes = false;
        for (int y = bb.Line; y <= last && !changes; ++y)
            changes = converted[static_cast<size_t>(y - bb.Line)] != lines_->Line(y - 1);
        if (changes) {
            undoList_->BeginBlock();
            if (hadSelection)
                undoList_->AddChange(urSelection, oldAnchor, oldMoving, {}, oldMode);
            else
                undoList_->AddChange(urSelection, oldCaret, oldCaret, {}, oldMode);
            undoList_->AddChange(urCaret, oldCaret, oldCaret, {}, oldMode);
            ChangeAsOneItem(bb.Line, last, urInsert, [&] {
                TLinesUpdate update(*lines_);
                for (int y = bb.Line; y <= last; ++y)
                    lines_->Put(y - 1, std::move(converted[static_cast<size_t>(y - bb.Line)]));
            });
            undoList_->EndBlock();
        }
    }
    if (blockCommand && hadSelection) {
        // The converted block stays selected.
        SetCaretAndSelection(oldCaret, oldAnchor, oldMoving);
    } else if (!blockCommand) {
        SetCaretXY(oldCaret);
    } else {
        SetCaretXY(CaretXY());  // after the changed character, nothing selected
    }
}

// The lines from BB to BE with the letters inside the selection of Mode converted in place:
// the text keeps its length, its tabs and its double-byte characters (whose trail bytes may
// look like letters); nothing is padded.
std::vector<AnsiString> TCustomSynEdit::CaseConvertedLines(TSynEditorCommand command, TSynSelectionMode mode,
                                                           const TBufferCoord& bb, const TBufferCoord& be) const
{
    int colFrom = LineColumnOf(bb), colTo = LineColumnOf(be);
    if (colFrom > colTo)
        std::swap(colFrom, colTo);
    std::vector<AnsiString> result;
    bool first = true;
    for (int y = bb.Line; y <= std::min(be.Line, lines_->Count()); ++y) {
        AnsiString line = lines_->Get(y - 1);
        int l = 1, r = Length(line) + 1;
        if (mode == smNormal) {
            l = y == bb.Line ? bb.Char : 1;
            r = y == be.Line ? std::min(be.Char, r) : r;
        } else if (mode == smColumn) {
            l = CharAtLineColumn(y, colFrom);
            r = std::min(CharAtLineColumn(y, colTo), r);
        }
        for (size_t i = 0; i < line.size() && static_cast<int>(i) + 1 < r; i += CharLength(line, i)) {
            if (static_cast<int>(i) + 1 < l)
                continue;
            if (CharLength(line, i) == 1) {
                const char c = line[i];
                switch (command) {
                case ecUpperCase:
                case ecUpperCaseBlock: line[i] = UpperAscii(c); break;
                case ecLowerCase:
                case ecLowerCaseBlock: line[i] = LowerAscii(c); break;
                case ecToggleCase:
                case ecToggleCaseBlock: line[i] = c == UpperAscii(c) ? LowerAscii(c) : UpperAscii(c); break;
                default: line[i] = first ? UpperAscii(c) : LowerAscii(c); break;
                }
            }
            first = false;
        }
        result.push_back(std::move(line));
    }
    return result;
}
