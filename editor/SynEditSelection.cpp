// The selection: its ends and modes, its text, and the one routine through which every
// change of the text goes (delete the selection in its mode, insert a text in a mode).
#include "editor/SynEdit.h"

#include "editor/SynEditPrivate.h"
#include "platform/text/Cp950.h"

#include <algorithm>

std::vector<AnsiString> SplitTextLines(const AnsiString& text)
{
    const std::string_view all(text.data(), std::min(text.size(), text.find('\0')));
    std::vector<AnsiString> pieces;
    // Lines end in LF or CR LF, rarely in a lone CR: the LFs give the size to reserve.
    const auto breaks = std::count(all.begin(), all.end(), '\n');
    pieces.reserve(static_cast<size_t>(breaks > 0 ? breaks : std::count(all.begin(), all.end(), '\r')) + 1);
    size_t i = 0;
    for (;;) {
        const size_t end = all.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            pieces.emplace_back(all.substr(i));
            return pieces;
        }
        pieces.emplace_back(all.substr(i, end - i));
        i = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
    }
}

AnsiString TrimTrailingBlanks(const AnsiString& text)
{
    size_t end = text.find_last_not_of(" \t");
    return end == AnsiString::npos ? AnsiString() : text.substr(0, end + 1);
}

namespace {

int Length(std::string_view s) { return static_cast<int>(s.size()); }

}  // namespace

// ---- Ends and modes ----

bool TCustomSynEdit::SelAvail() const
{
    return blockBegin_.Char != blockEnd_.Char || (blockBegin_.Line != blockEnd_.Line && activeSelectionMode_ != smColumn);
}

TBufferCoord TCustomSynEdit::BlockBegin() const { return blockEnd_ < blockBegin_ ? blockEnd_ : blockBegin_; }

TBufferCoord TCustomSynEdit::BlockEnd() const { return blockEnd_ < blockBegin_ ? blockBegin_ : blockEnd_; }

void TCustomSynEdit::ClampBlockPoint(TBufferCoord& value) const
{
    if (HasOption(eoScrollPastEol)) {
        // As the caret: up to the scroll width, or to the end of a longer line.
        const int line = ClampValue(value.Line, 1, std::max(1, lines_->Count()));
        const int lineEnd = line <= lines_->Count() ? Length(lines_->Line(line - 1)) + 1 : 1;
        value.Char = ClampValue(value.Char, 1, std::max(maxScrollWidth_ + 1, lineEnd));
    } else
        value.Char = std::max(value.Char, 1);
    value.Line = ClampValue(value.Line, 1, std::max(1, lines_->Count()));
    if (activeSelectionMode_ == smNormal) {
        if (value.Line <= lines_->Count())
            value.Char = std::min(value.Char, Length(lines_->Get(value.Line - 1)) + 1);
        else
            value.Char = 1;
    }
}

// Outside column mode both ends stand before a double-byte character, never on its trail
// byte: a point aimed at one (on a line past the last, say, clamped onto it) would split it.
// A column boundary on a trail byte is left alone, as the column's own rules move it right;
// it steps back when the mode changes.
void TCustomSynEdit::KeepOffTrailByte(TBufferCoord& point) const
{
    if (activeSelectionMode_ != smColumn && IsTrailByteAt(point.Line, point.Char))
        --point.Char;
}

void TCustomSynEdit::SetBlockBegin(TBufferCoord value)
{
    activeSelectionMode_ = selectionMode_;
    ClampBlockPoint(value);
    KeepOffTrailByte(value);
    if (SelAvail()) {
        const int first = std::min({blockBegin_.Line, blockEnd_.Line, value.Line});
        const int last = std::max({blockBegin_.Line, blockEnd_.Line, value.Line});
        blockBegin_ = value;
        blockEnd_ = value;
        InvalidateLines(first, last);
        StatusChanged(scSelection);
    } else {
        const bool same = blockBegin_ == value && blockEnd_ == value;
        blockBegin_ = value;
        blockEnd_ = value;
        if (!same)
            StatusChanged(scSelection);
    }
}

