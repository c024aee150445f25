// TBitmap: an image in memory with its own canvas. Pixels are RGB; transparency is a key
// colour (the bottom-left pixel unless fixed), as the system's glyphs and masks use it.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/text/Exceptions.h"

#include <memory>

class QImage;

enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphicsObject {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other) { Assign(other); return *this; }
    ~TBitmap() override;
    void Assign(const TBitmap& other);
    void Assign(const TPersistent* source) override;

    int Width() const;
    int Height() const;
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Keeps the pixels that remain inside; new pixels are white.
    void SetSize(int width, int height);
    bool Empty() const { return Width() == 0 || Height() == 0; }

    TCanvas* Canvas();

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);
    // tmAuto: the bottom-left pixel; tmFixed: the colour set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    bool Monochrome() const { return monochrome_; }
    // Turns every pixel black or white (white stays white, everything else turns black).
    void SetMonochrome(bool value);
    // Replaces the image by its monochrome mask: pixels of Color white, all others black.
    void Mask(TColor color);

    // Files as Qt reads and writes them (BMP, PNG); raise EFOpenError / EFCreateError.
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;
    // The program's own bitmaps, compiled in as Qt resources ":/NAME.bmp" or ":/NAME.png";
    // raises EResNotFound "Resource NAME not found" when missing.
    void LoadFromResourceName(const AnsiString& name);

    // The pixels, with the canvas's pending drawing in them.
    const QImage& Image() const;
    void SetImage(const QImage& image);

private:
    friend class TBitmapCanvas;
    void EndPainting() const;
    void ReplaceImage(const QImage& image);

    std::unique_ptr<QImage> image_;
    std::unique_ptr<class TBitmapCanvas> canvas_;
    bool transparent_ = false;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clDefault;
    bool monochrome_ = false;
};

VESK_DECLARE_EXCEPTION(EResNotFound, Exception)
