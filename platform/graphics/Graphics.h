// The drawing tools of a canvas: TFont, TPen and TBrush. Each tells its owner of a change
// through OnChange, so a control repaints when its font is set. Qt-free: the Qt forms of
// these tools are made where a canvas paints (QtBridge.h).
#pragma once

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Sets.h"
#include "platform/text/System.h"

#include <memory>

class TBitmap;

VESK_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VESK_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

// The screen's resolution that form files and font sizes count in.
inline constexpr int PixelsPerInch = 96;

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    // Fires OnChange, or marks the change for later while a BeginUpdate bracket is open.
    void Changed();

public:
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

private:
    int updateCount_ = 0;
    bool changedWhileUpdating_ = false;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = unsigned char;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset OEM_CHARSET = 255;

class TFont : public TGraphicsObject {
public:
    TFont() = default;
    TFont(const TFont& other) : TGraphicsObject() { Assign(other); }
    TFont& operator=(const TFont& other) { Assign(other); return *this; }
    void Assign(const TFont& other);
    void Assign(const TPersistent* source) override;
    bool operator==(const TFont& other) const;

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points at PixelsPerInch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    // Tenths of a degree, counter-clockwise: rotated text.
    int Orientation() const { return orientation_; }
    void SetOrientation(int tenths);

    // True when every character has the same advance (the font's own property, measured).
    bool IsFixedPitch() const;

private:
    AnsiString name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    int orientation_ = 0;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// The binary raster operations of a pen, by what they make of pen P and destination D.
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
public:
    TPen() = default;
    TPen(const TPen& other) : TGraphicsObject() { Assign(other); }
    TPen& operator=(const TPen& other) { Assign(other); return *this; }
    void Assign(const TPen& other);
    void Assign(const TPersistent* source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
    TBrush();
    ~TBrush() override;
    TBrush(const TBrush& other);
    TBrush& operator=(const TBrush& other) { Assign(other); return *this; }
    void Assign(const TBrush& other);
    void Assign(const TPersistent* source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    // An 8x8 pattern that replaces colour and style while set; the brush keeps a copy.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(const TBitmap* pattern);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    std::unique_ptr<TBitmap> bitmap_;
};