void TCustomSynEdit::SetBlockEnd(TBufferCoord value)
{
    activeSelectionMode_ = selectionMode_;
    // The anchor may have been left past its line's end by the caret or by another mode.
    const TBufferCoord anchor = blockBegin_;
    ClampStreamEnds();
    KeepOffTrailByte(blockBegin_);
    if (blockBegin_ != anchor)
        StatusChanged(scSelection);
    if (HasOption(eoNoSelection))
        return;
    ClampBlockPoint(value);
    if (value == blockEnd_)
        return;
    if (IsTrailByteAt(value.Line, value.Char))
        --value.Char;  // the end goes before the double-byte character
    if (value == blockEnd_)
        return;
    if (activeSelectionMode_ != smColumn || value.Char == blockEnd_.Char) {
        const TBufferCoord old = blockEnd_;
        blockEnd_ = value;
        if (activeSelectionMode_ != smColumn || blockBegin_.Char != blockEnd_.Char)
            InvalidateLines(std::min(old.Line, value.Line), std::max(old.Line, value.Line));
    } else {
        InvalidateLines(std::min({value.Line, blockEnd_.Line, blockBegin_.Line}),
                        std::max({value.Line, blockEnd_.Line, blockBegin_.Line}));
        blockEnd_ = value;
    }
    StatusChanged(scSelection);
}

void TCustomSynEdit::SetActiveSelectionMode(TSynSelectionMode value)
{
    if (activeSelectionMode_ == value)
        return;
    if (SelAvail())
        InvalidateSelection();
    activeSelectionMode_ = value;
    ClampStreamEnds();
    KeepOffTrailByte(blockBegin_);
    KeepOffTrailByte(blockEnd_);
    if (SelAvail())
        InvalidateSelection();
    StatusChanged(scSelection);
}

// Whole lines and rectangles may end past a line's end; a stream ends at most right after it,
// or its text would not be the text it covers.
void TCustomSynEdit::ClampStreamEnds()
{
    if (activeSelectionMode_ != smNormal)
        return;
    ClampBlockPoint(blockBegin_);
    ClampBlockPoint(blockEnd_);
}

void TCustomSynEdit::SetSelectionMode(TSynSelectionMode value)
{
    if (selectionMode_ == value)
        return;
    selectionMode_ = value;
    SetActiveSelectionMode(value);
}

bool TCustomSynEdit::IsPointInSelection(const TBufferCoord& position) const
{
    const TBufferCoord b = BlockBegin(), e = BlockEnd();
    if (position.Line < b.Line || position.Line > e.Line || b == e)
        return false;
    switch (activeSelectionMode_) {
    case smLine: return true;
    case smColumn:
        if (e.Char < b.Char)
            return e.Char <= position.Char && position.Char < b.Char;
        return b.Char <= position.Char && position.Char < e.Char;
    case smNormal:
    default:
        if (position.Line == b.Line && position.Char < b.Char)
            return false;
        if (position.Line < e.Line)
            return true;
        return position.Char < e.Char;
    }
}

void TCustomSynEdit::SelectAll()
{
    const int count = lines_->Count();
    const TBufferCoord last = count > 0 ? TBufferCoord{Length(lines_->Get(count - 1)) + 1, count} : TBufferCoord{1, 1};
    TPaintLockGuard lock(*this);
    const TSynSelectionMode mode = activeSelectionMode_;
    InternalSetCaretXY(last);
    blockBegin_ = {1, 1};
    blockEnd_ = last;
    activeSelectionMode_ = mode;
    Invalidate();
    StatusChanged(scSelection);
}

void TCustomSynEdit::ClearSelection()
{
    if (SelAvail())
        SetSelText({});
}

void TCustomSynEdit::SetWordBlock(TBufferCoord value)
{
    ClampBlockPoint(value);
    const AnsiString line = lines_->Get(value.Line - 1);
    const int withNul = Length(line) + 1;
    if (value.Char > withNul) {
        InternalSetCaretXY({withNul, value.Line});
        return;
    }
    const TBufferCoord s = WordStartEx(value), e = WordEndEx(value);
    if (s.Line == e.Line && s.Char < e.Char)
        SetCaretAndSelection(e, s, e);
}

// ---- Character indexes (line breaks count 2) ----

int TCustomSynEdit::RowColToCharIndex(const TBufferCoord& position) const
{
    int index = 0;
    const int last = std::min(lines_->Count(), position.Line);
    for (int i = 0; i < last - 1; ++i)
        index += Length(lines_->Get(i)) + 2;
    return index + position.Char - 1;
}

TBufferCoord TCustomSynEdit::CharIndexToRowCol(int index) const
{
    int counted = 0;
    for (int y = 0; y < lines_->Count(); ++y) {
        const int length = Length(lines_->Get(y));
        if (counted + length + 2 > index)
            return {index - counted + 1, y + 1};
        counted += length + 2;
    }
    return {1, lines_->Count() + 1};
}

