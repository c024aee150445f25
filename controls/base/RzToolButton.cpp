#include "controls/base/RzToolButton.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"
#include "platform/classes/ChangeValue.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/DrawTextLayout.h"

#include <algorithm>
#include <chrono>

namespace {

// A press that reaches the arrow this soon after the menu closed is the press that closed it.
constexpr uint32_t kReopenGuardMs = 100;

uint32_t SystemTicks()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::function<uint32_t()>& TickSource()
{
    static std::function<uint32_t()> source = SystemTicks;
    return source;
}

}  // namespace

void TRzToolButton::SetTickSource(std::function<uint32_t()> source)
{
    TickSource() = source ? std::move(source) : SystemTicks;
}

TRzToolButton::TRzToolButton(TComponent* owner) : TGraphicControl(owner)
{
    controlStyle_ = {csCaptureMouse};
    TGraphicControl::SetBounds(0, 0, 25, 25);
    SetColor(clBtnFace);
    imagesLink_ = std::make_unique<TChangeLink>();
    imagesLink_->OnChange = [this](TObject* s) { ImagesChanged(s); };
}

TRzToolButton::~TRzToolButton()
{
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
}

VESK_CHANGE_SETTER(TRzToolButton, Flat, bool, flat_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, ImageIndex, int, imageIndex_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, DownIndex, int, downIndex_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, DisabledIndex, int, disabledIndex_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, HotIndex, int, hotIndex_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, Transparent, bool, transparent_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, Alignment, TAlignment, alignment_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, GradientColorStyle, TRzGradientColorStyle, gradientColorStyle_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, SelectionColorStart, TColor, selectionColorStart_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, SelectionColorStop, TColor, selectionColorStop_, Invalidate())
VESK_CHANGE_SETTER(TRzToolButton, SelectionFrameColor, TColor, selectionFrameColor_, Invalidate())

void TRzToolButton::SetLayout(TButtonLayout value)
{
    if (layout_ != value) {
        layout_ = value;
        Invalidate();
    }
    if (!syncing_ && !HasState(csReading))
        useLayout_ = false;
}

void TRzToolButton::SetShowCaption(bool value)
{
    if (showCaption_ != value) {
        showCaption_ = value;
        Invalidate();
    }
    if (!syncing_)
        useShowCaption_ = false;
}

void TRzToolButton::SetVisualStyle(TRzVisualStyle value)
{
    if (visualStyle_ != value) {
        visualStyle_ = value;
        Invalidate();
    }
    if (!syncing_)
        useVisualStyle_ = false;
}

void TRzToolButton::SetBounds(int left, int top, int width, int height)
{
    const bool resized = width != Width() || height != Height();
    TGraphicControl::SetBounds(left, top, width, height);
    if (resized && !syncing_ && !HasState(csLoading))
        useSize_ = false;
}

void TRzToolButton::SyncMessage(unsigned msg)
{
    if (Parent() && !HasState(csReading))
        Perform(msg);
}

void TRzToolButton::SetUseToolbarButtonLayout(bool value)
{
    if (useLayout_ == value)
        return;
    useLayout_ = value;
    SyncMessage(CM_SYNCBUTTONLAYOUT);
}

void TRzToolButton::SetUseToolbarButtonSize(bool value)
{
    if (useSize_ == value)
        return;
    useSize_ = value;
    SyncMessage(CM_SYNCBUTTONSIZE);
}

void TRzToolButton::SetUseToolbarShowCaption(bool value)
{
    if (useShowCaption_ == value)
        return;
    useShowCaption_ = value;
    SyncMessage(CM_SYNCSHOWCAPTION);
}

void TRzToolButton::SetUseToolbarVisualStyle(bool value)
{
    if (useVisualStyle_ == value)
        return;
    useVisualStyle_ = value;
    SyncMessage(CM_SYNCVISUALSTYLE);
}

void TRzToolButton::SetImages(TCustomImageList* value)
{
    if (!ReplaceImageList(images_, value, this, imagesLink_.get()))
        return;
    if (value)
        ImagesChanged(value);
    Invalidate();
}

