// TCanvas: the drawing surface of bitmaps and controls, with the system's drawing rules:
// a rectangle covers Left..Right-1 and Top..Bottom-1, LineTo leaves out its end point,
// nothing is anti-aliased, and the pen's mode is a raster operation on the destination.
// Text is code page 950 and is converted for Qt only when it is painted.
#pragma once

#include "platform/graphics/DrawTextLayout.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

class QPainter;
class QImage;
class TBitmap;

using TCopyMode = uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmDstInvert = 0x00550009;
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;
inline constexpr TCopyMode cmPatCopy = 0x00F00021;
inline constexpr TCopyMode cmPatInvert = 0x005A0049;
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcErase = 0x00440328;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;

// Text alignment of TextOut, as SetTextAlign takes it.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font() { return &font_; }
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    void SetFont(const TFont& f) { font_.Assign(f); }
    void SetPen(const TPen& p) { pen_.Assign(p); }
    void SetBrush(const TBrush& b) { brush_.Assign(b); }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
    unsigned TextAlign() const { return textAlign_; }
    void SetTextAlign(unsigned align) { textAlign_ = align; }
    TPolyFillMode PolyFillMode() const { return fillMode_; }
    void SetPolyFillMode(TPolyFillMode mode) { fillMode_ = mode; }

    // Lines and shapes.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const TPoint> points);
    void PolyPolyline(std::span<const TPoint> points, std::span<const int> counts);
    void Polygon(std::span<const TPoint> points);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRgn(const TRegion& region, const TBrush& brush);
    // The dotted focus frame, drawn by inverting: drawing it twice removes it.
    void DrawFocusRect(const TRect& r);
    // Inverts the pixels of R (the drag feedback of splitters and drop marks).
    void InvertRect(const TRect& r);

    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // Text. The background is filled with the brush colour when the brush is solid.
    void TextOut(int x, int y, std::string_view text);
    // Characters that code page 950 lacks, given in UTF-16; drawn at (X, Y) as their top-left,
    // without filling the background.
    void TextOutW(int x, int y, std::u16string_view text);
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    // Text on a grid of CellWidth pixels, drawn transparently: each byte advances one cell, a
    // double-byte character two, blanks leave no ink. Pixels are those of a TextOut per
    // character, drawn from glyphs shaped once per font and character. With Clip, no ink
    // leaves that rectangle (logical coordinates) besides the canvas's own clip.
    void TextOutCells(int x, int y, std::string_view text, int cellWidth, const TRect* clip = nullptr);
    // Holds back plain fills (FillRect with a solid brush) and cell text clipped to a
    // rectangle it stays inside, until ReleaseHeld or any other drawing, then sends them in few
    // calls: the fills first, adjacent ones of one colour as one, then the text as one call per
    // font and colour. For a row of tokens: the caller promises that no fill covers text held
    // before it, as where each token's text is clipped to the rectangle filled under it.
    void HoldFillsAndCells();
    void ReleaseHeld();
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    TSize TextExtent(std::string_view text) const;
    // Answers the text height; with DT_CALCRECT only fits R to the text.
    int DrawText(std::string_view text, TRect& r, unsigned flags);

    // Images. Draw and StretchDraw honour a bitmap's transparency; CopyRect uses CopyMode.
    // A negative width or height of either rectangle mirrors the image.
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    // Copies Source of Bitmap to Dest, with pixels of Color replaced by the brush colour.
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source, TColor color);

    // Clipping, in logical coordinates.
    TRect ClipRect() const;
    void IntersectClipRect(const TRect& r);
    void ExcludeClipRect(const TRect& r);
    // Replaces the clip by Region (device coordinates); none removes clipping.
    void SelectClipRgn(const TRegion* region);
    bool RectVisible(const TRect& r) const;
    bool PtVisible(TPoint p) const;

    // Logical (0, 0) sits at device point Origin.
    TPoint ViewportOrg() const { return origin_; }
    void SetViewportOrg(TPoint origin);

    // Saves pen, brush, font, clip, origin, pen position and modes; answers the new depth.
    int Save();
    // Back to depth Saved (negative: the last save).
    void Restore(int saved = -1);

    // True when a device is there to draw on.
    bool HandleAllocated() const;

protected:
    // The painter over the device, begun on demand; none when there is no device.
    virtual QPainter* AcquirePainter() = 0;
    // The device's own rectangle in device pixels.
    virtual TRect DeviceRect() const = 0;
    // The device as an image when it is one (pixels can be read).
    virtual QImage* DeviceImage() { return nullptr; }
    // Sets clip and origin on a freshly begun painter; PainterEnded before it goes away.
    void ConfigurePainter(QPainter* painter);
    void PainterEnded();

private:
    struct State;
    QPainter* Begin();
    void ApplyClip();
    void PlotLine(QPainter* p, TPoint from, TPoint to);
    void DrawPoints(QPainter* p, const std::vector<TPoint>& points, TColor color);
    void FillWithBrush(QPainter* p, const TRect& r, const TBrush& brush, bool withRop);
    void FrameStrips(QPainter* p, const TRect& outer, int width, TColor color);
    void DrawTextLine(QPainter* p, int x, int y, std::string_view text, bool opaque);
    struct CellGlyphs;
    CellGlyphs& CellGlyphsFor();
    struct HeldOutput;
    bool HoldFill(const TRect& r);
    // Sends what is held (with Cells false only the fills).
    void SendHeld(bool cells = true);
    void DrawImage(QPainter* p, const TRect& dest, const QImage& image, const TRect& source, TCopyMode mode);
    TRect ToDevice(const TRect& r) const { return OffsetRect(r, origin_.X, origin_.Y); }

    TFont font_;
    TPen pen_;
    TBrush brush_;
    TPoint penPos_;
    TCopyMode copyMode_ = cmSrcCopy;
    unsigned textAlign_ = TA_LEFT | TA_TOP;
    TPolyFillMode fillMode_ = ALTERNATE;
    TPoint origin_;
    std::optional<TRegion> clip_;  // device coordinates
    int dashPhase_ = 0;
    QPainter* configured_ = nullptr;
    std::vector<std::unique_ptr<State>> saved_;
    CellGlyphs* lastCellGlyphs_ = nullptr;
    std::tuple<AnsiString, int, uint64_t, int, unsigned> lastCellGlyphsKey_;
    std::unique_ptr<HeldOutput> held_;
    bool holding_ = false;
};

// A canvas over a painter that its owner begins and ends (a widget's paint event, or a
// parent's painter for a graphic control). Attach saves the painter's state and Detach
// restores it, so canvases that share a painter do not disturb each other.
class TPainterCanvas : public TCanvas {
public:
    ~TPainterCanvas() override;
    void Attach(QPainter* painter, const TRect& deviceRect);
    void Detach();
    QPainter* Painter() const { return painter_; }

protected:
    QPainter* AcquirePainter() override { return painter_; }
    TRect DeviceRect() const override { return deviceRect_; }
    QImage* DeviceImage() override;

private:
    QPainter* painter_ = nullptr;
    TRect deviceRect_;
};