int TCustomSynEdit::SelLength() const
{
    if (!SelAvail())
        return 0;
    return RowColToCharIndex(BlockEnd()) - RowColToCharIndex(BlockBegin());
}

// The counting rule holds throughout: the far end is the position of the start's index plus
// the length; a negative length that overshoots the start selects from (1, 1).
void TCustomSynEdit::SetSelLength(int value)
{
    const TBufferCoord start = BlockBegin();
    const int index = RowColToCharIndex(start) + value;
    const TBufferCoord far = index < 0 ? TBufferCoord{1, 1} : CharIndexToRowCol(index);
    TPaintLockGuard lock(*this);
    if (value >= 0 || index < 0) {
        SetBlockBegin(start);
        SetBlockEnd(far);
        InternalSetCaretXY(blockEnd_);
    } else {
        SetBlockBegin(far);
        SetBlockEnd(start);
        InternalSetCaretXY(blockBegin_);
    }
}

// ---- The selected text ----

AnsiString TCustomSynEdit::SelText() const
{
    if (!SelAvail())
        return {};
    const TBufferCoord b = BlockBegin(), e = BlockEnd();
    AnsiString result;
    switch (activeSelectionMode_) {
    case smNormal: {
        const std::string_view first = lines_->Line(b.Line - 1);
        if (b.Line == e.Line)
            return b.Char <= Length(first) ? AnsiString(first.substr(static_cast<size_t>(b.Char - 1),
                                                                     static_cast<size_t>(e.Char - b.Char)))
                                           : AnsiString();
        size_t size = first.size() + 2 + static_cast<size_t>(std::max(0, e.Char - 1));
        for (int y = b.Line + 1; y < e.Line; ++y)
            size += lines_->Line(y - 1).size() + 2;
        result.reserve(size);
        if (b.Char <= Length(first))
            result.append(first, static_cast<size_t>(b.Char - 1));
        result += "\r\n";
        for (int y = b.Line + 1; y < e.Line; ++y) {
            result += lines_->Line(y - 1);
            result += "\r\n";
        }
        const std::string_view last = lines_->Line(e.Line - 1);
        result.append(last, 0, static_cast<size_t>(std::max(0, std::min(e.Char - 1, Length(last)))));
        return result;
    }
    case smLine:
        for (int y = b.Line; y <= e.Line; ++y) {
            result += lines_->Get(y - 1);
            if (y < e.Line || y < lines_->Count())
                result += "\r\n";
        }
        return result;
    case smColumn: {
        int colFrom = LineColumnOf(b), colTo = LineColumnOf(e);
        if (colFrom > colTo)
            std::swap(colFrom, colTo);
        for (int y = b.Line; y <= e.Line; ++y) {
            const AnsiString line = lines_->Get(y - 1);
            const int l = CharAtLineColumn(y, colFrom), r = CharAtLineColumn(y, colTo);
            AnsiString row = l <= Length(line) ? line.substr(static_cast<size_t>(l - 1), static_cast<size_t>(r - l))
                                               : AnsiString();
            if (!HasOption(eoTrimTrailingSpaces) && Length(row) < r - l)
                row.append(static_cast<size_t>(r - l - Length(row)), ' ');
            result += row;
            if (y < e.Line)
                result += "\r\n";
        }
        return result;
    }
    }
    return result;
}

void TCustomSynEdit::SetSelText(const AnsiString& value) { SetSelTextAs(value, value.empty() ? urDelete : urInsert); }

void TCustomSynEdit::CollapseEmptySelection()
{
    if (!SelAvail())
        blockBegin_ = blockEnd_ = CaretXY();
}

void TCustomSynEdit::SetSelTextAs(const AnsiString& value, TSynUndoReason reason)
{
    if (!SelAvail()) {
        CollapseEmptySelection();
        activeSelectionMode_ = selectionMode_;
    }
    const TBufferCoord start = BlockBegin();
    blockEnd_ = BlockEnd();
    blockBegin_ = start;
    ReplaceSelectionRecorded(activeSelectionMode_, value, reason);
}

// ---- The replacement routine ----

void TCustomSynEdit::SetLineTrimmed(int index, const AnsiString& text)
{
    lines_->Put(index, HasOption(eoTrimTrailingSpaces) ? TrimTrailingBlanks(text) : text);
}

