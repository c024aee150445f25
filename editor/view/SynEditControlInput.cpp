// What the editor's window receives from Qt that the platform's window messages do not carry:
// input-method composition and results, and drops from other programs (text and file names).
// Composed text is shown at the caret while it is composed; a result goes in as one string in
// code page 950, characters the code page cannot hold as "?".
#include "editor/view/SynEditControl.h"

#include "platform/graphics/QtBridge.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

class TSynEditInputFilter : public QObject {
public:
    explicit TSynEditInputFilter(TSynEditControl& control) : QObject(control.Handle()), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_.Handle())
            return false;
        switch (event->type()) {
        case QEvent::InputMethod: InputMethod(*static_cast<QInputMethodEvent*>(event)); return true;
        case QEvent::InputMethodQuery: return Query(*static_cast<QInputMethodQueryEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            const QPoint p = e->position().toPoint();
            if (control_.DropFromOutside(*e->mimeData(), p.x(), p.y(), false))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QPoint p = e->position().toPoint();
            if (control_.DropFromOutside(*e->mimeData(), p.x(), p.y(), true))
                e->acceptProposedAction();
            return true;
        }
        default: return false;
        }
    }

private:
    void InputMethod(QInputMethodEvent& e)
    {
        control_.ShowPreedit(e.preeditString());
        if (e.commitString().isEmpty())
            return;
        AnsiString text = FromQString(e.commitString());
        control_.Editor().CommandProcessor(ecImeStr, 0, text.data());
    }

    bool Query(QInputMethodQueryEvent& q)
    {
        TSynEdit& editor = control_.Editor();
        const Qt::InputMethodQueries queries = q.queries();
        if (queries & Qt::ImEnabled)
            q.setValue(Qt::ImEnabled, !editor.ReadOnly());
        if (queries & Qt::ImCursorRectangle) {
            const TPoint p = editor.RowColumnToPixels(editor.DisplayXY());
            q.setValue(Qt::ImCursorRectangle, QRect(p.X, p.Y, 1, editor.TextHeight()));
        }
        if (queries & Qt::ImFont)
            q.setValue(Qt::ImFont, ToQFont(*control_.Font()));
        if (queries & Qt::ImHints)
            q.setValue(Qt::ImHints, static_cast<int>(Qt::ImhMultiLine));
        q.accept();
        return true;
    }

    TSynEditControl& control_;
};

void TSynEditControl::InstallInputFilter()
{
    QWidget* w = Handle();
    w->setAttribute(Qt::WA_InputMethodEnabled, true);
    w->setAcceptDrops(true);
    inputFilter_ = new TSynEditInputFilter(*this);
    w->installEventFilter(inputFilter_);
}

QString TSynEditControl::PreeditText() const { return preedit_ && preedit_->isVisible() ? preedit_->text() : QString(); }

// The composition is drawn over the text at the caret, underlined, in the editor's font and
// colours, so that the text underneath returns untouched when the composition ends.
void TSynEditControl::ShowPreedit(const QString& text)
{
    if (text.isEmpty()) {
        if (preedit_)
            preedit_->hide();
        return;
    }
    if (!preedit_) {
        preedit_ = new QLabel(Handle());
        preedit_->setAutoFillBackground(true);
        preedit_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QFont font = ToQFont(*Font());
    font.setUnderline(true);
    preedit_->setFont(font);
    QPalette palette = preedit_->palette();
    palette.setColor(QPalette::Window, ToQColor(ColorToRGB(Color())));
    palette.setColor(QPalette::WindowText, ToQColor(ColorToRGB(Font()->Color())));
    preedit_->setPalette(palette);
    preedit_->setText(text);
    preedit_->adjustSize();
    const TPoint p = editor_->RowColumnToPixels(editor_->DisplayXY());
    preedit_->move(p.X, p.Y);
    preedit_->show();
    preedit_->raise();
}

// File names go to OnDropFiles when it is assigned, whole however long they are; otherwise
// dropped text is inserted at the drop point. Answers whether the drop is (or would be) taken.
bool TSynEditControl::DropFromOutside(const QMimeData& data, int x, int y, bool dropping)
{
    if (data.hasUrls() && editor_->OnDropFiles) {
        if (!dropping)
            return true;
        TStringList files;
        for (const QUrl& url : data.urls())
            if (url.isLocalFile())
                files.Add(FromQString(url.toLocalFile()));
        editor_->OnDropFiles(editor_.get(), x, y, &files);
        return true;
    }
    if (!data.hasText() || editor_->ReadOnly())
        return false;
    if (!dropping) {
        editor_->ComputeCaret(x, y);  // the caret shows the drop point
        return true;
    }
    SetFocus();
    return editor_->DropText(FromQString(data.text()), x, y);
}
