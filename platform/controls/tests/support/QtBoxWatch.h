// Answers the next Qt message box of the program as soon as it is up, noting how it came:
// its owner window, whether it stays on top, its text. Used by tests that install the Qt
// dialogs to see where a box really opens.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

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
    // Looks every 10 ms for five seconds, then gives up so that a test fails rather than hangs.
    void Arm()
    {
        QTimer::singleShot(tries_ == 0 ? 0 : 10, [this, alive = alive_] {
            if (!*alive || Shown)
                return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++tries_ < 500)
                    Arm();
                return;
            }
            Shown = true;
            Parent = box->parentWidget();
            StaysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            Text = box->text();
            box->buttons().first()->click();
        });
    }
    int tries_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
