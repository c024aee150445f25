#include "app/utScript/ScriptEdit.h"

#include "platform/graphics/QtBridge.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QPlainTextEdit* EditorOf(const TScriptEdit* edit)
{
    return static_cast<QPlainTextEdit*>(const_cast<TScriptEdit*>(edit)->Handle());
}

// Bytes of the code page before Position within its line.
int ByteColumn(const QTextCursor& cursor)
{
    return static_cast<int>(FromQString(cursor.block().text().left(cursor.positionInBlock())).size());
}

// The document position of byte column Column (0-based) of line Line (0-based), clamped.
int DocumentPosition(QPlainTextEdit* editor, int line, int column)
{
    QTextDocument* document = editor->document();
    const QTextBlock block = document->findBlockByNumber(std::clamp(line, 0, document->blockCount() - 1));
    const AnsiString text = FromQString(block.text());
    const size_t bytes = std::min<size_t>(text.size(), static_cast<size_t>(std::max(0, column)));
    return block.position() + static_cast<int>(ToQString(std::string_view(text).substr(0, bytes)).size());
}

// Line breaks of a selection as the script keeps them.
AnsiString SelectionText(const QTextCursor& cursor)
{
    return FromQString(cursor.selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")));
}

}  // namespace

TScriptEdit::TScriptEdit(TComponent* owner) : TMemo(owner)
{
    SetWordWrap(false);
    SetScrollBars(ssBoth);
    // The memo makes its window while it is built, so the editor's signals are joined here.
    QPlainTextEdit* editor = EditorOf(this);
    QObject::connect(editor, &QPlainTextEdit::cursorPositionChanged, editor, [this] {
        if (OnStatusChange)
            OnStatusChange(this, TSynStatusChanges{scCaretX, scCaretY});
    });
    QObject::connect(editor, &QPlainTextEdit::selectionChanged, editor, [this] {
        if (OnStatusChange)
            OnStatusChange(this, TSynStatusChanges{scSelection});
    });
}

int TScriptEdit::CaretX() const { return ByteColumn(EditorOf(this)->textCursor()) + 1; }

int TScriptEdit::CaretY() const { return EditorOf(this)->textCursor().blockNumber() + 1; }

void TScriptEdit::SetCaretXY(int x, int y)
{
    QPlainTextEdit* editor = EditorOf(this);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(DocumentPosition(editor, y - 1, x - 1));
    editor->setTextCursor(cursor);
}

int TScriptEdit::SelLength() const { return static_cast<int>(SelectionText(EditorOf(this)->textCursor()).size()); }

void TScriptEdit::SetSelLength(int value)
{
    QPlainTextEdit* editor = EditorOf(this);
    QTextCursor cursor = editor->textCursor();
    const int anchorLine = cursor.blockNumber();
    int column = ByteColumn(cursor) + value;
    // A selection that runs past its line's end goes on in the next lines (a break is 2 bytes).
    int line = anchorLine;
    for (QTextBlock block = cursor.block(); block.isValid() && column > int(FromQString(block.text()).size());
         block = block.next()) {
        if (!block.next().isValid())
            break;
        column -= int(FromQString(block.text()).size()) + 2;
        ++line;
    }
    cursor.setPosition(cursor.position());
    cursor.setPosition(DocumentPosition(editor, line, std::max(0, column)), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

AnsiString TScriptEdit::SelText() const { return SelectionText(EditorOf(this)->textCursor()); }

void TScriptEdit::SetSelectionMode(TSynSelectionMode value)
{
    if (selectionMode_ == value)
        return;
    selectionMode_ = value;
    if (OnStatusChange)
        OnStatusChange(this, TSynStatusChanges{scSelection});
}

void TScriptEdit::CopyToClipboard() { EditorOf(this)->copy(); }
void TScriptEdit::CutToClipboard() { EditorOf(this)->cut(); }
void TScriptEdit::PasteFromClipboard() { EditorOf(this)->paste(); }
void TScriptEdit::Undo() { EditorOf(this)->undo(); }
void TScriptEdit::Redo() { EditorOf(this)->redo(); }
