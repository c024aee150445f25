// The bottom bar of a window: a panel that holds status panes side by side, draws a size grip
// in its bottom-right corner that sizes the parent form, can widen and narrow its panes with
// its own width, and can show one simple caption in place of its panes.
#pragma once

#include "controls/base/RzPanel.h"

#include <optional>

class TRzStatusBar : public TRzCustomPanel {
public:
    // The grip's width at the right edge: a press there sizes the form.
    static constexpr int SizeGripWidth = 13;

    explicit TRzStatusBar(TComponent* owner);

    bool AutoStyle() const { return autoStyle_; }
    void SetAutoStyle(bool value) { autoStyle_ = value; }
    bool AutoScalePanes() const { return autoScalePanes_; }
    void SetAutoScalePanes(bool value) { autoScalePanes_ = value; }
    bool ShowSizeGrip() const { return showSizeGrip_; }
    void SetShowSizeGrip(bool value);
    bool SimpleStatus() const { return simpleStatus_; }
    void SetSimpleStatus(bool value);
    const AnsiString& SimpleCaption() const { return simpleCaption_; }
    void SetSimpleCaption(const AnsiString& value);
    TFrameStyle SimpleFrameStyle() const { return simpleFrameStyle_; }
    void SetSimpleFrameStyle(TFrameStyle value);

    // The parent form is sizeable and not maximised.
    bool GripUsable() const;
    TRect SizeGripRect() const { return Rect(Width() - SizeGripWidth, 0, Width(), Height()); }
    void ApplyAutoStyle();

    void SetBorderInner(TFrameStyleEx value) override;
    void SetBorderOuter(TFrameStyleEx value) override;
    void SetBorderSides(TSides value) override;
    void GetGradientColors(TColor& startColor, TColor& stopColor) const override;
    TRect ClientRect() const override;
    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    void Resize() override;

private:
    void DrawSimpleStatusFrame(const TRect& rect);
    void DrawSizeGrip(const TRect& rect);

    bool autoStyle_ = true;
    bool simpleStatus_ = false;
    AnsiString simpleCaption_;
    TFrameStyle simpleFrameStyle_ = fsFlat;
    bool showSizeGrip_ = true;
    bool autoScalePanes_ = false;
    bool firstResize_ = true;
    int widthChange_ = 0;
    int previousWidth_ = 0;
    // A sizing by the grip that the bar runs itself: where it began and the form's size then.
    struct TGripSizing {
        TPoint start;
        int width, height;
    };
    std::optional<TGripSizing> sizing_;
};
