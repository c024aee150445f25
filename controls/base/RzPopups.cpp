#include "controls/base/RzPopups.h"

#include "controls/base/RzCommonServices.h"

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

TRzCustomPopup::TRzCustomPopup(TComponent* owner) : TRzCustomPanel(owner)
{
    SetBorderWidth(2);
    SetBorderOuter(fsPopup);
    SetFlatColorAdjustment(0);
    SetVisible(false);
}

void TRzCustomPopup::AdjustClientRect(TRect& rect) const
{
    TWinControl::AdjustClientRect(rect);
    AdjustBorderRect(rect, false);
}

TPoint PlacePopup(const TRect& r, TAlignment alignment, int x, int y, TSize size, const TRect& area)
{
    TPoint p;
    if (x == -1 && y == -1) {
        p.Y = r.Bottom;
        p.X = alignment == taLeftJustify    ? r.Left
              : alignment == taRightJustify ? r.Right - size.cx
                                            : (r.Left + r.Right - size.cx) / 2;
    } else {
        p = Point(r.Left + x, r.Top + y);
    }
    if (p.X + size.cx > area.Right)
        p.X = area.Right - size.cx;
    if (p.Y + size.cy > area.Bottom)
        p.Y = r.Top - size.cy;
    if (p.X < area.Left)
        p.X = area.Left;
    if (p.Y < area.Top)
        p.Y = area.Top;
    return p;
}

// Watches the whole application while a run is open: presses outside end it and are eaten,
// Escape and a focus or activation lost elsewhere end it.
class TRzPopup::TEventWatch : public QObject {
public:
    explicit TEventWatch(TRzPopup* popup) : popup_(popup)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && !Inside(now))
                popup_->EndRun(false);
        });
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                popup_->EndRun(false);
        });
    }
    ~TEventWatch() override { qApp->removeEventFilter(this); }
    QEventLoop loop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && Inside(w))
                return false;
            popup_->EndRun(false);
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                popup_->EndRun(false);
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    bool Inside(const QWidget* w) const
    {
        const QWidget* window = popup_->HandleAllocated() ? popup_->Handle() : nullptr;
        for (; w; w = w->parentWidget())
            if (w == window)
                return true;
        return false;
    }
    TRzPopup* popup_;
};

TRzPopup::TRzPopup(TRzPopupPanel* panel) : TRzCustomPopup(nullptr), panel_(panel)
{
    SetColor(panel->Color());
    SetFont(*panel->Font());
    SetHint(panel->Hint());
    SetShowHint(panel->ShowHint());
}

TRzPopup::~TRzPopup()
{
    MoveControlsBack();
}

QWidget* TRzPopup::CreateWidget()
{
    QWidget* w = TRzCustomPopup::CreateWidget();
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    return w;
}

bool TRzPopup::Popup(TControl* control, TAlignment alignment, int x, int y)
{
    const TRect r = control->Parent() ? Bounds(control->ClientToScreen(Point(0, 0)).X,
                                               control->ClientToScreen(Point(0, 0)).Y, control->Width(),
                                               control->Height())
                                      : control->BoundsRect();
    for (int i = panel_->ControlCount() - 1; i >= 0; --i)
        moved_.push_back(panel_->Controls(i));
    for (TControl* c : moved_)
        c->SetParent(this);
    for (int i = 0; i < ControlCount() && !activeChild_; ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Controls(i)); w && w->Enabled() && w->Visible())
            activeChild_ = w;
    const TSize size{panel_->Width(), panel_->Height()};
    const TRect area = Screen ? Screen->MonitorFromPoint(Point(r.Left, r.Bottom)).WorkareaRect : Rect(0, 0, 0, 0);
    const TPoint at = PlacePopup(r, alignment, x, y, size, area);
    SetBounds(at.X, at.Y, size.cx, size.cy);
    cancelled_ = true;
    ended_ = false;
    watch_ = std::make_unique<TEventWatch>(this);
    SetVisible(true);
    if (activeChild_)
        activeChild_->SetFocus();
    // The run may already have ended while the window was shown.
    if (!ended_)
        watch_->loop.exec();
    SetVisible(false);
    MoveControlsBack();
    watch_.reset();
    return !cancelled_;
}

void TRzPopup::EndRun(bool accept)
{
    if (!watch_ || ended_)
        return;
    ended_ = true;
    if (accept)
        cancelled_ = false;
    watch_->loop.quit();
}

void TRzPopup::MoveControlsBack()
{
    // Back in their first order: the last child was moved first.
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it)
        (*it)->SetParent(panel_);
    moved_.clear();
}

TRzPopupPanel::TRzPopupPanel(TComponent* owner) : TRzCustomPopup(owner)
{
    SetAlignment(taRightJustify);
    SetBounds(0, 0, 100, 100);
    SetColor(clBtnFace);
    SetParentColor(false);
}

TRzPopupPanel::~TRzPopupPanel() { Close(); }

bool TRzPopupPanel::PopupAt(TControl* control, int x, int y)
{
    if (popup_)
        return false;
    control_ = control;
    TCustomForm* form = ParentForm();
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    if (OnPopup)
        OnPopup(this);
    if (AutoSize)
        FitToControls();
    popup_ = std::make_unique<TRzPopup>(this);
    popup_->SetBorderOuter(BorderOuter());
    popup_->SetFlatColor(FlatColor());
    bool result = false;
    try {
        result = popup_->Popup(control, Alignment(), x, y);
    } catch (...) {
        popup_.reset();
        control_ = nullptr;
        throw;
    }
    // Freed whatever ended the run, a loss of focus included.
    popup_.reset();
    if (OnClose)
        OnClose(this);
    if (active && QApplication::applicationState() == Qt::ApplicationActive)
        active->SetFocus();
    control_ = nullptr;
    return result;
}

void TRzPopupPanel::FitToControls()
{
    TRect client = ClientRect();
    AdjustClientRect(client);
    int right = client.Left, bottom = client.Top;
    bool any = false;
    for (int i = 0; i < ControlCount(); ++i)
        if (const TControl* c = Controls(i); c->Visible()) {
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
            any = true;
        }
    if (any)
        SetBounds(Left(), Top(), right + Width() - client.Right, bottom + Height() - client.Bottom);
}

void TRzPopupPanel::Close()
{
    if (popup_)
        popup_->EndRun(true);
}
