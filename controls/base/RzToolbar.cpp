#include "controls/base/RzToolbar.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/base/RzToolButton.h"
#include "platform/classes/ChangeValue.h"
#include "platform/controls/Forms.h"

#include "platform/text/AnsiStrings.h"

#include <algorithm>

namespace {

// The chevron's width at the toolbar's right edge.
constexpr int kChevronWidth = 14;

}  // namespace

// Control list

int TRzToolbarControlList::IndexOf(const TControl* control) const
{
    for (int i = 0; i < Count(); ++i)
        if (entries_[static_cast<size_t>(i)].Control == control)
            return i;
    return -1;
}

int TRzToolbarControlList::IndexOfName(const AnsiString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(entries_[static_cast<size_t>(i)].Name, name))
            return i;
    return -1;
}

void TRzToolbarControlList::Add(TControl* control)
{
    if (IndexOf(control) < 0)
        entries_.push_back({control, control->Name()});
}

void TRzToolbarControlList::AddName(const AnsiString& name)
{
    if (IndexOfName(name) < 0)
        entries_.push_back({nullptr, name});
}

// Toolbar

TRzToolbar::TRzToolbar(TComponent* owner) : TRzCustomPanel(owner)
{
    imagesLink_ = std::make_unique<TChangeLink>();
    imagesLink_->OnChange = [this](TObject*) { Invalidate(); };
    StoreBorders(fsNone, fsGroove, sdTopSide);
    SetBorderWidth(0);
    TControl::SetAlign(alTop);
    SetBounds(Left(), Top(), 32, 32);
    ShowDockClientCaptions = false;
    FullRepaint = false;
}

TRzToolbar::~TRzToolbar()
{
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
}

void TRzToolbar::CheckAutoResize(bool& value) const
{
    // Those hosts size the toolbar themselves.
    if (value && Parent() && (Parent()->ClassName() == "TPageScroller" || Parent()->ClassName() == "TToolbar"))
        value = false;
}

void TRzToolbar::SetAutoResize(bool value)
{
    CheckAutoResize(value);
    if (autoResize_ == value)
        return;
    autoResize_ = value;
    PositionControls();
}

void TRzToolbar::SetParent(TWinControl* parent)
{
    TRzCustomPanel::SetParent(parent);
    bool value = autoResize_;
    CheckAutoResize(value);
    autoResize_ = value;
}

void TRzToolbar::SetBackground(const TBitmap& value)
{
    background_.Assign(value);
    Invalidate();
}

void TRzToolbar::SetImages(TCustomImageList* value)
{
    if (ReplaceImageList(images_, value, this, imagesLink_.get()))
        Invalidate();
}

VESK_CHANGE_SETTER(TRzToolbar, Margin, int, margin_, PositionControls())
VESK_CHANGE_SETTER(TRzToolbar, TopMargin, int, topMargin_, PositionControls())
VESK_CHANGE_SETTER(TRzToolbar, RowHeight, int, rowHeight_, PositionControls())
VESK_CHANGE_SETTER(TRzToolbar, WrapControls, bool, wrapControls_, PositionControls())

void TRzToolbar::SetOrientation(TOrientation value)
{
    if (orientation_ == value)
        return;
    orientation_ = value;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* spacer = dynamic_cast<TRzSpacer*>(Controls(i)))
            spacer->SetOrientation(value);
    PositionControls();
}

void TRzToolbar::SetShowDivider(bool value)
{
    if (showDivider_ == value)
        return;
    showDivider_ = value;
    StoreBorders(BorderInner(), value ? fsGroove : fsNone, BorderSides());
}

void TRzToolbar::Sync(unsigned msg)
{
    NotifyControls(msg);
}

void TRzToolbar::SetShowButtonCaptions(bool value)
{
    if (showButtonCaptions_ == value)
        return;
    showButtonCaptions_ = value;
    Sync(CM_SYNCSHOWCAPTION);
    if (!settingTextOptions_)
        textOptions_ = ttoCustom;
}

void TRzToolbar::SetButtonLayout(TButtonLayout value)
{
    if (buttonLayout_ == value)
        return;
    buttonLayout_ = value;
    Sync(CM_SYNCBUTTONLAYOUT);
    if (!settingTextOptions_)
        textOptions_ = ttoCustom;
}