void TCustomSynEdit::DeleteSelection(const TBufferCoord& bb, const TBufferCoord& be)
{
    switch (activeSelectionMode_) {
    case smNormal: {
        if (lines_->Count() == 0)
            break;
        const AnsiString first = lines_->Get(bb.Line - 1), last = lines_->Get(be.Line - 1);
        AnsiString joined = first.substr(0, std::min(first.size(), static_cast<size_t>(bb.Char - 1)));
        if (be.Char - 1 < Length(last))
            joined += last.substr(static_cast<size_t>(be.Char - 1));
        if (be.Line > bb.Line)
            lines_->DeleteLines(bb.Line, be.Line - bb.Line);
        if (HasOption(eoScrollPastEol) && HasOption(eoTrimTrailingSpaces))
            joined = TrimTrailingBlanks(joined);
        lines_->Put(bb.Line - 1, joined);
        DoLinesDeleted(bb.Line + 1, be.Line - bb.Line);
        break;
    }
    case smColumn: {
        int colFrom = LineColumnOf(bb), colTo = LineColumnOf(be);
        if (colFrom > colTo)
            std::swap(colFrom, colTo);
        for (int y = bb.Line; y <= be.Line && y <= lines_->Count(); ++y) {
            AnsiString line = lines_->Get(y - 1);
            const int l = CharAtLineColumn(y, colFrom), r = CharAtLineColumn(y, colTo);
            if (l <= Length(line))
                line.erase(static_cast<size_t>(l - 1), static_cast<size_t>(r - l));
            SetLineTrimmed(y - 1, line);
        }
        const int caretLine = blockEnd_.Line;
        InternalSetCaretXY({CharAtLineColumn(caretLine, colFrom), caretLine});
        return;
    }
    case smLine:
        if (be.Line >= lines_->Count()) {
            lines_->Put(be.Line - 1, {});
            for (int y = be.Line - 1; y >= bb.Line; --y)
                lines_->Delete(y - 1);
        } else {
            for (int y = be.Line; y >= bb.Line; --y)
                lines_->Delete(y - 1);
        }
        DoLinesDeleted(bb.Line, be.Line - bb.Line + 1);
        InternalSetCaretXY({1, bb.Line});
        break;
    }
    InternalSetCaretXY(bb);
}

int TCustomSynEdit::InsertNormal(const AnsiString& text)
{
    const int y = std::max(1, caretY_);
    const AnsiString line = lines_->Get(y - 1);
    AnsiString left = line.substr(0, std::min(line.size(), static_cast<size_t>(caretX_ - 1)));
    if (Length(left) < caretX_ - 1)
        left.append(static_cast<size_t>(caretX_ - 1 - Length(left)), ' ');
    const AnsiString right = caretX_ - 1 < Length(line) ? line.substr(static_cast<size_t>(caretX_ - 1)) : AnsiString();
    std::vector<AnsiString> pieces = SplitTextLines(text);
    const int breaks = static_cast<int>(pieces.size()) - 1;
    // The caret stands after the inserted text: measured from the line's end, before the
    // rest of the line, so that trimming the stored line does not move it into the text.
    const AnsiString lastPiece = (breaks > 0 ? AnsiString() : left) + pieces.back();
    if (breaks > 0) {
        SetLineTrimmed(y - 1, left + pieces.front());
        // The new lines are moved into the store at once: a whole script restored by undo
        // costs one pass, not an empty line filled and announced per line.
        pieces.erase(pieces.begin());
        pieces.back() += right;
        if (HasOption(eoTrimTrailingSpaces))
            for (AnsiString& piece : pieces)
                piece = TrimTrailingBlanks(piece);
        lines_->InsertStrings(y, std::move(pieces));
        caretY_ += breaks;
        statusChanges_.Include(scCaretY);
    } else {
        SetLineTrimmed(y - 1, left + text.substr(0, text.find('\0')) + right);
    }
    if (!HasOption(eoTrimTrailingSpaces))
        caretX_ = Length(lines_->Get(caretY_ - 1)) + 1 - Length(right);
    else if (!right.empty())
        caretX_ = Length(lines_->Get(caretY_ - 1)) + 1 - Length(TrimTrailingBlanks(right));
    else
        caretX_ = Length(lastPiece) + 1;
    statusChanges_.Include(scCaretX);
    return breaks;
}

