// The frame of the edit, memo and combo box, painted in the two-pixel border around the text
// (where a 3-D edit shows its sunken edge): the control set's frame style when FrameVisible
// is on and themes do not frame the control, else the platform's edge. The frame is "hot"
// (FrameHotStyle in FrameHotColor) while FrameHotTrack is on and the control has the focus
// or the mouse.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/classes/ChangeValue.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Canvas.h"

class QWidget;

// The width of the reserved border on each side.
inline constexpr int kEditBorderWidth = 2;

struct TRzEditFrame {
    TColor Color = clBtnShadow;
    TColor HotColor = clBtnShadow;
    TFrameStyle Style = fsFlat;
    TFrameStyle HotStyle = fsFlatBold;
    TSides Sides = sdAllSides;
    bool HotTrack = false;
    bool Visible = false;
    TFramingPreference FramingPreference = fpXPThemes;

    // The themes frame the control instead (FramingPreference fpXPThemes with themes on).
    bool UseThemes() const;
    // The control set draws the frame, not the platform or the theme.
    bool Drawn() const { return Visible && !UseThemes(); }
    // Hot tracking shows the frame; on all four sides, unless a form file is being read
    // (its own sides kept). Answers whether anything changed.
    bool SetHotTrack(bool value, bool loading);
    // Paints the border of a Width x Height window whose text area has the colour Back.
    void Paint(TCanvas& canvas, int width, int height, TColor back, bool hot) const;
};

// The frame settings as the control's properties, for the edit, the memo and the combo box
// (Control, derived from this): a change repaints the control.
template <class Control>
class TRzFrameSettings {
public:
    TColor FrameColor() const { return frame_.Color; }
    void SetFrameColor(TColor value) { ChangeFrame(frame_.Color, value); }
    TColor FrameHotColor() const { return frame_.HotColor; }
    void SetFrameHotColor(TColor value) { ChangeFrame(frame_.HotColor, value); }
    TFrameStyle FrameStyle() const { return frame_.Style; }
    void SetFrameStyle(TFrameStyle value) { ChangeFrame(frame_.Style, value); }
    TFrameStyle FrameHotStyle() const { return frame_.HotStyle; }
    void SetFrameHotStyle(TFrameStyle value) { ChangeFrame(frame_.HotStyle, value); }
    TSides FrameSides() const { return frame_.Sides; }
    void SetFrameSides(TSides value) { ChangeFrame(frame_.Sides, value); }
    bool FrameVisible() const { return frame_.Visible; }
    void SetFrameVisible(bool value) { ChangeFrame(frame_.Visible, value); }
    bool FrameHotTrack() const { return frame_.HotTrack; }
    void SetFrameHotTrack(bool value)
    {
        if (frame_.SetHotTrack(value, Self().HasState(csLoading)))
            Self().Invalidate();
    }
    TFramingPreference FramingPreference() const { return frame_.FramingPreference; }
    void SetFramingPreference(TFramingPreference value) { ChangeFrame(frame_.FramingPreference, value); }
    bool UseThemes() const { return frame_.UseThemes(); }

protected:
    // Stores a changed frame setting (or another one the frame shows) and repaints.
    template <class V>
    void ChangeFrame(V& field, V value)
    {
        if (ChangeValue(field, value))
            Self().Invalidate();
    }

    TRzEditFrame frame_;

private:
    Control& Self() { return static_cast<Control&>(*this); }
};

// Makes a Qt line edit or plain text edit keep the border free for the frame and paint its
// text area in Back.
void ReserveEditBorder(QWidget* widget);
void SetEditBackColor(QWidget* widget, TColor back);
