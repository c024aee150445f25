// The editor's two scroll bars and the scroll hint. The Qt bars only show what the editor
// sets (UpdateScrollBars); what the user does on them comes back as WM_HSCROLL and
// WM_VSCROLL requests through Perform, the same path a program's own messages take, so the
// editor's rules (eoScrollByOneLess, the scaled ranges of long texts, word-wrapped rows)
// decide every move and Qt's own stepping never does.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Messages.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {

// A scroll request's WParam: the code in the low word, the thumb's position in the high one.
// The editor's ranges stop at 32767, so a position always fits.
intptr_t ScrollWParam(TScrollCode code, int position) { return MakeLParam(code, position); }

void ApplyBar(QScrollBar* bar, const TSynScrollBarInfo& info)
{
    bar->setRange(info.Min, info.MaxThumb());
    bar->setPageStep(std::max(1, info.Page));
    bar->setValue(info.Position);
    // A bar with nowhere to go is shown disabled, as SIF_DISABLENOSCROLL shows it.
    bar->setEnabled(info.EnableFirstArrow || info.EnableSecondArrow);
}

// The scroll hint window of the process, shared by every editor: made on first use, of the
// application's hint-window class at that moment and owned by the application, and
// forgotten when the application frees it.
class TScrollHintKeeper : public TComponent {
public:
    THintWindow* Window = nullptr;
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == Window)
            Window = nullptr;
    }
};

TScrollHintKeeper& ScrollHintKeeper()
{
    static TScrollHintKeeper keeper;
    return keeper;
}

}  // namespace

// The bars' wheel is the editor's wheel, as over the bars of a window; a mouse release on a
// bar ends its scroll (a thumb's release ends it through sliderReleased).
class TSynScrollBarFilter : public QObject {
public:
    explicit TSynScrollBarFilter(TSynEditControl& control) : QObject(control.Handle()), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* bar = qobject_cast<QScrollBar*>(watched);
        if (!bar)
            return false;
        if (event->type() == QEvent::Wheel) {
            auto* e = static_cast<QWheelEvent*>(event);
            QWidget* w = control_.Handle();
            QWheelEvent mapped(bar->mapTo(w, e->position()), e->globalPosition(), e->pixelDelta(), e->angleDelta(),
                               e->buttons(), e->modifiers(), e->phase(), e->inverted());
            QApplication::sendEvent(w, &mapped);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && !bar->isSliderDown())
            control_.SendScroll(bar, SB_ENDSCROLL, 0);
        return false;
    }

private:
    TSynEditControl& control_;
};

void TSynEditControl::CreateScrollBars()
{
    QWidget* w = Handle();
    vertBar_ = new QScrollBar(Qt::Vertical, w);
    horzBar_ = new QScrollBar(Qt::Horizontal, w);
    auto* filter = new TSynScrollBarFilter(*this);
    for (QScrollBar* bar : {vertBar_, horzBar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        bar->installEventFilter(filter);
        QObject::connect(bar, &QAbstractSlider::actionTriggered, w,
                         [this, bar](int action) { BarAction(bar, action); });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, w, [this, bar] {
            SendScroll(bar, SB_THUMBPOSITION, bar->sliderPosition());
            SendScroll(bar, SB_ENDSCROLL, 0);
        });
        QObject::connect(bar, &QAbstractSlider::valueChanged, w,
                         [this, bar](int value) { BarValueChanged(bar, value); });
    }
}

void TSynEditControl::SendScroll(QScrollBar* bar, TScrollCode code, int position)
{
    Perform(bar == vertBar_ ? WM_VSCROLL : WM_HSCROLL, ScrollWParam(code, position), 0);
}

void TSynEditControl::BarAction(QScrollBar* bar, int action)
{
    TScrollCode code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: SendScroll(bar, SB_THUMBTRACK, bar->sliderPosition()); return;
    default: return;
    }
    SendScroll(bar, code, 0);
    // The editor has placed the bar; the step Qt proposed must not follow.
    bar->setSliderPosition(bar->value());
}

