#include "controls/base/RzToolbarChevron.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/base/RzPopups.h"

#include "platform/controls/Forms.h"

#include <memory>

// ---- TRzToolbarPopupButton ----

TRzToolbarPopupButton::TRzToolbarPopupButton(TRzToolbar* toolbar) : TCustomControl(toolbar), toolbar_(toolbar) {}

void TRzToolbarPopupButton::SetFrameColor(TColor value)
{
    if (frameColor_ == value)
        return;
    frameColor_ = value;
    Invalidate();
}

std::vector<TRzToolButton*> TRzToolbarPopupButton::HiddenButtons() const
{
    std::vector<TRzToolButton*> hidden;
    const TRzToolbarControlList& list = toolbar_->ToolbarControls();
    for (int i = 0; i < list.Count(); ++i)
        if (auto* b = dynamic_cast<TRzToolButton*>(list.Items(i).Control);
            b && b->Visible() && b->Left() + b->Width() > toolbar_->Width() - toolbar_->Margin())
            hidden.push_back(b);
    return hidden;
}

void TRzToolbarPopupButton::Paint()
{
    const TRect r = ClientRect();
    DrawBackground(r, pressedLook_);
    DrawArrows(r);
}

void TRzToolbarPopupButton::DrawBackground(const TRect& rect, bool down)
{
    TCanvas& c = *Canvas();
    const TRect inside = DrawBox(c, rect, frameColor_);
    if (toolbar_->VisualStyle() == vsGradient && HighColorDisplay) {
        TColor start, stop;
        toolbar_->GetGradientColors(start, stop);
        PaintGradient(c, inside, toolbar_->GradientDirection(), down ? stop : start, down ? start : stop, 1);
        return;
    }
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(down ? DarkerColor(toolbar_->Color(), 20) : toolbar_->Color());
    c.FillRect(inside);
}

void TRzToolbarPopupButton::DrawArrows(const TRect& rect)
{
    TCanvas& c = *Canvas();
    const int cx = (rect.Left + rect.Right) / 2;
    const int y = rect.Bottom - 4 + (pressedLook_ ? 1 : 0);
    c.Pen()->SetColor(clBlack);
    c.MoveTo(cx - 3, y - 5);
    c.LineTo(cx + 4, y - 5);
    // A triangle 7 pixels wide at y - 3, one pixel narrower on each side per row down to its tip.
    for (int row = 0; row <= 3; ++row) {
        c.MoveTo(cx - 3 + row, y - 3 + row);
        c.LineTo(cx + 4 - row, y - 3 + row);
    }
}

void TRzToolbarPopupButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    mouseDown_ = pressedLook_ = true;
    Repaint();
}

void TRzToolbarPopupButton::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!mouseDown_)
        return;
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside != pressedLook_) {
        pressedLook_ = inside;
        Repaint();
    }
}

void TRzToolbarPopupButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    mouseDown_ = false;
    if (!pressedLook_)
        return;
    pressedLook_ = false;
    DropDown();
    Repaint();
}