void TRzToolButton::ImagesChanged(TObject*)
{
    if (!images_)
        return;
    const bool keep = useSize_;
    syncing_ = true;
    SetBounds(Left(), Top(), std::max(Width(), images_->Width()), std::max(Height(), images_->Height()));
    syncing_ = false;
    useSize_ = keep;
    Invalidate();
}

void TRzToolButton::SetDropDownMenu(TPopupMenu* value)
{
    if (dropDownMenu_ == value)
        return;
    if (dropDownMenu_)
        dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = value;
    if (value)
        value->FreeNotification(this);
}

void TRzToolButton::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == images_)
        images_ = nullptr;
    if (component == dropDownMenu_)
        dropDownMenu_ = nullptr;
}

void TRzToolButton::SetToolStyle(TRzToolStyle value)
{
    if (toolStyle_ == value)
        return;
    toolStyle_ = value;
    groupIndex_ = 0;
    if (!HasState(csLoading)) {
        const bool keep = useSize_;
        syncing_ = true;
        SetBounds(Left(), Top(), Width() + (value == tsDropDown ? DropDownWidth : -DropDownWidth), Height());
        syncing_ = false;
        useSize_ = keep;
    }
    Invalidate();
}

void TRzToolButton::SetGroupIndex(int value)
{
    if (toolStyle_ == tsDropDown)
        value = 0;
    if (groupIndex_ == value)
        return;
    groupIndex_ = value;
    TellGroup();
}

void TRzToolButton::SetAllowAllUp(bool value)
{
    if (allowAllUp_ == value)
        return;
    allowAllUp_ = value;
    TellGroup();
}

void TRzToolButton::SetDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;
    if (down_ == value || (down_ && !allowAllUp_))
        return;
    down_ = value;
    if (value) {
        if (state_ == stUp)
            Invalidate();
        state_ = stExclusive;
        TellGroup();
    } else {
        state_ = stUp;
        Invalidate();
    }
}

void TRzToolButton::TellGroup()
{
    if (groupIndex_ == 0 || !Parent())
        return;
    TMessage m{CM_BUTTONPRESSED, groupIndex_, reinterpret_cast<intptr_t>(static_cast<TControl*>(this)), 0};
    Parent()->Broadcast(m);
}

void TRzToolButton::ButtonPressed(TRzToolButton* sender)
{
    if (sender == this || sender->groupIndex_ != groupIndex_)
        return;
    if (sender->down_ && down_) {
        down_ = false;
        state_ = stUp;
        Invalidate();
    }
    allowAllUp_ = sender->allowAllUp_;
}

void TRzToolButton::SetParent(TWinControl* parent)
{
    TGraphicControl::SetParent(parent);
    if (!HasState(csLoading))
        SyncWithToolbar();
}

void TRzToolButton::Loaded()
{
    TGraphicControl::Loaded();
    SyncWithToolbar();
}

void TRzToolButton::SyncWithToolbar()
{
    if (!Parent())
        return;
    for (unsigned msg : {CM_SYNCSHOWCAPTION, CM_SYNCBUTTONLAYOUT, CM_SYNCBUTTONSIZE, CM_SYNCVISUALSTYLE})
        Perform(msg);
}

