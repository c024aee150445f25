#include "controls/base/RzEdit.h"

#include "platform/graphics/QtBridge.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Strings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <cstdlib>

void TRzEdit::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static_cast<QLineEdit*>(Handle())->setAlignment(horizontal[value] | Qt::AlignVCenter);
}

namespace {

// A line break of the memo's Text is CR LF.
constexpr int kLineBreakBytes = 2;
// The wheel turns in steps of 120; a wheel-scroll-lines setting of this value scrolls pages.
constexpr int kWheelDelta = 120;
constexpr int kWheelPageScroll = 65535;

QPlainTextEdit* MemoWidget(TRzMemo* memo) { return static_cast<QPlainTextEdit*>(memo->Handle()); }

int BlockBytes(const QTextBlock& block) { return static_cast<int>(FromQString(block.text()).size()); }

// The bytes before character Chars of Block.
int BytesBefore(const QTextBlock& block, int chars) { return static_cast<int>(FromQString(block.text().left(chars)).size()); }

// The character of Block that byte Bytes falls in; a byte inside a double-byte character
// takes the character's start, past the end the end.
int CharOfByte(const QTextBlock& block, int bytes)
{
    const QString text = block.text();
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int n = static_cast<int>(FromQString(text.mid(i, 1)).size());
        if (used + n > bytes)
            return i;
        used += n;
    }
    return static_cast<int>(text.size());
}

// The byte position where Block starts.
int BlockStart(QTextBlock block)
{
    int pos = 0;
    for (block = block.previous(); block.isValid(); block = block.previous())
        pos += BlockBytes(block) + kLineBreakBytes;
    return pos;
}

int BytePosition(const QTextCursor& cursor) { return BlockStart(cursor.block()) + BytesBefore(cursor.block(), cursor.positionInBlock()); }

// The block that byte Pos falls in (a line break belongs to the line it ends), the last one
// past the end; Offset is the byte within it.
QTextBlock BlockOfByte(QTextDocument* doc, int pos, int& offset)
{
    QTextBlock block = doc->firstBlock();
    while (block.next().isValid() && pos >= BlockBytes(block) + kLineBreakBytes) {
        pos -= BlockBytes(block) + kLineBreakBytes;
        block = block.next();
    }
    offset = pos;
    return block;
}

int DocumentPosition(QTextDocument* doc, int pos)
{
    int offset = 0;
    const QTextBlock block = BlockOfByte(doc, std::max(pos, 0), offset);
    return block.position() + CharOfByte(block, std::min(offset, BlockBytes(block)));
}

intptr_t ScrollBy(QScrollBar* bar, int lines)
{
    const int before = bar->value();
    bar->setValue(before + lines);
    return bar->value() - before;
}

}  // namespace

TPoint TRzMemo::CaretPos()
{
    QPlainTextEdit* editor = MemoWidget(this);
    const QPoint p = editor->cursorRect().topLeft() + editor->viewport()->pos();
    return {p.x(), p.y()};
}

bool TRzMemo::HasSelection() { return MemoWidget(this)->textCursor().hasSelection(); }

TRzMemo::TPlace TRzMemo::PlaceAt(TPoint p)
{
    QPlainTextEdit* editor = MemoWidget(this);
    const QTextCursor cursor = editor->cursorForPosition(QPoint(p.X, p.Y) - editor->viewport()->pos());
    return {BytePosition(cursor), cursor.blockNumber()};
}

void TRzMemo::Dispatch(TMessage& m)
{
    QPlainTextEdit* editor = MemoWidget(this);
    QTextDocument* doc = editor->document();
    const auto w = static_cast<int>(m.WParam), l = static_cast<int>(m.LParam);
    switch (m.Msg) {
    case EM_SETSEL: {
        // The caret goes to the second end, as the edit control puts it.
        QTextCursor cursor(doc);
        if (w == -1) {
            cursor = editor->textCursor();
            cursor.clearSelection();
        } else {
            cursor.setPosition(DocumentPosition(doc, w));
            cursor.setPosition(DocumentPosition(doc, l < 0 ? INT32_MAX : l), QTextCursor::KeepAnchor);
        }
        editor->setTextCursor(cursor);
        return;
    }
    case EM_GETLINECOUNT: m.Result = doc->blockCount(); return;
    case EM_LINEINDEX: {
        const QTextBlock block = w == -1 ? editor->textCursor().block() : doc->findBlockByNumber(w);
        m.Result = block.isValid() ? BlockStart(block) : -1;
        return;
    }
    case EM_LINEFROMCHAR: {
        int offset = 0;
        m.Result = w == -1 ? editor->textCursor().blockNumber() : BlockOfByte(doc, w, offset).blockNumber();
        return;
    }
    case EM_LINELENGTH: {
        int offset = 0;
        m.Result = BlockBytes(w == -1 ? editor->textCursor().block() : BlockOfByte(doc, w, offset));
        return;
    }
    case EM_GETFIRSTVISIBLELINE: m.Result = editor->cursorForPosition(QPoint(0, 0)).blockNumber(); return;
    case EM_LINESCROLL: ScrollBy(editor->verticalScrollBar(), l); m.Result = 1; return;
    case EM_SCROLL: {
        QScrollBar* bar = editor->verticalScrollBar();
        const int page = std::max(bar->pageStep(), 1);
        static const int steps[] = {-1, 1, -page, page};
        if (w < 0 || w > static_cast<int>(SB_PAGEDOWN)) {
            m.Result = 0;
            return;
        }
        m.Result = (intptr_t{1} << 16) | (std::abs(static_cast<int>(ScrollBy(bar, steps[w]))) & 0xFFFF);
        return;
    }
    case EM_CHARFROMPOS: {
        // The 16-bit words of the answer: callers that need more use PlaceAt.
        const TPlace place = PlaceAt({static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)});
        m.Result = MakeLParam(place.CharIndex, place.Line);
        return;
    }
    default: break;
    }
    TRzTextBox<TMemo>::Dispatch(m);
}