void TRzToolbar::SetButtonWidth(int value)
{
    if (buttonWidth_ == value)
        return;
    buttonWidth_ = value;
    Sync(CM_SYNCBUTTONSIZE);
    if (!settingTextOptions_)
        textOptions_ = ttoCustom;
}

void TRzToolbar::SetButtonHeight(int value)
{
    if (buttonHeight_ == value)
        return;
    buttonHeight_ = value;
    Sync(CM_SYNCBUTTONSIZE);
    if (!settingTextOptions_)
        textOptions_ = ttoCustom;
}

void TRzToolbar::SetVisualStyle(TRzVisualStyle value)
{
    TRzCustomPanel::SetVisualStyle(value);
    Sync(CM_SYNCVISUALSTYLE);
}

void TRzToolbar::SetGradientColorStyle(TRzGradientColorStyle value)
{
    TRzCustomPanel::SetGradientColorStyle(value);
    Sync(CM_SYNCVISUALSTYLE);
}

void TRzToolbar::SetBorderInner(TFrameStyleEx value)
{
    TRzCustomPanel::SetBorderInner(value);
    autoStyle_ = false;
}

void TRzToolbar::SetBorderOuter(TFrameStyleEx value)
{
    TRzCustomPanel::SetBorderOuter(value);
    autoStyle_ = false;
}

void TRzToolbar::SetBorderSides(TSides value)
{
    TRzCustomPanel::SetBorderSides(value);
    autoStyle_ = false;
}

void TRzToolbar::SetTextOptions(TRzToolbarTextOptions value)
{
    if (textOptions_ == value)
        return;
    settingTextOptions_ = true;
    textOptions_ = value;
    struct Preset {
        int width, height;
        bool captions;
        TButtonLayout layout;
    };
    static constexpr Preset kPresets[] = {
        {25, 25, false, blGlyphLeft},  // ttoNoTextLabels
        {60, 40, true, blGlyphTop},    // ttoShowTextLabels
        {60, 25, true, blGlyphLeft},   // ttoSelectiveTextOnRight
    };
    if (value != ttoCustom) {
        const Preset& p = kPresets[value];
        SetButtonLayout(p.layout);
        SetButtonMetrics(p.width, p.height, p.captions);
        SetRowHeight(orientation_ == orHorizontal ? p.height : p.width);
    }
    settingTextOptions_ = false;
}

void TRzToolbar::SetButtonMetrics(int width, int height, bool showCaptions)
{
    SetShowButtonCaptions(showCaptions);
    SetButtonWidth(width);
    SetButtonHeight(height);
    SetRowHeight(orientation_ == orVertical ? width : height);
}

void TRzToolbar::UpdateDividerBorders(TAlign align)
{
    TSides sides = sdTopSide;
    if (align == alBottom)
        sides = sdBottomSide;
    else if (align == alLeft)
        sides = sdLeftSide;
    else if (align == alRight)
        sides = sdRightSide;
    StoreBorders(fsNone, showDivider_ ? fsGroove : fsNone, sides);
}

void TRzToolbar::SetAlign(TAlign value)
{
    if (autoStyle_)
        UpdateDividerBorders(value);
    TControl::SetAlign(value);
    if (autoResize_) {
        if (value == alLeft || value == alRight)
            SetWidth(32);
        else
            SetHeight(32);
    }
}

void TRzToolbar::ReadToolbarControls(const std::vector<AnsiString>& names)
{
    readNames_ = std::make_unique<std::vector<AnsiString>>();
    for (const AnsiString& name : names)
        if (std::none_of(readNames_->begin(), readNames_->end(), [&](const AnsiString& n) { return SameText(n, name); }))
            readNames_->push_back(name);
}

void TRzToolbar::ResolveNames(TComponent* owner)
{
    if (!readNames_) {
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i) != chevron_)
                controls_.Add(Controls(i));
        return;
    }
    bool dirty = false;
    for (const AnsiString& name : *readNames_) {
        auto* control = dynamic_cast<TControl*>(owner->FindComponent(name));
        if (!control)
            continue;
        if (control->Parent() == this)
            controls_.Add(control);
        else
            dirty = true;  // the name's entry is dropped: it belongs to another parent now
    }
    if (dirty)
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i) != chevron_)
                controls_.Add(Controls(i));
    readNames_.reset();
}

