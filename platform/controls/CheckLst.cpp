#include "platform/controls/CheckLst.h"

#include "platform/controls/ExtCtrls.h"

#include <algorithm>

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomControl(owner), items_([this] { ItemsChanged(); })
{
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

void TCheckListBox::ItemsChanged()
{
    std::vector<AnsiString> texts;
    texts.reserve(static_cast<size_t>(items_.Count()));
    for (int i = 0; i < items_.Count(); ++i)
        texts.push_back(items_.At(i));
    const size_t oldCount = texts_.size(), newCount = texts.size();
    size_t head = 0;
    while (head < oldCount && head < newCount && texts_[head] == texts[head])
        ++head;
    size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head && texts_[oldCount - 1 - tail] == texts[newCount - 1 - tail])
        ++tail;
    std::vector<TCheckBoxState> states(newCount, cbUnchecked);
    std::vector<bool> enabled(newCount, true);
    for (size_t i = 0; i < head; ++i) {
        states[i] = states_[i];
        enabled[i] = enabled_[i];
    }
    for (size_t i = 0; i < tail; ++i) {
        states[newCount - 1 - i] = states_[oldCount - 1 - i];
        enabled[newCount - 1 - i] = enabled_[oldCount - 1 - i];
    }
    texts_ = std::move(texts);
    states_ = std::move(states);
    enabled_ = std::move(enabled);
    if (itemIndex_ >= Count())
        itemIndex_ = -1;
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, Count() - 1));
    Invalidate();
}

TCheckBoxState TCheckListBox::State(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    return states_[static_cast<size_t>(index)];
}

void TCheckListBox::SetState(int index, TCheckBoxState value)
{
    State(index);
    if (states_[static_cast<size_t>(index)] == value)
        return;
    states_[static_cast<size_t>(index)] = value;
    InvalidateRect(ItemRect(index));
}

bool TCheckListBox::ItemEnabled(int index) const
{
    State(index);
    return enabled_[static_cast<size_t>(index)];
}

void TCheckListBox::SetItemEnabled(int index, bool value)
{
    State(index);
    enabled_[static_cast<size_t>(index)] = value;
    InvalidateRect(ItemRect(index));
}

void TCheckListBox::SetFlat(bool value)
{
    flat_ = value;
    Invalidate();
}

void TCheckListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    // The selected item is brought into view.
    if (index >= 0 && index < topIndex_)
        topIndex_ = index;
    else if (index >= 0 && index >= topIndex_ + VisibleRows())
        topIndex_ = std::max(0, index - VisibleRows() + 1);
    Invalidate();
}

void TCheckListBox::SetItemHeight(int value)
{
    if (value <= 0)
        return;
    itemHeight_ = value;
    Invalidate();
}

void TCheckListBox::SetStyle(TListBoxStyle value)
{
    style_ = value;
    Invalidate();
}

void TCheckListBox::SetTopIndex(int index)
{
    index = std::clamp(index, 0, std::max(0, Count() - 1));
    if (index == topIndex_)
        return;
    topIndex_ = index;
    Invalidate();
}

int TCheckListBox::VisibleRows() const { return std::max(1, (Height() - 2 * FrameWidth()) / itemHeight_); }

int TCheckListBox::ItemAtPos(TPoint p, bool existing) const
{
    const int y = p.Y - FrameWidth();
    if (y < 0 || p.X < 0 || p.X >= Width())
        return existing ? -1 : 0;
    const int index = topIndex_ + y / itemHeight_;
    if (index >= Count())
        return existing ? -1 : Count();
    return index;
}

TRect TCheckListBox::ItemRect(int index) const
{
    const int top = FrameWidth() + (index - topIndex_) * itemHeight_;
    return Rect(FrameWidth(), top, Width() - FrameWidth(), top + itemHeight_);
}