void TRzToolButton::Dispatch(TMessage& m)
{
    TRzToolbar* bar = Toolbar();
    switch (m.Msg) {
    case CM_SYNCSHOWCAPTION:
        if (useShowCaption_ && bar) {
            syncing_ = true;
            SetShowCaption(bar->ShowButtonCaptions());
            syncing_ = false;
        }
        return;
    case CM_SYNCBUTTONLAYOUT:
        if (useLayout_ && bar) {
            syncing_ = true;
            SetLayout(bar->ButtonLayout());
            syncing_ = false;
        }
        return;
    case CM_SYNCVISUALSTYLE:
        if (useVisualStyle_ && bar) {
            syncing_ = true;
            SetVisualStyle(bar->VisualStyle());
            SetGradientColorStyle(bar->GradientColorStyle());
            syncing_ = false;
        }
        return;
    case CM_SYNCBUTTONSIZE:
        if (useSize_ && bar) {
            int width = bar->ButtonWidth();
            if (showCaption_) {
                const int text = FontMetricsFor(*Font())->TextWidth(Caption());
                const bool side = layout_ == blGlyphLeft || layout_ == blGlyphRight;
                width = std::max(width, side ? text + GetImageSize().cx + 12 : text + 8);
            }
            if (toolStyle_ == tsDropDown)
                width += DropDownWidth;
            syncing_ = true;
            SetBounds(Left(), Top(), width, bar->ButtonHeight());
            syncing_ = false;
        }
        return;
    case CM_BUTTONPRESSED:
        // Speed buttons on the same parent share the message: only tool buttons answer.
        if (auto* sender = dynamic_cast<TRzToolButton*>(reinterpret_cast<TControl*>(m.LParam));
            sender && m.WParam == groupIndex_)
            ButtonPressed(sender);
        return;
    case CM_TEXTCHANGED:
        TGraphicControl::Dispatch(m);
        SyncWithToolbar();
        Invalidate();
        return;
    case CM_MOUSEENTER:
        if (!HasState(csDesigning)) {
            mouseInside_ = true;
            TGraphicControl::Dispatch(m);
            if (HotTrackLook())
                Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        if (!inDropDown_)
            mouseInside_ = false;
        TGraphicControl::Dispatch(m);
        if (HotTrackLook())
            Invalidate();
        return;
    default: TGraphicControl::Dispatch(m);
    }
}

TCustomImageList* TRzToolButton::ImageList() const
{
    if (images_)
        return images_;
    if (TRzToolbar* bar = Toolbar())
        return bar->Images();
    return nullptr;
}

TSize TRzToolButton::GetImageSize() const
{
    TCustomImageList* list = ImageList();
    if (list && imageIndex_ != -1)
        return {list->Width(), list->Height()};
    return {0, 0};
}

void TRzToolButton::SetState(TState state)
{
    if (state_ == state)
        return;
    state_ = state;
    Invalidate();
}

void TRzToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    const bool left = button == mbLeft;
    if (toolStyle_ == tsButton) {
        if (left && Enabled()) {
            if (!down_ || state_ == stExclusive)
                SetState(stDown);
            pressed_ = true;
        }
        return;
    }
    const bool onArrow = x >= Width() - DropDownWidth;
    const bool wholeButton = !HasClickHandler();
    if (dropDownMenu_ && shift == TShiftState{ssLeft} && (onArrow || wholeButton)) {
        const uint32_t now = TickSource()();
        if (lastCloseTime_ != 0 && now < lastCloseTime_ + kReopenGuardMs) {
            clickAllowed_ = true;
            lastCloseTime_ = 0;
            SetMouseCapture(false);
        } else {
            SetState(stDropped);
            Repaint();
            DropDown();
            clickAllowed_ = false;
            lastCloseTime_ = TickSource()();
        }
        MouseUp(button, shift, x, y);
        return;
    }
    if (!clickAllowed_) {
        clickAllowed_ = true;
        return;
    }
    if (left && Enabled()) {
        if (!down_)
            SetState(stDown);
        pressed_ = true;
    }
}

void TRzToolButton::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (pressed_) {
        const TState pressedState = down_ ? stExclusive : stDown;
        const TState released = down_ ? stExclusive : stUp;
        SetState(InClient(x, y) ? pressedState : released);
    } else if (!mouseInside_) {
        UpdateTracking();
    }
}

void TRzToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    if (pressed_) {
        pressed_ = false;
        const bool inside = InClient(x, y);
        bool click = inside;
        if (groupIndex_ == 0) {
            state_ = stUp;
            mouseInside_ = false;
            if (inside)
                Invalidate();
        } else if (inside) {
            const bool was = down_;
            SetDown(!down_);
            if (down_ == was)
                click = false;
            if (down_) {
                state_ = stExclusive;
                Invalidate();
            }
        } else {
            state_ = down_ ? stExclusive : stUp;
            Invalidate();
        }
        if (click)
            Click();
        UpdateTracking();
    }
    if (toolStyle_ == tsDropDown) {
        if (!InClient(x, y))
            clickAllowed_ = true;
        SetState(stUp);
        Invalidate();
        UpdateTracking();
    }
}

