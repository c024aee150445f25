// The modifier keys of a key or mouse event are the event's own: a chord that a remote
// desktop or xdotool sends faster than the display server's state follows is read as typed.
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the shift state every key, mouse and wheel handler hears, and what it reads of the
// keyboard meanwhile.
class TShiftRecorder : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TShiftState> heard, read;

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override
    {
        Note(shift);
        TCustomControl::KeyDown(key, shift);
    }
    void KeyUp(uint16_t& key, TShiftState shift) override
    {
        Note(shift);
        TCustomControl::KeyUp(key, shift);
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        Note(shift);
        TCustomControl::MouseDown(button, shift, x, y);
    }
    bool DoMouseWheel(TShiftState shift, int, TPoint) override
    {
        Note(shift);
        return true;
    }

private:
    void Note(TShiftState shift)
    {
        heard.push_back(shift);
        read.push_back(KeyboardShiftState());
    }
};

}  // namespace

TEST(InputModifiers, KeyAndMouseHandlersHearTheEventsOwnModifiers)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* c = new TShiftRecorder(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 200, 100);
    form.Show();
    c->SetFocus();
    QApplication::processEvents();
    // The display server holds no key down: the events below come faster than its state.
    ASSERT_EQ(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
    QWidget* w = c->Handle();

    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(w, &ctrlA);
    QKeyEvent ctrlAUp(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(w, &ctrlAUp);
    QMouseEvent altClick(QEvent::MouseButtonPress, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                         Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(w, &altClick);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QWheelEvent ctrlWheel(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ctrlWheel);

    const std::vector<TShiftState> expected = {TShiftState{ssCtrl}, TShiftState{ssCtrl, ssShift},
                                               TShiftState{ssAlt, ssLeft}, TShiftState{ssCtrl}};
    EXPECT_EQ(c->heard, expected);
    EXPECT_EQ(c->read, expected) << "asked during the event, the keyboard answers from the event";
    form.Hide();
}