void TRzToolbar::Loaded()
{
    TRzCustomPanel::Loaded();
    if (Owner())
        ResolveNames(Owner());
    PositionControls();
    if (autoStyle_)
        UpdateDividerBorders(Align());
}

void TRzToolbar::AlignControls(TControl* control, TRect&)
{
    if (!HasState(csLoading)) {
        if (control && control->Parent() == this && control != chevron_)
            controls_.Add(control);
        PositionControls();
    }
    PlaceChevron();
}

void TRzToolbar::Notification(TComponent* component, TOperation operation)
{
    TRzCustomPanel::Notification(component, operation);
    if (operation != opRemove || HasState(csDestroying))
        return;
    if (component == images_)
        images_ = nullptr;
    if (component == chevron_)
        chevron_ = nullptr;
    const int index = controls_.IndexOf(dynamic_cast<TControl*>(component));
    if (index >= 0) {
        controls_.Delete(index);
        PositionControls();
    }
}

void TRzToolbar::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_CONTROLCHANGE:
        // A control placed at run time joins the list at its end by the next layout.
        TRzCustomPanel::Dispatch(m);
        if (m.LParam && !HasState(csLoading) && !HasState(csDestroying)) {
            auto* control = reinterpret_cast<TControl*>(m.WParam);
            if (control != chevron_)
                controls_.Add(control);
            PositionControls();
        } else if (!m.LParam && !HasState(csDestroying)) {
            const int index = controls_.IndexOf(reinterpret_cast<TControl*>(m.WParam));
            if (index >= 0) {
                controls_.Delete(index);
                PositionControls();
            }
        }
        return;
    case CM_VISIBLECHANGED:
        TRzCustomPanel::Dispatch(m);
        if (OnVisibleChanged)
            OnVisibleChanged(this);
        return;
    default: TRzCustomPanel::Dispatch(m);
    }
}

void TRzToolbar::PositionControl(int index, int row, int& pos)
{
    TControl* c = controls_.Items(index).Control;
    if (!c || c->HasState(csDestroying))
        return;
    if (orientation_ == orHorizontal) {
        const int top = (row - 1) * currentRowSize_ + topMargin_ + rowHeight_ / 2 - c->Height() / 2;
        const int left = c->UseRightToLeftAlignment() ? Width() - c->Width() - pos : pos;
        c->SetBounds(left, top, c->Width(), c->Height());
        pos += c->Width();
    } else {
        const int left = (row - 1) * currentRowSize_ + margin_ + rowHeight_ / 2 - c->Width() / 2;
        c->SetBounds(left, pos, c->Width(), c->Height());
        pos += c->Height();
    }
}

void TRzToolbar::PositionControls()
{
    if (positioning_ || HasState(csLoading))
        return;
    positioning_ = true;
    const bool horizontal = orientation_ == orHorizontal;
    if (horizontal && !wrapControls_ && controls_.Count() > 0) {
        const TControl* last = controls_.Items(controls_.Count() - 1).Control;
        ShowChevron(last && Width() - margin_ < last->Left() + last->Width());
    }
    int pos = margin_, maxPos = 0, row = 1;
    currentRowSize_ = GetRowSize(1);
    for (int i = 0; i < controls_.Count(); ++i) {
        TControl* c = controls_.Items(i).Control;
        if (!c || !c->Visible())
            continue;
        if (wrapControls_ && i > 0) {
            const bool fits = horizontal ? Width() - margin_ >= pos + c->Width()
                                         : Height() - margin_ >= pos + c->Height();
            if (!fits) {
                pos = margin_;
                ++row;
                currentRowSize_ = GetRowSize(row);
            }
        }
        PositionControl(i, row, pos);
        maxPos = std::max(maxPos, pos);
    }
    if (autoResize_) {
        const TAlign align = Align();
        const bool side = align == alLeft || align == alRight;
        const bool across = align == alNone || align == alTop || align == alBottom;
        if (horizontal) {
            if (side && maxPos != 0)
                ResizeTo(margin_ + maxPos, Height());
            else if (across)
                ResizeTo(Width(), rowHeight_ * row + 2 * topMargin_);
        } else {
            // Two pixels and one TopMargin across the columns, unlike the horizontal case.
            if (side)
                ResizeTo(rowHeight_ * row + 2 + topMargin_, Height());
            else if (across && maxPos != 0)
                ResizeTo(Width(), margin_ + maxPos);
        }
    }
    positioning_ = false;
}

