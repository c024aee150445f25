// Input the control takes from Qt events: input-method composition and results, drops of
// text and file names from other programs, dragging the selection within the editor, double
// clicks and the focus commands.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct InputFixture : public TObject {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    std::vector<std::string> droppedFiles;
    std::vector<TSynEditorCommand> hooked;
    InputFixture() : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        e.Lines().Add("select a,b from tab");
        e.Lines().Add(Ansi("王大明") + " x");
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~InputFixture() override { form.Hide(); }
    QWidget* W() { return edit->Handle(); }
    // The pixel a little inside a 1-based cell.
    QPoint At(int column, int line)
    {
        const TPoint p = e.RowColumnToPixels({column, line});
        return {p.X + 2, p.Y + 3};
    }
    void Drop(QMimeData& data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W(), &drop);
    }
    void Files(TObject*, int, int, TStrings* files)
    {
        for (int i = 0; i < files->Count(); ++i)
            droppedFiles.push_back(files->Get(i));
    }
    void Hook(TObject*, bool after, bool&, TSynEditorCommand& command, char&, void*, void*)
    {
        if (!after)
            hooked.push_back(command);
    }
};

void Mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent m(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &m);
}

// The events Qt sends for a double click.
void DoubleClick(QWidget* w, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        Mouse(w, type, at);
}

void Compose(QWidget* w, const QString& preedit, const QString& commit)
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(w, &event);
}

}  // namespace

TEST(SynEditControlInput, InputMethodShowsTheCompositionAndInsertsTheResultOnceInOneUndoStep)
{
    InputFixture f;
    TSynEdit& e = f.e;
    e.SetCaretXY({1, 1});
    ASSERT_TRUE(f.W()->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    QApplication::sendEvent(f.W(), &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
    const TPoint caret = e.RowColumnToPixels(e.DisplayXY());
    EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect().topLeft(), QPoint(caret.X, caret.Y));

    Compose(f.W(), QString::fromUtf8("ㄨㄤˊ"), {});
    EXPECT_EQ(f.edit->PreeditText(), QString::fromUtf8("ㄨㄤˊ"));
    EXPECT_EQ(e.Lines().Get(0), "select a,b from tab") << "the composition is not text yet";
    const QImage shot = f.W()->grab().toImage();
    bool inked = false;
    for (int x = caret.X; x < caret.X + 20; ++x)
        inked |= QColor(shot.pixel(x, caret.Y + e.TextHeight() / 2)) != QColor(Qt::white);
    EXPECT_TRUE(inked) << "the composition is drawn at the caret";

    // Three double-byte characters and one that code page 950 cannot hold.
    Compose(f.W(), {}, QString::fromUtf8("王大明😀"));
    EXPECT_TRUE(f.edit->PreeditText().isEmpty());
    EXPECT_EQ(e.Lines().Get(0), Ansi("王大明") + "?select a,b from tab");
    EXPECT_EQ(e.CaretXY(), (TBufferCoord{8, 1}));
    e.Undo();
    EXPECT_EQ(e.Lines().Get(0), "select a,b from tab");
}

TEST(SynEditControlInput, DroppedTextGoesInAtThePointAndFileNamesGoToOnDropFilesWhole)
{
    InputFixture f;
    TSynEdit& e = f.e;
    QMimeData text;
    text.setText(QString::fromUtf8("林,"));
    f.Drop(text, f.At(8, 1));
    EXPECT_EQ(e.Lines().Get(0), "select " + Ansi("林") + ",a,b from tab");
    EXPECT_EQ(e.SelText(), Ansi("林") + ",");

    const std::string longName = "/tmp/" + std::string(300, 'n') + ".sql";
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(longName)), QUrl::fromLocalFile("/tmp/b.sql")});
    e.OnDropFiles = TDropFilesEvent(&f, &InputFixture::Files);
    f.Drop(files, f.At(1, 2));
    EXPECT_EQ(f.droppedFiles, (std::vector<std::string>{longName, "/tmp/b.sql"}));
    EXPECT_EQ(e.Lines().Get(1), Ansi("王大明") + " x") << "file names are not text";

    e.OnDropFiles = nullptr;
    e.SetReadOnly(true);
    f.Drop(text, f.At(1, 2));
    EXPECT_EQ(e.Lines().Get(1), Ansi("王大明") + " x");
}

TEST(SynEditControlInput, DoubleClickSelectsTheWordWithDoubleByteCharactersWhole)
{
    InputFixture f;
    TSynEdit& e = f.e;
    DoubleClick(f.W(), f.At(4, 2));
    EXPECT_EQ(e.SelText(), Ansi("王大明"));
    DoubleClick(f.W(), f.At(2, 1));
    EXPECT_EQ(e.SelText(), "select");
}

// A press on the selection and a release without moving puts the caret there; a move past
// the threshold drags the selection, and the drop after it moves the text there.
TEST(SynEditControlInput, PressingOnTheSelectionClicksOrDragsIt)
{
    InputFixture f;
    TSynEdit& e = f.e;
    e.SetCaretAndSelection({11, 1}, {8, 1}, {11, 1});
    Mouse(f.W(), QEvent::MouseButtonPress, f.At(9, 1));
    EXPECT_EQ(e.SelText(), "a,b") << "the press alone keeps the selection";
    Mouse(f.W(), QEvent::MouseButtonRelease, f.At(9, 1));
    EXPECT_FALSE(e.SelAvail());
    EXPECT_EQ(e.CaretXY(), (TBufferCoord{9, 1}));

    e.SetCaretAndSelection({11, 1}, {8, 1}, {11, 1});
    Mouse(f.W(), QEvent::MouseButtonPress, f.At(9, 1));
    Mouse(f.W(), QEvent::MouseMove, f.At(12, 1));
    EXPECT_EQ(e.SelText(), "a,b") << "dragging leaves the selection alone";
    const QPoint end = f.At(16, 1);
    static_cast<TControl*>(f.edit)->DragDrop(f.edit, end.x(), end.y());  // where the drag manager drops it
    EXPECT_EQ(e.Lines().Get(0), "select  froma,b tab");
    EXPECT_EQ(e.SelText(), "a,b");
    e.Undo();
    EXPECT_EQ(e.Lines().Get(0), "select a,b from tab");
}

TEST(SynEditControlInput, FocusChangesReachTheHookedHandlers)
{
    InputFixture f;
    f.e.RegisterCommandHandler(THookedCommandEvent(&f, &InputFixture::Hook), nullptr);
    TForm other(nullptr);
    other.Show();
    other.SetFocus();
    f.form.SetFocus();
    f.edit->SetFocus();
    QApplication::processEvents();
    EXPECT_NE(std::find(f.hooked.begin(), f.hooked.end(), ecLostFocus), f.hooked.end());
    EXPECT_NE(std::find(f.hooked.begin(), f.hooked.end(), ecGotFocus), f.hooked.end());
    f.e.UnregisterCommandHandler(THookedCommandEvent(&f, &InputFixture::Hook));
}