int TCustomSynEdit::InsertColumn(const AnsiString& text, const std::vector<TRowSpan>& rows)
{
    // Rows past a rectangle put over a rectangle line up with its first row, also when that
    // row's line was trimmed short of it and the caret could not stay there.
    const int firstLine = caretY_, caretX0 = rows.empty() ? caretX_ : rows.front().Start;
    int added = 0;
    // Where the last piece ends: the caret goes there, after the character a piece had to
    // step over.
    int lastEnd = caretX0;
    const std::vector<AnsiString> pieces = SplitTextLines(text);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const AnsiString& piece = pieces[k];
        // The rows of a rectangle put over a rectangle go back where its rows began.
        const size_t row = static_cast<size_t>(caretY_ - firstLine);
        const bool overRectangle = row < rows.size();
        const int insertColumn = overRectangle ? rows[row].Start : caretX0;
        // Over a rectangle, a row that ends the line brings no more trailing blanks than the
        // row it replaces held: the rest is the padding of a copied rectangle, and a rectangle
        // pasted back over itself leaves the lines as they were.
        const size_t kept = overRectangle ? std::min(piece.size(), std::max(piece.find_last_not_of(' ') + 1,
                                                                            static_cast<size_t>(rows[row].Length)))
                                          : piece.size();
        // Past the last line (over a rectangle: on an empty store) only a row with text adds
        // lines.
        if (!piece.empty() && (kept > 0 || caretY_ <= lines_->Count())) {
            AnsiString line;
            int column = insertColumn;
            if (caretY_ > lines_->Count()) {
                // Empty pieces before this one passed the last line too: their lines are added
                // with it.
                const int needed = caretY_ - lines_->Count();
                lines_->InsertLines(lines_->Count(), needed);
                added += needed;
                line = AnsiString(static_cast<size_t>(insertColumn - 1), ' ') + piece.substr(0, kept);
            } else {
                line = lines_->Get(caretY_ - 1);
                if (Length(line) <= insertColumn - 1) {
                    if (kept > 0) {
                        line.append(static_cast<size_t>(insertColumn - 1 - Length(line)), ' ');
                        line.append(piece, 0, kept);
                    }
                } else {
                    column = IsTrailByteAt(caretY_, insertColumn) ? insertColumn + 1 : insertColumn;
                    line.insert(static_cast<size_t>(column - 1), piece);
                }
            }
            SetLineTrimmed(caretY_ - 1, line);
            lastEnd = column + Length(piece);
        }
        if (k + 1 < pieces.size()) {
            ++caretY_;
            statusChanges_.Include(scCaretY);
        }
    }
    caretX_ = lastEnd;
    statusChanges_.Include(scCaretX);
    return added;
}

namespace {

bool EndsWithLineBreak(const AnsiString& text)
{
    const std::string_view all(text.data(), std::min(text.size(), text.find('\0')));
    return !all.empty() && (all.back() == '\n' || all.back() == '\r');
}

}  // namespace

int TCustomSynEdit::InsertLines(const AnsiString& text, bool overwrite)
{
    caretX_ = 1;
    statusChanges_.Include(scCaretX);
    std::vector<AnsiString> pieces = SplitTextLines(text);
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();  // a text ending with a line break has no empty last piece
    // A block without a final line break was copied from a text's last line; pasted on an
    // empty last line it fills that line, as it was before the cut.
    const bool fillsLastLine = !EndsWithLineBreak(text) && caretY_ == lines_->Count() &&
                               lines_->Get(caretY_ - 1).empty();
    int added = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const AnsiString& piece = pieces[k];
        const bool fill = fillsLastLine && k + 1 == pieces.size();
        if (!fill && (caretY_ >= lines_->Count() || !overwrite)) {
            lines_->Insert(std::min(caretY_ - 1, lines_->Count()), {});
            ++added;
        }
        SetLineTrimmed(caretY_ - 1, piece);
        ++caretY_;
        statusChanges_.Include(scCaretY);
    }
    return added;
}

namespace {

// Line breaks of a text as the insertion splits it (CR, LF, CR LF; up to a NUL).
int LineBreakCount(const AnsiString& text)
{
    int breaks = 0;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++breaks;
    return breaks;
}

}  // namespace