TRzToolButtonActionLink::TRzToolButtonActionLink(TRzToolButton* client) : TControlActionLink(client), button_(client) {}

bool TRzToolButtonActionLink::IsCheckedLinked() const
{
    return TControlActionLink::IsCheckedLinked() && button_->Down() == CustomAction()->Checked();
}

bool TRzToolButtonActionLink::IsImageIndexLinked() const
{
    return TControlActionLink::IsImageIndexLinked() && button_->ImageIndex() == CustomAction()->ImageIndex();
}

void TRzToolButtonActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        button_->SetDown(value);
}

void TRzToolButtonActionLink::SetImageIndex(int value)
{
    if (IsImageIndexLinked())
        button_->SetImageIndex(value);
}

std::unique_ptr<TControlActionLink> TRzToolButton::CreateActionLink()
{
    return std::make_unique<TRzToolButtonActionLink>(this);
}

void TRzToolButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TGraphicControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    if (!checkDefaults || !down_)
        SetDown(action->Checked());
    if (!checkDefaults || imageIndex_ == -1)
        SetImageIndex(action->ImageIndex());
}

void TRzToolButton::Click()
{
    if (toolStyle_ == tsDropDown && !clickAllowed_)
        return;
    TGraphicControl::Click();
}

void TRzToolButton::UpdateTracking()
{
    if (!HotTrackLook() || !Enabled() || !Parent())
        return;
    const TPoint p = Parent()->ScreenToClient(Screen->CursorPos());
    const bool under = Parent()->ControlAtPos(p, false) == this;
    if (under != mouseInside_)
        Perform(under ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TRzToolButton::DropDown()
{
    if (!dropDownMenu_)
        return;
    inDropDown_ = true;
    try {
        if (OnDropDown)
            OnDropDown(dropDownMenu_);
        TPoint at = ClientToScreen({0, Height()});
        int menuWidth = 0;
        TFont menuFont;
        auto metrics = FontMetricsFor(menuFont);
        for (int i = 0; i < dropDownMenu_->Items()->Count(); ++i)
            menuWidth = std::max(menuWidth, metrics->TextWidth(dropDownMenu_->Items()->Items(i)->Caption()));
        menuWidth += 56;
        TRect work;
        GetControlMonitorWorkArea(this, work);
        if (at.X + menuWidth > work.Right)
            at.X -= menuWidth - Width();
        dropDownMenu_->SetPopupComponent(this);
        dropDownMenu_->Popup(at.X, at.Y);
    } catch (...) {
        inDropDown_ = false;
        throw;
    }
    inDropDown_ = false;
    if (groupIndex_ != 0 && !down_)
        Click();
}

bool TRzToolButton::Active() const
{
    return state_ == stDown || state_ == stExclusive || state_ == stDropped ||
           (mouseInside_ && state_ != stDisabled) || HasState(csDesigning);
}

void TRzToolButton::Paint()
{
    if (!Enabled()) {
        state_ = stDisabled;
        pressed_ = false;
    } else if (state_ == stDisabled) {
        state_ = down_ && groupIndex_ != 0 ? stExclusive : stUp;
    }
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (!transparent_) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    DrawBackground(r);
    if (visualStyle_ != vsGradient && state_ == stExclusive && !(flat_ && mouseInside_)) {
        // The held-down look: a checkered fill of the face and a lighter shade.
        const TColor a = transparent_ ? clBtnFace : Color();
        const TColor b = transparent_ ? clBtnHighlight : LighterColor(Color(), 20);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                c.SetPixel(x, y, ((x + y) & 1) ? b : a);
    }
    if (toolStyle_ == tsDropDown)
        DrawDropDownArrow();
    TRect imageRect, textRect;
    CalcLayout(imageRect, textRect);
    DrawImage(imageRect);
    DrawCaption(textRect);
}

void TRzToolButton::DrawBackground(TRect& r)
{
    TCanvas& c = *Canvas();
    if (!HotTrackLook()) {
        r = DrawFrame(c, r, state_ == stDown || state_ == stExclusive ? fsLowered : fsButtonUp);
        return;
    }
    if (!Active())
        return;
    const bool held = state_ == stDown || state_ == stExclusive;
    if (visualStyle_ != vsGradient) {
        r = DrawFrame(c, r, held ? fsStatus : fsPopup);
        return;
    }
    TColor frame, start, stop;
    if (gradientColorStyle_ == gcsCustom) {
        frame = selectionFrameColor_;
        start = selectionColorStart_;
        stop = selectionColorStop_;
    } else {
        GetXPSelectionColors(gradientColorStyle_, frame, start, stop);
    }
    r = DrawBox(c, r, frame);
    TColor from = start, to = stop;
    if (state_ == stDown || state_ == stDropped) {
        from = stop;
        to = start;
    } else if (state_ == stExclusive) {
        if (mouseInside_) {
            from = down_ ? stop : start;
            to = down_ ? start : stop;
        } else {
            from = DarkerColor(stop, 40);
            to = start;
        }
    }
    if (HighColorDisplay) {
        PaintGradient(c, r, gdHorizontalEnd, from, to, 1);
    } else {
        c.Brush()->SetColor(from);
        c.FillRect(r);
    }
}

void TRzToolButton::DrawDropDownArrow()
{
    TCanvas& c = *Canvas();
    const int x0 = Width() - DropDownWidth;
    const bool split = HasClickHandler();
    if (state_ == stDropped) {
        TRect r = ClientRect();
        if (split)
            r.Left = Width() - (visualStyle_ == vsGradient ? DropDownWidth + 1 : DropDownWidth);
        if (visualStyle_ == vsGradient) {
            TColor frame, start, stop;
            GetXPSelectionColors(gradientColorStyle_, frame, start, stop);
            if (gradientColorStyle_ == gcsCustom) {
                frame = selectionFrameColor_;
                start = selectionColorStart_;
                stop = selectionColorStop_;
            }
            r = DrawBox(c, r, frame);
            PaintGradient(c, r, gdHorizontalEnd, stop, start, 1);
        } else {
            DrawFrame(c, r, fsStatus);
        }
    } else if (split && ((HotTrackLook() && mouseInside_ && Enabled()) || (!HotTrackLook() && Enabled()))) {
        if (visualStyle_ == vsGradient) {
            TColor frame, start, stop;
            GetXPSelectionColors(gradientColorStyle_, frame, start, stop);
            c.Pen()->SetColor(frame);
            c.MoveTo(x0 - 1, 0);
            c.LineTo(x0 - 1, Height());
        } else {
            const int x = x0 + (state_ == stDown ? 1 : 0);
            if (state_ != stDown) {
                c.Pen()->SetColor(clBtnHighlight);
                c.MoveTo(x, 0);
                c.LineTo(x, Height());
            }
            c.Pen()->SetColor(clBtnShadow);
            c.MoveTo(x - 1, 0);
            c.LineTo(x - 1, Height());
        }
    }
    const TColor color = Enabled() ? clWindowText : clBtnShadow;
    const int shift = visualStyle_ != vsGradient && (state_ == stDown || state_ == stDropped) ? 1 : 0;
    const int ax = Width() - 8 + shift;
    const int ay = Height() / 2 + 2 + shift;
    c.Pen()->SetColor(color);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(color);
    const TPoint triangle[] = {{ax, ay}, {ax - 2, ay - 2}, {ax + 2, ay - 2}};
    c.Polygon(triangle);
}

void TRzToolButton::CalcLayout(TRect& imageRect, TRect& textRect)
{
    TRect r = ClientRect();
    if (toolStyle_ == tsDropDown)
        r.Right -= DropDownWidth;
    r = InflateRect(r, -2, -2);
    const TSize image = GetImageSize();
    const int iw = image.cx, ih = image.cy;
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    int contentLeft;
    if (!showCaption_ || Caption().empty()) {
        imageRect = CenterRect(r, iw, ih);
        textRect = {};
        contentLeft = imageRect.Left;
    } else {
        TRect room = r;
        switch (layout_) {
        case blGlyphLeft: room.Left += iw; break;
        case blGlyphRight: room.Right -= iw; break;
        case blGlyphTop: room.Top += ih; break;
        case blGlyphBottom: room.Bottom -= ih; break;
        }
        auto metrics = FontMetricsFor(*Font());
        const TDrawTextLayout measured =
            LayoutDrawText(*metrics, Caption(), room, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
        const int tw = measured.Bounds.Width(), th = measured.Bounds.Height();
        int ix = 0, iy = 0, tx = 0, ty = 0;
        switch (layout_) {
        case blGlyphLeft:
            ix = L + (R - L - (iw + 4 + tw)) / 2;
            iy = T + (B - T - ih) / 2;
            tx = ix + iw + 4;
            ty = T + (B - T - th) / 2;
            break;
        case blGlyphRight:
            ix = R - iw - (R - L - (iw + 4 + tw)) / 2;
            iy = T + (B - T - ih) / 2;
            tx = ix - tw - 4;
            ty = T + (B - T - th) / 2;
            break;
        case blGlyphTop:
            ix = L + (R - L - iw) / 2;
            iy = T + (B - T - (ih + 4 + th)) / 2;
            tx = L + (R - L - tw) / 2;
            ty = iy + ih + 4;
            break;
        case blGlyphBottom:
            ix = L + (R - L - iw) / 2;
            iy = B - ih - (B - T - (ih + 4 + th)) / 2;
            tx = L + (R - L - tw) / 2;
            ty = iy - th - 4;
            break;
        }
        imageRect = Bounds(ix, iy, iw, ih);
        textRect = Bounds(tx, ty, tw, th);
        contentLeft = layout_ == blGlyphLeft ? (iw != 0 ? ix : tx) : std::min(ix, tx);
    }
    const int e = contentLeft - 4;
    if (alignment_ == taLeftJustify) {
        imageRect = OffsetRect(imageRect, -e, 0);
        textRect = OffsetRect(textRect, -e, 0);
    } else if (alignment_ == taRightJustify) {
        imageRect = OffsetRect(imageRect, e, 0);
        textRect = OffsetRect(textRect, e, 0);
    }
    const bool pressedLook = state_ == stDown || state_ == stExclusive ||
                             (state_ == stDropped && toolStyle_ == tsDropDown && !HasClickHandler());
    if (pressedLook && visualStyle_ != vsGradient) {
        imageRect = OffsetRect(imageRect, 1, 1);
        textRect = OffsetRect(textRect, 1, 1);
    }
}

void TRzToolButton::DrawImage(const TRect& r)
{
    TCustomImageList* list = ImageList();
    if (!list || imageIndex_ == -1)
        return;
    TCanvas* c = Canvas();
    const bool pressedLook = state_ == stDown || state_ == stExclusive;
    if (pressedLook && downIndex_ != -1) {
        list->Draw(c, r.Left, r.Top, downIndex_, true);
    } else if (disabledIndex_ == -1) {
        if (hotIndex_ != -1 && mouseInside_ && Enabled())
            list->Draw(c, r.Left, r.Top, hotIndex_, true);
        else
            list->Draw(c, r.Left, r.Top, imageIndex_, Enabled());
    } else {
        const int index = !Enabled() ? disabledIndex_ : (hotIndex_ != -1 && mouseInside_ ? hotIndex_ : imageIndex_);
        list->Draw(c, r.Left, r.Top, index, true);
    }
}

void TRzToolButton::DrawCaption(TRect r)
{
    if (!showCaption_)
        return;
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(bsClear);
    c.SetFont(*Font());
    if (state_ == stDown && visualStyle_ != vsGradient)
        c.Font()->SetColor(clHighlightText);
    if (!Enabled())
        c.Font()->SetColor(clBtnShadow);
    c.DrawText(Caption(), r, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
    c.Brush()->SetStyle(bsSolid);
}