void TRzToolbar::ResizeTo(int width, int height)
{
    if (width != Width() || height != Height()) {
        Invalidate();
        SetBounds(Left(), Top(), width, height);
    }
    // The parent is often aligning its children right now (it has just set this toolbar's
    // width) and takes no new alignment request: a posted WM_SIZE makes it align them again
    // around the new size once it is done. A parent without a window aligns when it gets one.
    TWinControl* parent = Parent();
    if (!parent || !parent->Visible() || !parent->HandleAllocated())
        return;
    unsigned kind = SIZE_RESTORED;
    if (auto* form = dynamic_cast<TCustomForm*>(parent))
        kind = form->WindowState() == wsMaximized   ? SIZE_MAXIMIZED
               : form->WindowState() == wsMinimized ? SIZE_MINIMIZED
                                                    : SIZE_RESTORED;
    PostMessage(parent, WM_SIZE, kind, MakeLParam(parent->Width(), parent->Height()));
}

TPoint TRzToolbar::GetRepaintMargins() const
{
    if (orientation_ == orHorizontal && !wrapControls_ && chevronWanted_)
        return {15, 1};
    return TRzCustomPanel::GetRepaintMargins();
}

void TRzToolbar::ShowChevron(bool value)
{
    if (chevronWanted_ == value)
        return;
    chevronWanted_ = value;
    if (!chevron_) {
        chevron_ = new TRzToolbarPopupButton(this);
        chevron_->SetControlStyle(chevron_->ControlStyle() + csNoDesignVisible);
        chevron_->SetFrameColor(AdjustColor(FlatColor(), FlatColorAdjustment()));
        chevron_->SetParent(this);
    }
    chevron_->SetVisible(value);
    PlaceChevron();
    Invalidate();
}

void TRzToolbar::PlaceChevron()
{
    if (HasState(csLoading) || HasState(csReading) || !chevron_ || !chevronWanted_ || wrapControls_ ||
        orientation_ != orHorizontal)
        return;
    chevron_->SetBounds(Width() - kChevronWidth, 0, kChevronWidth, Height());
    chevron_->SetVisible(true);
    chevron_->BringToFront();
}

void TRzToolbar::Paint()
{
    TRzCustomPanel::Paint();
    const int bw = background_.Width(), bh = background_.Height();
    if (bw > 0 && bh > 0) {
        TRect inside = ClientRect();
        AdjustBorderRect(inside, true);
        TCanvas& c = *Canvas();
        c.Save();
        c.IntersectClipRect(inside);
        const int cols = (ClientWidth() + bw - 1) / bw, rows = (ClientHeight() + bh - 1) / bh;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                c.Draw(inside.Left + x * bw, inside.Top + y * bh, background_);
        c.Restore();
    }
    if (chevronWanted_ && chevron_)
        chevron_->Invalidate();
}

// Spacer

TRzSpacer::TRzSpacer(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 8, 25); }

void TRzSpacer::SetGrooved(bool value)
{
    if (grooved_ == value)
        return;
    grooved_ = value;
    Invalidate();
}

void TRzSpacer::SetOrientation(TOrientation value)
{
    if (orientation_ == value)
        return;
    orientation_ = value;
    if (!HasState(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TRzSpacer::Paint()
{
    if (!grooved_)
        return;
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    if (Width() <= Height()) {
        const int x = r.Left + r.Width() / 2 - 1;
        c.Pen()->SetColor(clBtnShadow);
        c.MoveTo(x, r.Top + 1);
        c.LineTo(x, r.Bottom);
        c.Pen()->SetColor(clBtnHighlight);
        c.MoveTo(x + 1, r.Top + 1);
        c.LineTo(x + 1, r.Bottom);
    } else {
        const int y = r.Top + r.Height() / 2 - 1;
        c.Pen()->SetColor(clBtnShadow);
        c.MoveTo(r.Left + 1, y);
        c.LineTo(r.Right, y);
        c.Pen()->SetColor(clBtnHighlight);
        c.MoveTo(r.Left + 1, y + 1);
        c.LineTo(r.Right, y + 1);
    }
}
