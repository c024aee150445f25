// The check list box: a list of items, each with a check box before its text, in the
// classic sunken frame. It is our own painting control, because windows derive from it to
// draw their items (owner-draw style and DrawItem): the check box is always the list's,
// the rest of the row the item drawing's. A click on the check box, or Space, toggles the
// item's state and calls ClickCheck; the other clicks only select.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/StdCtrls.h"

#include <vector>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
using TDrawItemEvent = TMethodPtr<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

class TCheckListBox : public TCustomControl {
public:
    explicit TCheckListBox(TComponent* owner);

    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    int Count() const { return items_.Count(); }
    bool Checked(int index) const { return State(index) == cbChecked; }
    void SetChecked(int index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState value);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool value);
    // Toggling passes through the grey state.
    bool AllowGrayed = false;
    // The flat check box has a one-pixel frame; the other the sunken two-pixel one.
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle value);
    // The first item shown.
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    // The item at a point of the control; with Existing, -1 below the last item, else the
    // item the point would fall on (the count past the last).
    int ItemAtPos(TPoint p, bool existing) const;
    // The item's row, the check box included.
    TRect ItemRect(int index) const;
    // The width a check box takes before the text.
    static int CheckWidth() { return 15; }
    // The width of the sunken frame on each side.
    static int FrameWidth() { return 2; }

    TNotifyEvent OnClickCheck;
    TDrawItemEvent OnDrawItem;

protected:
    // The user changed an item's check box; the item is ItemIndex.
    virtual void ClickCheck();
    // Draws an item's text part (Rect starts after the check box): OnDrawItem for the
    // owner-draw styles when set, else the text in the state's colours.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    // Sets the item's next state as a click does and calls ClickCheck.
    void ToggleClickCheck(int index);
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    // Whether a press at X falls on the check boxes' column.
    bool InCheckArea(int x) const { return x >= FrameWidth() && x < FrameWidth() + CheckWidth(); }

private:
    // Keeps each item's state with its item across a change of the list: the unchanged
    // items at the start and at the end keep theirs, the others start unchecked.
    void ItemsChanged();
    void DrawCheck(TCanvas* c, const TRect& row, TCheckBoxState state, bool enabled);
    int VisibleRows() const;

    TControlStrings items_;
    std::vector<AnsiString> texts_;
    std::vector<TCheckBoxState> states_;
    std::vector<bool> enabled_;
    bool flat_ = true;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    TListBoxStyle style_ = lbStandard;
    int topIndex_ = 0;
};
