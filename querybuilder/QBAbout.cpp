#include "querybuilder/QBAbout.h"

#include "querybuilder/QBForms.h"

#include <QWidget>
#include <QWindow>

#include <memory>

TOQBAboutForm::TOQBAboutForm(TComponent* owner) : TForm(owner)
{
    ReadQBForm(this, "QBAbout.vfm");
    lblTitle = QBComponent<TLabel>(this, "lblTitle");
    lblLine1 = QBComponent<TLabel>(this, "lblLine1");
    lblLine2 = QBComponent<TLabel>(this, "lblLine2");
    lblLine3 = QBComponent<TLabel>(this, "lblLine3");
    BtnOk = QBComponent<TButton>(this, "BtnOk");
}

void TOQBAboutForm::Dispatch(TMessage& m)
{
    if (m.Msg == WM_NCHITTEST) {
        const TPoint p = ScreenToClient({m.XPos(), m.YPos()});
        m.Result = PtInRect(ClientRect(), p) ? HTCAPTION : HTNOWHERE;
        return;
    }
    TForm::Dispatch(m);
}

void TOQBAboutForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseDown(button, shift, x, y);
    const TPoint screen = ClientToScreen({x, y});
    if (button != mbLeft || Perform(WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y)) != HTCAPTION)
        return;
    // The window manager moves a window by its caption; without one the box follows the
    // mouse itself.
    if (QWindow* window = Handle()->windowHandle(); window && window->startSystemMove())
        return;
    moving_ = true;
    grab_ = {x, y};
    SetMouseCapture(true);
}

void TOQBAboutForm::MouseMove(TShiftState shift, int x, int y)
{
    TForm::MouseMove(shift, x, y);
    if (!moving_)
        return;
    const int dx = x - grab_.X, dy = y - grab_.Y;
    SetBounds(Left() + dx, Top() + dy, Width(), Height());
    // A shown window is placed by its frame, which moves as far as the box.
    Handle()->move(Handle()->pos() + QPoint(dx, dy));
}

void TOQBAboutForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseUp(button, shift, x, y);
    if (moving_ && button == mbLeft) {
        moving_ = false;
        SetMouseCapture(false);
    }
}

void ShowQBAbout()
{
    auto form = std::make_unique<TOQBAboutForm>(nullptr);
    form->ShowModal();
}
