// The editor's persistent option objects: selection colours, the gutter with its line-number
// arithmetic, and the bookmark options. Each fires OnChange when a setter changes a value.
#pragma once

#include "platform/classes/Keys.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageList.h"
#include "platform/text/System.h"

#include <cstdint>

// An option object whose setters fire OnChange when they change a value.
class TSynChangeNotifier : public TObject {
public:
    TNotifyEvent OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
    template <class T>
    void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
};

class TSynSelectedColor : public TSynChangeNotifier {
public:
    void Assign(const TSynSelectedColor& source);

    TColor Background() const { return background_; }
    void SetBackground(TColor value) { Set(background_, value); }
    TColor Foreground() const { return foreground_; }
    void SetForeground(TColor value) { Set(foreground_, value); }

private:
    TColor background_ = clHighlight;
    TColor foreground_ = clHighlightText;
};

enum TSynGutterBorderStyle : uint8_t { gbsNone, gbsMiddle, gbsRight };

class TSynGutter : public TSynChangeNotifier {
public:
    TSynGutter();
    void Assign(const TSynGutter& source);

    // The font of the line numbers, owned; a change of it is a change of the gutter.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value) { font_.Assign(value); }

    // The automatic digit count fits the highest shown number when the gutter sizes itself.
    void FitDigitCount(int lineCount);
    AnsiString LineNumberText(int line) const;
    int GutterWidthFor(int charWidth) const;
    int AutoSizeDigitCount() const { return autoSizeDigitCount_; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { Set(autoSize_, value); }
    TSynGutterBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TSynGutterBorderStyle value) { Set(borderStyle_, value); }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Set(color_, value); }
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor value) { Set(borderColor_, value); }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { Set(cursor_, value); }
    int DigitCount() const { return digitCount_; }
    void SetDigitCount(int value);
    bool LeadingZeros() const { return leadingZeros_; }
    void SetLeadingZeros(bool value) { Set(leadingZeros_, value); }
    int LeftOffset() const { return leftOffset_; }
    void SetLeftOffset(int value) { Set(leftOffset_, value < 0 ? 0 : value); }
    int RightOffset() const { return rightOffset_; }
    void SetRightOffset(int value) { Set(rightOffset_, value < 0 ? 0 : value); }
    bool ShowLineNumbers() const { return showLineNumbers_; }
    void SetShowLineNumbers(bool value) { Set(showLineNumbers_, value); }
    bool UseFontStyle() const { return useFontStyle_; }
    void SetUseFontStyle(bool value) { Set(useFontStyle_, value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Set(visible_, value); }
    int Width() const { return width_; }
    void SetWidth(int value) { Set(width_, value < 0 ? 0 : value); }
    bool ZeroStart() const { return zeroStart_; }
    void SetZeroStart(bool value) { Set(zeroStart_, value); }
    int LineNumberStart() const { return lineNumberStart_; }
    void SetLineNumberStart(int value);
    bool Gradient() const { return gradient_; }
    void SetGradient(bool value) { Set(gradient_, value); }
    TColor GradientStartColor() const { return gradientStartColor_; }
    void SetGradientStartColor(TColor value) { Set(gradientStartColor_, value); }
    TColor GradientEndColor() const { return gradientEndColor_; }
    void SetGradientEndColor(TColor value) { Set(gradientEndColor_, value); }
    int GradientSteps() const { return gradientSteps_; }
    void SetGradientSteps(int value) { Set(gradientSteps_, value < 2 ? 2 : value); }

private:
    void FontChanged(TObject*) { Changed(); }

    TFont font_;
    bool autoSize_ = false;
    TSynGutterBorderStyle borderStyle_ = gbsMiddle;
    TColor color_ = clBtnFace;
    TColor borderColor_ = clWindow;
    TCursor cursor_ = 0;
    int digitCount_ = 4;
    int autoSizeDigitCount_ = 4;
    bool leadingZeros_ = false;
    int leftOffset_ = 16;
    int rightOffset_ = 2;
    bool showLineNumbers_ = false;
    bool useFontStyle_ = true;
    bool visible_ = true;
    int width_ = 30;
    bool zeroStart_ = false;
    int lineNumberStart_ = 1;
    bool gradient_ = false;
    TColor gradientStartColor_ = clWindow;
    TColor gradientEndColor_ = clBtnFace;
    int gradientSteps_ = 48;
};

class TSynBookMarkOpt : public TSynChangeNotifier {
public:
    explicit TSynBookMarkOpt(TObject* owner) : owner_(owner) {}
    void Assign(const TSynBookMarkOpt& source);
    TObject* Owner() const { return owner_; }

    // The image list of the bookmark glyphs; without one the editor draws its own strip.
    // The list is watched for freeing through the owner, whose Notification clears it.
    TCustomImageList* BookmarkImages() const { return bookmarkImages_; }
    void SetBookmarkImages(TCustomImageList* value);
    bool DrawBookmarksFirst() const { return drawBookmarksFirst_; }
    void SetDrawBookmarksFirst(bool value) { Set(drawBookmarksFirst_, value); }
    bool EnableKeys() const { return enableKeys_; }
    void SetEnableKeys(bool value) { Set(enableKeys_, value); }
    bool GlyphsVisible() const { return glyphsVisible_; }
    void SetGlyphsVisible(bool value) { Set(glyphsVisible_, value); }
    int LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int value) { Set(leftMargin_, value); }
    int Xoffset() const { return xoffset_; }
    void SetXoffset(int value) { Set(xoffset_, value); }

private:

    TObject* owner_;
    TCustomImageList* bookmarkImages_ = nullptr;
    bool drawBookmarksFirst_ = true;
    bool enableKeys_ = true;
    bool glyphsVisible_ = true;
    int leftMargin_ = 2;
    int xoffset_ = 12;
};
