// Answers the next Qt message box of the program as soon as it is up, noting how it came:
// its owner window, whether it stays on top, its text. Used by tests that install the Qt
// dialogs to see where a box really opens.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Calls Act with the first modal window of type T to come up, looking every 10 ms for five
// seconds, then gives up so that a test fails rather than hangs; Alive false stops the look.
template <typename T>
void WhenModalShown(std::shared_ptr<bool> alive, std::function<void(T*)> act, int tries = 0)
{
    QTimer::singleShot(tries == 0 ? 0 : 10, [alive, act = std::move(act), tries] {
        if (!*alive)
            return;
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()))
            return act(window);
        if (tries + 1 < 500)
            WhenModalShown<T>(alive, act, tries + 1);
    });
}

class TQtBoxWatch {
public:
    TQtBoxWatch() { Arm(); }
    ~TQtBoxWatch() { *alive_ = false; }
    TQtBoxWatch(const TQtBoxWatch&) = delete;
    TQtBoxWatch& operator=(const TQtBoxWatch&) = delete;

    bool Shown = false;
    QWidget* Parent = nullptr;
    bool StaysOnTop = false;
    QString Text;

private:
    void Arm()
    {
        WhenModalShown<QMessageBox>(alive_, [this](QMessageBox* box) {
            Shown = true;
            Parent = box->parentWidget();
            StaysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            Text = box->text();
            box->buttons().first()->click();
        });
    }
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