void TRzToolbarPopupButton::DropDown()
{
    TCustomForm* form = ParentForm();
    if (!form)
        return;
    auto panel = std::make_unique<TRzPopupPanel>(this);
    // Copies ButtonWidth wide in a wrapping toolbar ButtonWidth x 3 + 8 wide: three to a row.
    auto* bar = new TRzToolbar(panel.get());
    bar->SetParent(panel.get());
    bar->SetBorderOuter(fsFlat);
    bar->SetBorderSides(sdAllSides);
    bar->SetAlign(alNone);
    bar->SetWidth(toolbar_->ButtonWidth() * 3 + 8);
    bar->SetBackground(*toolbar_->Background());
    bar->SetButtonHeight(toolbar_->ButtonHeight());
    bar->SetButtonLayout(toolbar_->ButtonLayout());
    bar->SetButtonWidth(toolbar_->ButtonWidth());
    bar->SetColor(toolbar_->VisualStyle() == vsGradient ? clWindow : toolbar_->Color());
    bar->SetGradientColorStart(toolbar_->GradientColorStart());
    bar->SetGradientColorStop(toolbar_->GradientColorStop());
    bar->SetGradientColorStyle(toolbar_->GradientColorStyle());
    bar->SetGradientDirection(toolbar_->GradientDirection());
    bar->SetImages(toolbar_->Images());
    bar->SetRowHeight(toolbar_->RowHeight());
    bar->SetShowButtonCaptions(toolbar_->ShowButtonCaptions());
    bar->SetShowHint(toolbar_->ShowHint());
    bar->SetTextOptions(toolbar_->TextOptions());
    bar->SetVisualStyle(toolbar_->VisualStyle());
    for (TRzToolButton* source : HiddenButtons()) {
        auto* copy = new TRzPopupToolButton(bar, this);
        copy->Assign(source);
        copy->OnClick = source->OnClick;
        copy->SetParent(bar);
        bar->ToolbarControls().Add(copy);
    }
    bar->PositionControls();
    TRect client = panel->ClientRect();
    panel->AdjustClientRect(client);
    bar->SetBounds(client.Left, client.Top, bar->Width(), bar->Height());
    panel->SetParent(form);
    panel->Font()->SetName(Font()->Name());
    panel->Font()->SetColor(Font()->Color());
    bar->HandleNeeded();
    bar->SetVisible(true);
    TRzPopupPanel* run = panel.get();
    bar->OnClick = [run](TObject*) { run->Close(); };
    chosen_ = nullptr;
    popupPanel_ = run;
    panel->Popup(this);
    popupPanel_ = nullptr;
    // The drop-down is gone before the chosen button's click runs, whatever that click does.
    panel.reset();
    if (chosen_)
        chosen_->Click();
}

void TRzToolbarPopupButton::Dispatch(TMessage& m)
{
    if (m.Msg == WM_ERASEBKGND) {
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

// ---- TRzPopupToolButton ----

TRzPopupToolButton::TRzPopupToolButton(TRzToolbar* popupToolbar, TRzToolbarPopupButton* chevron)
    : TRzToolButton(popupToolbar), popupToolbar_(popupToolbar), chevron_(chevron)
{
}

void TRzPopupToolButton::Assign(const TPersistent* source)
{
    const auto* b = dynamic_cast<const TRzToolButton*>(source);
    if (!b) {
        TRzToolButton::Assign(source);
        return;
    }
    source_ = const_cast<TRzToolButton*>(b);
    SetAlignment(b->Alignment());
    SetAllowAllUp(b->AllowAllUp());
    SetCaption(b->Caption());
    SetColor(b->Color());
    SetDisabledIndex(b->DisabledIndex());
    // The group before Down: a button outside a group cannot be down.
    SetGroupIndex(b->GroupIndex());
    SetDown(b->Down());
    SetDownIndex(b->DownIndex());
    SetDropDownMenu(b->DropDownMenu());
    SetEnabled(b->Enabled());
    SetFlat(b->Flat());
    SetFont(*b->Font());
    SetGradientColorStyle(b->GradientColorStyle());
    SetHeight(b->Height());
    SetHint(b->Hint());
    SetHotIndex(b->HotIndex());
    SetImageIndex(b->ImageIndex());
    SetImages(b->Images());
    SetLayout(b->Layout());
    SetParentFont(b->ParentFont());
    SetParentShowHint(b->ParentShowHint());
    SetSelectionColorStart(b->SelectionColorStart());
    SetSelectionColorStop(b->SelectionColorStop());
    SetSelectionFrameColor(b->SelectionFrameColor());
    SetShowCaption(b->ShowCaption());
    SetShowHint(b->ShowHint());
    Tag = b->Tag;
    SetToolStyle(b->ToolStyle());
    SetTransparent(b->Transparent());
    SetUseToolbarButtonLayout(b->UseToolbarButtonLayout());
    SetUseToolbarButtonSize(b->UseToolbarButtonSize());
    SetUseToolbarShowCaption(b->UseToolbarShowCaption());
    SetUseToolbarVisualStyle(b->UseToolbarVisualStyle());
    SetVisible(b->Visible());
    SetVisualStyle(b->VisualStyle());
    SetWidth(b->Width());
}

void TRzPopupToolButton::Click()
{
    chevron_->SetChosenButton(source_);
    if (popupToolbar_->OnClick)
        popupToolbar_->OnClick(popupToolbar_);
}
