#include "controls/base/RzEdit.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

QPlainTextEdit* MemoWidget(const TRzMemo* memo) { return static_cast<QPlainTextEdit*>(const_cast<TRzMemo*>(memo)->Handle()); }

}  // namespace

int TRzMemo::GetLine() const { return MemoWidget(this)->textCursor().blockNumber() + 1; }

int TRzMemo::GetColumn() const { return MemoWidget(this)->textCursor().positionInBlock() + 1; }

void TRzMemo::GoToLine(int line)
{
    QPlainTextEdit* editor = MemoWidget(this);
    const QTextBlock block = editor->document()->findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid())
        return;
    QTextCursor cursor(block);
    editor->setTextCursor(cursor);
    editor->verticalScrollBar()->setValue(line - 1);
    LineColChange();
}

void TRzMemo::GoToColumn(int column)
{
    QPlainTextEdit* editor = MemoWidget(this);
    QTextCursor cursor = editor->textCursor();
    const QTextBlock block = cursor.block();
    if (column < 1 || column > block.length())
        return;
    cursor.setPosition(block.position() + column - 1);
    editor->setTextCursor(cursor);
    LineColChange();
}

void TRzMemo::LineColChange()
{
    if (OnLineColChange)
        OnLineColChange(this, GetLine(), GetColumn());
}