// A value set on the bar from outside (a program, the bar's "Scroll here") is a thumb
// dropped there. While the thumb is held, its moves came as thumb-track requests already.
void TSynEditControl::BarValueChanged(QScrollBar* bar, int value)
{
    if (syncingBars_ || bar->isSliderDown())
        return;
    SendScroll(bar, SB_THUMBPOSITION, value);
    SendScroll(bar, SB_ENDSCROLL, 0);
}

bool TSynEditControl::HandleScrollMessage(TMessage& m)
{
    if (m.Msg != WM_HSCROLL && m.Msg != WM_VSCROLL)
        return false;
    const auto code = static_cast<TScrollCode>(m.WParam & 0xFFFF);
    const int position = static_cast<uint16_t>((m.WParam >> 16) & 0xFFFF);
    if (m.Msg == WM_HSCROLL)
        editor_->HorzScrollRequest(code, position);
    else
        editor_->VertScrollRequest(code, position);
    m.Result = 0;
    return true;
}

void TSynEditControl::SetScrollBars(const TSynScrollBarInfo& horizontal, const TSynScrollBarInfo& vertical)
{
    const bool shownChanged = horizontal.Visible != horzInfo_.Visible || vertical.Visible != vertInfo_.Visible;
    horzInfo_ = horizontal;
    vertInfo_ = vertical;
    if (!vertBar_)
        return;
    syncingBars_ = true;
    ApplyBar(horzBar_, horizontal);
    ApplyBar(vertBar_, vertical);
    syncingBars_ = false;
    if (shownChanged)
        ApplyGeometry();
}

TSynEditControl::TScrollInfo TSynEditControl::GetScrollInfo(TScrollBarKind kind) const
{
    const TSynScrollBarInfo& set = kind == sbVertical ? vertInfo_ : horzInfo_;
    TScrollInfo info{set.Min, set.Max, set.Page, set.Position, set.Position};
    if (const QScrollBar* bar = kind == sbVertical ? vertBar_ : horzBar_) {
        info.Pos = bar->value();
        info.TrackPos = bar->sliderPosition();
    }
    return info;
}

THintWindow* TSynEditControl::ScrollHintWindow() { return ScrollHintKeeper().Window; }

// Right of the text beside the vertical bar, 10 pixels down, or with eoScrollHintFollows
// level with the thumb: its share of the bar between the arrows, half the hint lower.
void TSynEditControl::ShowScrollHint(const AnsiString& text)
{
    TScrollHintKeeper& keeper = ScrollHintKeeper();
    if (text.empty()) {
        if (keeper.Window)
            keeper.Window->ReleaseHandle();
        return;
    }
    if (!keeper.Window && Application && Application->HintWindowClass()) {
        keeper.Window = Application->HintWindowClass()(Application);
        keeper.Window->FreeNotification(&keeper);
    }
    THintWindow* hint = keeper.Window;
    if (!hint)
        return;
    hint->SetColor(editor_->ScrollHintColor());
    const TRect r = hint->CalcHintRect(kScrollHintMaxWidth, text, nullptr);
    TPoint p{editor_->ClientWidth() - r.Right - 4, 10};
    if (editor_->HasOption(eoScrollHintFollows)) {
        const TScrollInfo bar = GetScrollInfo(sbVertical);
        const int arrow = kScrollBarSize;
        const double along =
            bar.Max > 0 ? static_cast<double>(editor_->ClientHeight() - 2 * arrow) * bar.TrackPos / bar.Max : 0.0;
        p.Y = arrow + static_cast<int>(std::lround(along)) + r.Height() / 2;
    }
    p = ClientToScreen(p);
    hint->ActivateHint(OffsetRect(r, p.X, p.Y), text);
    hint->Update();
}