void TCustomSynEdit::ReplaceSelectionRecorded(TSynSelectionMode mode, const AnsiString& text, TSynUndoReason reason)
{
    const bool selected = SelAvail();
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    int first = caretY_, last = caretY_;
    std::optional<TBufferCoord> from;
    if (selected) {
        first = std::min(first, bb.Line);
        last = std::max(last, be.Line);
        if (activeSelectionMode_ == smNormal)
            from = bb;
        else if (activeSelectionMode_ == smLine)
            from = TBufferCoord{1, bb.Line};
    } else {
        from = mode == smLine ? TBufferCoord{1, caretY_} : CaretXY();
    }
    // Column and line insertions reach one line further per line break.
    if (mode != smNormal)
        last += LineBreakCount(text);
    undoList_->BeginBlock();
    try {
        // A rectangle is given back as a rectangle: its ends come before the text.
        if (selected && activeSelectionMode_ == smColumn)
            undoList_->AddChange(urSelection, blockBegin_, blockEnd_, {}, smColumn);
        TChangeRecorder recorder(*this, first, last, from);
        // Pasted lines replace the lines from the caret on in overwrite mode; over a
        // selection it is the selection that is replaced, and other commands insert.
        ReplaceSelectionUnrecorded(mode, text, reason == urPaste && !selected && !insertMode_);
        recorder.Record(reason, selected ? std::optional<TSynUndoReason>(urDelete) : std::nullopt);
    } catch (...) {
        undoList_->EndBlock();
        throw;
    }
    undoList_->EndBlock();
}

void TCustomSynEdit::ReplaceSelection(TSynSelectionMode mode, const AnsiString& text, bool addToUndoList)
{
    if (addToUndoList)
        ReplaceSelectionRecorded(mode, text, urPaste);
    else
        ReplaceSelectionUnrecorded(mode, text, false);
}

void TCustomSynEdit::ReplaceSelectionUnrecorded(TSynSelectionMode mode, const AnsiString& text, bool overwriteLines)
{
    TPaintLockGuard lock(*this);
    TLinesUpdate update(*lines_);
    const TBufferCoord bb = BlockBegin(), be = BlockEnd();
    const bool rectangle = SelAvail() && activeSelectionMode_ == smColumn;
    const int leftColumn = std::min(LineColumnOf(bb), LineColumnOf(be));
    // A rectangle of several lines put over a rectangle (the block copied and pasted back)
    // goes where the block was, each row where the block's row began.
    std::vector<TRowSpan> rows;
    if (rectangle && mode == smColumn && (LineBreakCount(text) > 0 || bb.Line == be.Line)) {
        const int rightColumn = std::max(LineColumnOf(bb), LineColumnOf(be));
        for (int y = bb.Line; y <= be.Line; ++y) {
            const int l = CharAtLineColumn(y, leftColumn);
            const int r = std::min(CharAtLineColumn(y, rightColumn), Length(lines_->Line(y - 1)) + 1);
            rows.push_back({l, std::max(0, r - l)});
        }
    }
    if (SelAvail()) {
        // A stream's joined line loses its trailing blanks only when nothing goes in after
        // them: text put in at the join would be padded back with blanks where a tab was.
        const bool textFollows = !text.empty() && text.front() != '\0';
        const TOptionGuard trim(*this, eoTrimTrailingSpaces,
                                HasOption(eoTrimTrailingSpaces) && !(textFollows && activeSelectionMode_ == smNormal));
        DeleteSelection(bb, be);
    }
    if (!rows.empty())
        InternalSetCaretXY({rows.front().Start, bb.Line});
    if (!text.empty() && text.front() != '\0') {
        const int startLine = caretY_;
        const int startColumn = caretX_;
        int added = 0;
        switch (mode) {
        case smNormal: added = InsertNormal(text); break;
        case smColumn: added = InsertColumn(text, rows); break;
        case smLine: added = InsertLines(text, overwriteLines); break;
        }
        if (added > 0)
            DoLinesInserted(startLine + (mode == smNormal && startColumn > 1 ? 1 : 0), added);
        stateFlags_ |= esCaretChanged | esScrollBarsChanged;
        InternalSetCaretXY(CaretXY());
    }
    if (caretY_ < 1)
        caretY_ = 1;
}

void TCustomSynEdit::InsertBlock(const TBufferCoord& blockBegin, const TBufferCoord& blockEnd, const AnsiString& text,
                                 bool addToUndoList)
{
    TPaintLockGuard lock(*this);
    InternalSetCaretXY(blockBegin);
    blockBegin_ = blockBegin;
    blockEnd_ = blockEnd;
    activeSelectionMode_ = smColumn;
    ReplaceSelection(smColumn, text, addToUndoList);
    StatusChanged(scSelection);
}
