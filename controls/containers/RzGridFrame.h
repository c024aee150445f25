// The framing that the control set's data grid and string grid share: a frame drawn over the
// grid's border in one of the control set's styles (hot while focused or under the mouse, or
// the flat theme-coloured one when themes are preferred and on), focus and disabled colours
// that stand in for the background colour by state, a frame controller, and a cell painting
// with its own line colours and flat fixed cells. Written once over either platform grid.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonFrameController.h"

#include "platform/controls/Grids.h"

template <class TBase>
class TRzGridFrame : public TBase, public IRzFrameControllerNotifications {
public:
    explicit TRzGridFrame(TComponent* owner);
    ~TRzGridFrame() override;

    TColor LineColor() const { return lineColor_; }
    virtual void SetLineColor(TColor value);
    TColor FixedLineColor() const { return fixedLineColor_; }
    virtual void SetFixedLineColor(TColor value);
    TColor DisabledColor() const { return disabledColor_; }
    virtual void SetDisabledColor(TColor value);
    TColor FocusColor() const { return focusColor_; }
    virtual void SetFocusColor(TColor value);
    TColor FrameColor() const { return frameColor_; }
    virtual void SetFrameColor(TColor value);
    TRzFrameController* FrameController() const { return frameController_; }
    virtual void SetFrameController(TRzFrameController* value);
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }
    TColor FrameHotColor() const { return frameHotColor_; }
    virtual void SetFrameHotColor(TColor value);
    bool FrameHotTrack() const { return frameHotTrack_; }
    virtual void SetFrameHotTrack(bool value);
    TFrameStyleEx FrameHotStyle() const { return frameHotStyle_; }
    virtual void SetFrameHotStyle(TFrameStyleEx value);
    TSides FrameSides() const { return frameSides_; }
    virtual void SetFrameSides(TSides value);
    TFrameStyleEx FrameStyle() const { return frameStyle_; }
    virtual void SetFrameStyle(TFrameStyleEx value);
    bool FrameVisible() const { return frameVisible_; }
    virtual void SetFrameVisible(bool value);
    TFramingPreference FramingPreference() const { return framingPreference_; }
    virtual void SetFramingPreference(TFramingPreference value);

    // The background by state: DisabledColor, FocusColor, or the colour set from outside.
    virtual void UpdateColors();
    // A focus or mouse change; ViaMouse records whether the mouse is over the grid.
    virtual void UpdateFrame(bool viaMouse, bool inFrame);
    virtual void RepaintFrame();
    virtual bool UseThemes() const;
    bool MouseOver() const { return mouseOver_; }

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    TInplaceEdit* CreateEditor() override;
    void PaintNonClient(TCanvas* canvas) override;

    // Where the two grids differ: which switch decides the default drawing, whether fixed
    // cells are outlined, and whether a borderless grid still shows its frame.
    virtual bool CellDefaultDrawing() const { return TBase::DefaultDrawing(); }
    virtual bool OutlineFixedCells() const { return false; }
    virtual bool FrameWithoutBorder() const { return false; }

private:
    void TakeOutsideColor();
    void PaintGridCells(const TGridDrawInfo& info, bool defaultDrawing);

    TColor lineColor_ = clBtnFace;
    TColor fixedLineColor_ = clBtnShadow;
    bool updatingColors_ = false;
    TColor disabledColor_ = clBtnFace;
    TColor focusColor_ = clWindow;
    TColor normalColor_ = clWindow;
    TColor frameColor_ = clBtnShadow;
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
    TColor frameHotColor_ = clBtnShadow;
    bool frameHotTrack_ = false;
    TFrameStyleEx frameHotStyle_ = fsFlatBold;
    TSides frameSides_ = sdAllSides;
    TFrameStyleEx frameStyle_ = fsFlat;
    bool frameVisible_ = false;
    TFramingPreference framingPreference_ = fpXPThemes;
    bool mouseOver_ = false;
    bool entered_ = false;  // between CM_ENTER and CM_EXIT: the grid holds the focus
};

// Draws the grid's frame over the window rectangle (0, 0, Width, Height): a two-pixel band
// that covers the platform's sunken border (left and top in FixedColor, right and bottom in
// Color), then the frame itself from the outer edge.
void DrawGridFrame(TCanvas& canvas, int width, int height, TFrameStyleEx style, TSides sides, TColor color,
                   TColor fixedColor, TColor backColor);
