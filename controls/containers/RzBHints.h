// Balloon hints. TRzBalloonHints, once on a form, swaps the application's hint window for
// TRzCustomHintWindow: a rounded box with a triangular tail whose tip touches the spot the
// hint belongs to, flipped to another corner at the edges of the work area. The window
// takes over the application's show-hint notice while it lives and gives it back when it goes.
#pragma once

#include "platform/classes/Alignment.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"

#include <memory>

class TRzBalloonHints;

enum TRzHintCorner { hcLowerRight, hcLowerLeft, hcUpperLeft, hcUpperRight, hcNone };

using TSetHintWinSizeEvent = TMethodPtr<void(TObject* Sender, TCanvas* Canvas, int& Width, int& Height,
                                             const AnsiString& Hint, TRzHintCorner Corner)>;
using TSetHintRectEvent =
    TMethodPtr<void(TObject* Sender, TCanvas* Canvas, TRect& Rect, const AnsiString& Hint, TRzHintCorner Corner)>;

// Pictures drawn instead of the balloon's shape, one per corner.
class TRzBalloonBitmaps : public TPersistent {
public:
    TRzBalloonBitmaps();
    TBitmap* LowerRight() const { return lowerRight_.get(); }
    TBitmap* LowerLeft() const { return lowerLeft_.get(); }
    TBitmap* UpperLeft() const { return upperLeft_.get(); }
    TBitmap* UpperRight() const { return upperRight_.get(); }
    virtual void SetLowerRight(const TBitmap* value);
    virtual void SetLowerLeft(const TBitmap* value);
    virtual void SetUpperLeft(const TBitmap* value);
    virtual void SetUpperRight(const TBitmap* value);
    TColor TransparentColor = clOlive;
    TNotifyEvent OnChange;
    bool AnyPicture() const;
    TBitmap* Corner(TRzHintCorner corner) const;

private:
    void Store(TBitmap& own, const TBitmap* value);
    std::unique_ptr<TBitmap> lowerRight_, lowerLeft_, upperLeft_, upperRight_;
};

class TRzCustomHintWindow : public THintWindow {
public:
    explicit TRzCustomHintWindow(TComponent* owner);
    ~TRzCustomHintWindow() override;

    void ActivateHint(const TRect& rect, const AnsiString& hint) override;
    void Dispatch(TMessage& message) override;
    void WndProc(TMessage& message) override;

    const AnsiString& Caption() const { return caption_; }
    int CaptionWidth = 100;
    TColor FrameColor = clInfoText;
    TAlignment Alignment = taLeftJustify;
    TRzHintCorner Corner = hcUpperRight;
    bool ShowBalloon = false;
    int CenterThreshold = 80;
    TSetHintWinSizeEvent OnSetHintWinSize;
    TSetHintRectEvent OnSetHintRect;
    // The corner of the hint now showing, after the flips at the work area's edges.
    TRzHintCorner CornerInUse() const { return cornerInUse_; }
    TRzBalloonHints* BalloonHints() const { return hints_; }
    // The balloon's outline (client coordinates): rounded box and tail.
    TRegion BalloonRegion() const;

protected:
    void Paint() override;

private:
    friend class TRzBalloonHints;
    void Attach(TRzBalloonHints* hints);
    void Detach() { hints_ = nullptr; bitmaps_ = nullptr; }
    void ShowHintHandler(AnsiString& hintStr, bool& canShow, THintInfo& hintInfo);
    bool HasTail() const { return ShowBalloon && cornerInUse_ != hcNone; }
    TRect Body() const;
    void TailPoints(const TRect& body, TPoint points[3]) const;
    void PaintPicture();
    void PaintText(TRect body);
    void TextChanged();

    TRzBalloonHints* hints_ = nullptr;
    TRzBalloonBitmaps* bitmaps_ = nullptr;
    AnsiString caption_;
    THintInfo hintInfo_;
    TRzHintCorner cornerInUse_ = hcUpperRight;
    bool active_ = false;
    bool ownsShowHint_ = false;
    TShowHintEvent previousShowHint_;
};

class TRzBalloonHints : public TComponent {
public:
    explicit TRzBalloonHints(TComponent* owner);
    ~TRzBalloonHints() override;

    TRzBalloonBitmaps* Bitmaps() const { return bitmaps_.get(); }
    TFont* Font() const { return font_.get(); }
    virtual void SetFont(const TFont& value);
    int CenterThreshold() const { return centerThreshold_; }
    virtual void SetCenterThreshold(int value);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor value);
    TColor FrameColor() const { return frameColor_; }
    virtual void SetFrameColor(TColor value);
    int CaptionWidth() const { return captionWidth_; }
    virtual void SetCaptionWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    virtual void SetAlignment(TAlignment value);
    TRzHintCorner Corner() const { return corner_; }
    virtual void SetCorner(TRzHintCorner value);
    bool ShowBalloon() const { return showBalloon_; }
    virtual void SetShowBalloon(bool value);
    virtual void SetOnSetHintWinSize(TSetHintWinSizeEvent value);
    virtual void SetOnSetHintRect(TSetHintRectEvent value);
    // At run time these are the application's own pauses.
    virtual int HintPause() const;
    virtual void SetHintPause(int value);
    virtual int HintShortPause() const;
    virtual void SetHintShortPause(int value);

    TRzCustomHintWindow* HintWindow() const { return window_; }
    // Events read from a form file reach the window once the form is read.
    void Loaded() override;
    TSetHintWinSizeEvent OnSetHintWinSize;
    TSetHintRectEvent OnSetHintRect;
    TShowHintEvent OnShowHint;

private:
    friend class TRzCustomHintWindow;
    void FontChanged(TObject* sender);
    bool Designing() const { return HasState(csDesigning); }
    // A property kept here and passed on to the hint window once there is one.
    template <typename T>
    void Mirror(T& own, const T& value, T TRzCustomHintWindow::*member)
    {
        own = value;
        if (window_)
            window_->*member = value;
    }

    TRzCustomHintWindow* window_ = nullptr;
    THintWindowClass previousClass_ = nullptr;
    std::unique_ptr<TRzBalloonBitmaps> bitmaps_;
    int captionWidth_ = 100;
    TColor color_ = clInfoBk;
    TColor frameColor_ = cl3DDkShadow;
    std::unique_ptr<TFont> font_;
    TAlignment alignment_ = taLeftJustify;
    TRzHintCorner corner_ = hcUpperRight;
    bool showBalloon_ = true;
    int hintPause_ = 500;
    int hintShortPause_ = 0;
    int centerThreshold_ = 0;
};