void TCheckListBox::ClickCheck()
{
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckListBox::ToggleClickCheck(int index)
{
    if (index < 0 || index >= Count() || !ItemEnabled(index))
        return;
    const TCheckBoxState state = State(index);
    SetState(index, state == cbUnchecked ? cbChecked : state == cbChecked && AllowGrayed ? cbGrayed : cbUnchecked);
    ClickCheck();
}

void TCheckListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    if (style_ != lbStandard && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(rect);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(rect.Left + 2, rect.Top + (rect.Height() - c->TextHeight("Wg")) / 2, items_.At(index));
}

void TCheckListBox::DrawCheck(TCanvas* c, const TRect& row, TCheckBoxState state, bool enabled)
{
    constexpr int box = 13;
    TRect r = Bounds(row.Left + (CheckWidth() - box) / 2, row.Top + (row.Height() - box) / 2, box, box);
    if (flat_) {
        Frame3D(c, r, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, clBtnFace, 1);
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(enabled && state != cbGrayed ? clWindow : clBtnFace);
    c->FillRect(r);
    if (state == cbUnchecked)
        return;
    // The classic tick: seven columns, three pixels thick.
    c->Pen()->SetColor(!enabled ? clBtnShadow : state == cbGrayed ? clBtnShadow : clWindowText);
    c->Pen()->SetWidth(1);
    const int x = r.Left + 1, y = r.Top + 3;
    for (int d = 0; d < 3; ++d) {
        c->MoveTo(x, y + 2 + d);
        c->LineTo(x + 2, y + 4 + d);
        c->LineTo(x + 7, y - 1 + d);
    }
}

void TCheckListBox::Paint()
{
    TCanvas* c = Canvas();
    TRect frame = Rect(0, 0, Width(), Height());
    Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, frame, cl3DDkShadow, cl3DLight, 1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(frame);
    c->IntersectClipRect(frame);
    const TFont font = *Font();
    for (int i = topIndex_; i < Count(); ++i) {
        const TRect row = ItemRect(i);
        if (row.Top >= frame.Bottom)
            break;
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(Rect(row.Left, row.Top, row.Left + CheckWidth(), row.Bottom));
        DrawCheck(c, row, states_[static_cast<size_t>(i)], Enabled() && enabled_[static_cast<size_t>(i)]);
        TOwnerDrawState state;
        const bool selected = i == itemIndex_;
        if (selected)
            state.Include(odSelected);
        if (!Enabled() || !enabled_[static_cast<size_t>(i)])
            state.Include(odDisabled);
        if (states_[static_cast<size_t>(i)] == cbChecked)
            state.Include(odChecked);
        if (selected && Focused())
            state.Include(odFocused);
        c->SetFont(font);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(selected ? clHighlight : Color());
        c->Font()->SetColor(selected                      ? clHighlightText
                            : state.Contains(odDisabled) ? clGrayText
                                                         : font.Color());
        const TRect text = Rect(row.Left + CheckWidth(), row.Top, row.Right, row.Bottom);
        DrawItem(i, text, state);
        if (state.Contains(odFocused))
            c->DrawFocusRect(text);
    }
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        if (CanFocus())
            SetFocus();
        const int index = ItemAtPos({x, y}, true);
        if (index >= 0) {
            SetItemIndex(index);
            if (InCheckArea(x))
                ToggleClickCheck(index);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCheckListBox::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key == VK_SPACE && itemIndex_ >= 0) {
        ToggleClickCheck(itemIndex_);
        key = 0;
    } else if ((key == VK_DOWN || key == VK_UP) && Count() > 0) {
        SetItemIndex(std::clamp(itemIndex_ + (key == VK_DOWN ? 1 : -1), 0, Count() - 1));
        key = 0;
    }
}

bool TCheckListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    if (Count() <= VisibleRows())
        return false;
    SetTopIndex(std::min(topIndex_ - wheelDelta * 3 / 120, Count() - VisibleRows()));
    return true;
}
