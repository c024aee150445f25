// Chords on the editor as a remote desktop or xdotool sends them: each event carries its
// modifiers while the display server's own state has already moved on.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SynEditControlModifiers, FastChordsAreTheChordsTyped)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 340, 240);
    auto* edit = new TSynEditControl(&form);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 300, 200);
    TSynEdit& e = edit->Editor();
    e.SetText("select 1\r\nfrom t\r\nwhere x");
    e.SetOptions(e.Options() + eoAltSetsColumnMode);
    form.Show();
    edit->SetFocus();
    QApplication::processEvents();
    QWidget* w = edit->Handle();
    auto chord = [&](int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    };
    // What the display server holds when the events below are handled: Ctrl, already let go
    // of by the user, or nothing.
    auto display = [&](Qt::KeyboardModifiers held) {
        QTest::keyPress(w, Qt::Key_Control, held);
        QTest::keyRelease(w, Qt::Key_Control, held);
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers(), held);
    };

    display(Qt::NoModifier);
    e.SetCaretXY({9, 1});
    chord(Qt::Key_X, Qt::NoModifier, "x");
    chord(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.Lines().Get(0), "select 1") << "Ctrl+Z undid the x";
    chord(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e.SelText(), e.Text()) << "Ctrl+A selected all";

    // An Alt press of the mouse starts a column block; a plain one, with Ctrl still seen
    // held by the display, places the caret.
    chord(Qt::Key_Down, Qt::NoModifier);
    ASSERT_FALSE(e.SelAvail());
    display(Qt::NoModifier);
    auto press = [&](TBufferCoord at, Qt::KeyboardModifiers mods) {
        const TPoint p = e.RowColumnToPixels(e.BufferToDisplayPos(at));
        const QPointF local(p.X + 2, p.Y + 3);
        QMouseEvent down(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(w, &up);
    };
    press({2, 1}, Qt::AltModifier);
    EXPECT_EQ(e.SelectionMode(), smColumn);
    display(Qt::ControlModifier);
    press({3, 2}, Qt::NoModifier);
    EXPECT_EQ(e.SelectionMode(), smNormal);
    EXPECT_EQ(e.CaretXY(), (TBufferCoord{3, 2}));
    display(Qt::NoModifier);
    form.Hide();
}