int TRzMemo::GetLine()
{
    if (HasSelection())
        return PlaceAt(CaretPos()).Line + 1;
    return static_cast<int>(Perform(EM_LINEFROMCHAR, BytePosition(MemoWidget(this)->textCursor()))) + 1;
}

int TRzMemo::GetColumn()
{
    // Full-width positions: the words of EM_CHARFROMPOS wrap past 65535 bytes.
    const TPlace place = PlaceAt(CaretPos());
    if (place.CharIndex < 0)
        return 1;
    return place.CharIndex - static_cast<int>(Perform(EM_LINEINDEX, place.Line)) + 1;
}

void TRzMemo::GoToColumn(int column)
{
    const int start = static_cast<int>(Perform(EM_LINEINDEX, GetLine() - 1));
    if (column < 1 || column > Perform(EM_LINELENGTH, start) + 1)
        return;
    Perform(EM_SETSEL, start + column - 1, start + column - 1);
    LineColChange();
}

void TRzMemo::GoToLine(int line)
{
    const int start = line < 1 ? -1 : static_cast<int>(Perform(EM_LINEINDEX, line - 1));
    if (start < 0)
        return;
    Perform(EM_SETSEL, start, start);
    if (GetLine() != line)
        return;
    Perform(EM_LINESCROLL, 0, line - Perform(EM_GETFIRSTVISIBLELINE) - 1);
    LineColChange();
}

void TRzMemo::LineColChange()
{
    if (OnLineColChange)
        OnLineColChange(this, GetLine(), GetColumn());
    ClipboardChange();
}

void TRzMemo::ClipboardChange()
{
    if (!OnClipboardChange)
        return;
    // A clipboard that cannot be opened now offers no text.
    IClipboardService& clipboard = Clipboard();
    const bool open = clipboard.Open();
    const bool hasText = open && clipboard.HasFormat(CF_TEXT);
    if (open)
        clipboard.Close();
    OnClipboardChange(this, HasSelection(), hasText);
}

void TRzMemo::Change()
{
    TRzTextBox<TMemo>::Change();
    LineColChange();
}

void TRzMemo::Click()
{
    TRzTextBox<TMemo>::Click();
    LineColChange();
}

void TRzMemo::KeyDown(uint16_t& key, TShiftState shift)
{
    TRzTextBox<TMemo>::KeyDown(key, shift);
    LineColChange();
}

void TRzMemo::KeyUp(uint16_t& key, TShiftState shift)
{
    TRzTextBox<TMemo>::KeyUp(key, shift);
    LineColChange();
}

void TRzMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TRzTextBox<TMemo>::MouseUp(button, shift, x, y);
    ClipboardChange();
}

bool TRzMemo::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (OnMouseWheel) {
        bool handled = TRzTextBox<TMemo>::DoMouseWheel(shift, wheelDelta, mousePos);
        TMouseWheelUpDownEvent& step = wheelDelta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
        for (int i = std::abs(wheelDelta) / kWheelDelta; !handled && step && i > 0; --i)
            step(this, shift, mousePos, handled);
        return handled;
    }
    int count = wheelDelta / kWheelDelta;
    const int lines = QApplication::wheelScrollLines();
    const bool pages = lines == kWheelPageScroll;
    if (!pages)
        count *= lines;
    const unsigned request = count > 0 ? (pages ? SB_PAGEUP : SB_LINEUP) : (pages ? SB_PAGEDOWN : SB_LINEDOWN);
    for (int i = std::abs(count); i > 0; --i)
        if ((Perform(EM_SCROLL, request) >> 16) == 0)
            break;
    return true;
}
