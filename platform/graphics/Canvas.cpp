#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasHeld.h"
#include "platform/graphics/QtBridge.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cstdlib>

struct TCanvas::State {
    TFont font;
    TPen pen;
    TBrush brush;
    TPoint penPos;
    TCopyMode copyMode;
    unsigned textAlign;
    TPolyFillMode fillMode;
    TPoint origin;
    std::optional<TRegion> clip;
};

namespace {

// The pen modes as raster operations of pen P on destination D.
std::optional<QPainter::CompositionMode> RopFor(TPenMode mode)
{
    switch (mode) {
    case pmBlack: return QPainter::RasterOp_ClearDestination;
    case pmWhite: return QPainter::RasterOp_SetDestination;
    case pmNop: return std::nullopt;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmCopy: return QPainter::CompositionMode_SourceOver;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Dash patterns of one-pixel pens, in pixels on and off.
std::vector<int> DashPattern(TPenStyle style)
{
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// The pixels of a line from (x0, y0) towards (x1, y1), its end point left out.
template <class Plot>
void RasterLine(int x0, int y0, int x1, int y1, Plot plot)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

TRect Normalized(const TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

// The key colour's pixels made transparent, for drawing a transparent bitmap.
QImage WithKeyTransparent(const QImage& source, TColor key)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb k = ToQColor(key).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == k)
                line[x] = 0;
    }
    return img;
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

QPainter* TCanvas::Begin()
{
    // Anything else drawn goes over what was held: send that first.
    if (holding_)
        SendHeld();
    return AcquirePainter();
}

void TCanvas::PainterEnded()
{
    if (holding_)
        SendHeld();
    configured_ = nullptr;
}

void TCanvas::ConfigurePainter(QPainter* p)
{
    configured_ = p;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->resetTransform();
    // Cleared with NoClip, never setClipping(false): Qt keeps a disabled clip and silently
    // ignores a region selected over it later, so a clip after a Restore would not clip.
    p->setClipRegion(QRegion(), Qt::NoClip);
    if (clip_)
        p->setClipRegion(clip_->Qt());
    p->translate(origin_.X, origin_.Y);
    // Brush patterns line up with the device, wherever the origin is.
    p->setBrushOrigin(-origin_.X, -origin_.Y);
}

void TCanvas::ApplyClip()
{
    // What was held goes out under the clip and origin it was drawn with.
    if (holding_)
        SendHeld();
    if (configured_)
        ConfigurePainter(configured_);
}

bool TCanvas::HandleAllocated() const { return !IsRectEmpty(DeviceRect()); }

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
    dashPhase_ = 0;
}

void TCanvas::LineTo(int x, int y)
{
    if (QPainter* p = Begin())
        PlotLine(p, penPos_, {x, y});
    penPos_ = {x, y};
}

// The pixels go out as straight runs, each filled as one rectangle: a grid line or a frame
// edge is one fill instead of a point per pixel, and a slanted line a few short runs. The
// pixels stay those of the raster line, and none is drawn twice (a raster pen mode stays exact).
void TCanvas::DrawPoints(QPainter* p, const std::vector<TPoint>& points, TColor color)
{
    const QColor c = ToQColor(color);
    const size_t n = points.size();
    size_t start = 0;
    int dx = 0, dy = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (i < n) {
            const int sx = points[i].X - points[i - 1].X, sy = points[i].Y - points[i - 1].Y;
            if (std::abs(sx) + std::abs(sy) == 1 && (i - start == 1 || (sx == dx && sy == dy))) {
                dx = sx;
                dy = sy;
                continue;
            }
        }
        const TPoint a = points[start], b = points[i - 1];
        p->fillRect(QRect(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)), QPoint(std::max(a.X, b.X), std::max(a.Y, b.Y))), c);
        start = i;
        dx = dy = 0;
    }
}

void TCanvas::PlotLine(QPainter* p, TPoint from, TPoint to)
{
    auto rop = RopFor(pen_.Mode());
    if (pen_.Style() == psClear || !rop || pen_.Color() == clNone)
        return;
    p->setCompositionMode(*rop);
    if (pen_.Width() > 1) {
        p->setPen(QPen(ToQColor(pen_.Color()), pen_.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->drawLine(from.X, from.Y, to.X, to.Y);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    const std::vector<int> pattern = DashPattern(pen_.Style());
    int period = 0;
    for (int n : pattern)
        period += n;
    std::vector<TPoint> on, off;
    RasterLine(from.X, from.Y, to.X, to.Y, [&](int x, int y) {
        bool drawn = true;
        if (period > 0) {
            int phase = dashPhase_ % period;
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (phase < pattern[i]) {
                    drawn = i % 2 == 0;
                    break;
                }
                phase -= pattern[i];
            }
            ++dashPhase_;
        }
        (drawn ? on : off).push_back({x, y});
    });
    DrawPoints(p, on, pen_.Color());
    // The gaps of a styled pen take the background colour while the brush is solid.
    if (brush_.Style() == bsSolid)
        DrawPoints(p, off, brush_.Color());
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    MoveTo(points[0].X, points[0].Y);
    QPainter* p = Begin();
    for (size_t i = 1; i < points.size(); ++i) {
        if (p)
            PlotLine(p, points[i - 1], points[i]);
    }
    penPos_ = points.back();
}

void TCanvas::PolyPolyline(std::span<const TPoint> points, std::span<const int> counts)
{
    size_t at = 0;
    const TPoint saved = penPos_;
    for (int n : counts) {
        if (n < 0 || at + static_cast<size_t>(n) > points.size())
            break;
        Polyline(points.subspan(at, static_cast<size_t>(n)));
        at += static_cast<size_t>(n);
    }
    penPos_ = saved;
}

void TCanvas::FillWithBrush(QPainter* p, const TRect& r, const TBrush& brush, bool withRop)
{
    if (IsRectEmpty(r) || (brush.Style() == bsClear && !brush.Bitmap()))
        return;
    auto rop = withRop ? RopFor(pen_.Mode()) : std::optional(QPainter::CompositionMode_SourceOver);
    if (!rop)
        return;
    // A plain colour needs no brush of its own: the painter fills with the colour directly.
    if (!brush.Bitmap() && brush.Style() == bsSolid && *rop == QPainter::CompositionMode_SourceOver) {
        if (brush.Color() != clNone)
            p->fillRect(ToQRect(r), ToQColor(brush.Color()));
        return;
    }
    QBrush qbrush;
    if (brush.Bitmap()) {
        qbrush = QBrush(brush.Bitmap()->Image());
    } else {
        static const Qt::BrushStyle hatches[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (brush.Color() == clNone)
            return;
        qbrush = QBrush(ToQColor(brush.Color()), hatches[brush.Style()]);
    }
    p->setCompositionMode(*rop);
    p->fillRect(ToQRect(r), qbrush);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillRect(const TRect& r)
{
    if (holding_ && HoldFill(r))
        return;
    if (QPainter* p = Begin())
        FillWithBrush(p, r, brush_, false);
}

void TCanvas::FrameStrips(QPainter* p, const TRect& o, int w, TColor color)
{
    if (IsRectEmpty(o))
        return;
    const QColor c = ToQColor(color);
    if (o.Width() <= 2 * w || o.Height() <= 2 * w) {
        p->fillRect(ToQRect(o), c);
        return;
    }
    p->fillRect(QRect(o.Left, o.Top, o.Width(), w), c);
    p->fillRect(QRect(o.Left, o.Bottom - w, o.Width(), w), c);
    p->fillRect(QRect(o.Left, o.Top + w, w, o.Height() - 2 * w), c);
    p->fillRect(QRect(o.Right - w, o.Top + w, w, o.Height() - 2 * w), c);
}

void TCanvas::FrameRect(const TRect& r)
{
    QPainter* p = Begin();
    if (!p || IsRectEmpty(r) || brush_.Color() == clNone)
        return;
    if (brush_.Bitmap() || brush_.Style() != bsSolid) {
        TBrush b(brush_);
        FillWithBrush(p, {r.Left, r.Top, r.Right, r.Top + 1}, b, false);
        FillWithBrush(p, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, b, false);
        FillWithBrush(p, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, b, false);
        FillWithBrush(p, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, b, false);
        return;
    }
    FrameStrips(p, r, 1, brush_.Color());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    QPainter* p = Begin();
    if (!p)
        return;
    const TRect r = Normalized({left, top, right, bottom});
    const bool noPen = pen_.Style() == psClear || pen_.Color() == clNone;
    const int w = std::max(1, pen_.Width());
    if (noPen) {
        // Without a pen the filled area is one pixel short on the right and at the bottom.
        FillWithBrush(p, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, brush_, true);
        return;
    }
    if (w == 1) {
        FillWithBrush(p, InflateRect(r, -1, -1), brush_, true);
        if (r.Width() <= 2 || r.Height() <= 2) {
            auto rop = RopFor(pen_.Mode());
            if (rop) {
                p->setCompositionMode(*rop);
                p->fillRect(ToQRect(r), ToQColor(pen_.Color()));
                p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            return;
        }
        const TPoint path[] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
        Polyline(path);
        return;
    }
    // A wide pen is centred on the one-pixel outline; an inside-frame pen stays within R.
    TRect outer = r;
    if (pen_.Style() != psInsideFrame)
        outer = {r.Left - w / 2, r.Top - w / 2, r.Right - 1 - w / 2 + w, r.Bottom - 1 - w / 2 + w};
    FillWithBrush(p, InflateRect(outer, -w, -w), brush_, true);
    if (auto rop = RopFor(pen_.Mode())) {
        p->setCompositionMode(*rop);
        FrameStrips(p, outer, w, pen_.Color());
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    QPainter* p = Begin();
    if (!p || points.size() < 2)
        return;
    QPolygon poly;
    for (TPoint pt : points)
        poly << QPoint(pt.X, pt.Y);
    if ((brush_.Style() != bsClear || brush_.Bitmap()) && brush_.Color() != clNone) {
        if (auto rop = RopFor(pen_.Mode())) {
            TBrush b(brush_);
            p->save();
            QPainterPath path;
            path.addPolygon(poly);
            path.closeSubpath();
            path.setFillRule(fillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
            p->setClipPath(path, Qt::IntersectClip);
            FillWithBrush(p, FromQRect(poly.boundingRect()), b, true);
            p->restore();
        }
    }
    const TPoint saved = penPos_;
    if (pen_.Width() <= 1) {
        std::vector<TPoint> closed(points.begin(), points.end());
        closed.push_back(points[0]);
        Polyline(closed);
    } else if (auto rop = RopFor(pen_.Mode()); rop && pen_.Style() != psClear) {
        p->setCompositionMode(*rop);
        p->setPen(QPen(ToQColor(pen_.Color()), pen_.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawPolygon(poly);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    penPos_ = saved;
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    QPainter* p = Begin();
    auto rop = RopFor(pen_.Mode());
    if (!p || !rop)
        return;
    const TRect r = Normalized({left, top, right, bottom});
    p->setCompositionMode(*rop);
    const bool noPen = pen_.Style() == psClear || pen_.Color() == clNone;
    p->setPen(noPen ? QPen(Qt::NoPen) : QPen(ToQColor(pen_.Color()), std::max(1, pen_.Width())));
    if ((brush_.Style() == bsClear && !brush_.Bitmap()) || brush_.Color() == clNone)
        p->setBrush(Qt::NoBrush);
    else if (brush_.Bitmap())
        p->setBrush(QBrush(brush_.Bitmap()->Image()));
    else
        p->setBrush(QBrush(ToQColor(brush_.Color())));
    p->drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    p->setBrush(Qt::NoBrush);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillRgn(const TRegion& region, const TBrush& brush)
{
    QPainter* p = Begin();
    if (!p)
        return;
    p->save();
    p->setClipRegion(region.Qt(), Qt::IntersectClip);
    FillWithBrush(p, region.Box(), brush, false);
    p->restore();
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    QPainter* p = Begin();
    if (!p || IsRectEmpty(r))
        return;
    std::vector<TPoint> dots;
    auto dot = [&](int x, int y) {
        if (((x + origin_.X) + (y + origin_.Y)) % 2 == 0)
            dots.push_back({x, y});
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top)
            dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left)
            dot(r.Right - 1, y);
    }
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    DrawPoints(p, dots, clBlack);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::InvertRect(const TRect& r)
{
    QPainter* p = Begin();
    if (!p || IsRectEmpty(r))
        return;
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    p->fillRect(ToQRect(r), Qt::black);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TColor TCanvas::Pixel(int x, int y)
{
    Begin();
    QImage* img = DeviceImage();
    const int dx = x + origin_.X, dy = y + origin_.Y;
    if (!img || !img->valid(dx, dy) || (clip_ && !clip_->Contains({dx, dy})))
        return clNone;
    return FromQColor(QColor(img->pixel(dx, dy)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (QPainter* p = Begin())
        p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

int TCanvas::TextWidth(std::string_view text) const { return FontMetricsFor(font_)->TextWidth(text); }
int TCanvas::TextHeight(std::string_view text) const { return FontMetricsFor(font_)->TextExtent(text).cy; }
TSize TCanvas::TextExtent(std::string_view text) const { return FontMetricsFor(font_)->TextExtent(text); }

void TCanvas::DrawTextLine(QPainter* p, int x, int y, std::string_view text, bool opaque)
{
    auto metrics = FontMetricsFor(font_);
    if (opaque && brush_.Color() != clNone)
        p->fillRect(QRect(x, y, metrics->TextWidth(text), metrics->Height()), ToQColor(brush_.Color()));
    if (text.empty() || font_.Color() == clNone)
        return;
    p->setFont(ToQFont(font_));
    p->setPen(ToQColor(font_.Color()));
    const QString s = ToQString(text);
    if (font_.Orientation() != 0) {
        p->save();
        p->translate(x, y);
        p->rotate(-font_.Orientation() / 10.0);
        p->drawText(QPoint(0, metrics->Ascent()), s);
        p->restore();
        return;
    }
    p->drawText(QPoint(x, y + metrics->Ascent()), s);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    auto metrics = FontMetricsFor(font_);
    const int width = metrics->TextWidth(text);
    int left = x, top = y;
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (textAlign_ & TA_RIGHT)
        left = x - width;
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        top = y - metrics->Ascent();
    else if (textAlign_ & TA_BOTTOM)
        top = y - metrics->Height();
    if (QPainter* p = Begin())
        DrawTextLine(p, left, top, text, brush_.Style() == bsSolid);
    penPos_ = {x + width, y};
}

void TCanvas::TextOutW(int x, int y, std::u16string_view text)
{
    QPainter* p = Begin();
    if (!p || text.empty() || font_.Color() == clNone)
        return;
    p->setFont(ToQFont(font_));
    p->setPen(ToQColor(font_.Color()));
    p->drawText(QPoint(x, y + FontMetricsFor(font_)->Ascent()), QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text)
{
    QPainter* p = Begin();
    if (!p)
        return;
    Save();
    IntersectClipRect(r);
    if (brush_.Style() == bsSolid)
        FillWithBrush(p, r, brush_, false);
    const TPoint pos = penPos_;
    TBrushStyle style = brush_.Style();
    brush_.BeginUpdate();
    brush_.SetStyle(bsClear);
    TextOut(x, y, text);
    brush_.SetStyle(style);
    brush_.EndUpdate();
    penPos_ = pos;
    Restore();
}

int TCanvas::DrawText(std::string_view text, TRect& r, unsigned flags)
{
    auto metrics = FontMetricsFor(font_);
    TDrawTextLayout layout = LayoutDrawText(*metrics, text, r, flags);
    if (flags & DT_CALCRECT) {
        r = layout.Bounds;
        return layout.Result;
    }
    QPainter* p = Begin();
    if (!p)
        return layout.Result;
    const bool clipped = !(flags & DT_NOCLIP);
    if (clipped) {
        Save();
        IntersectClipRect(r);
    }
    const bool opaque = brush_.Style() == bsSolid && brush_.Color() != clNone;
    for (const TTextLayoutLine& line : layout.Lines) {
        if (opaque)
            p->fillRect(QRect(line.X, line.Y, line.Width, layout.LineHeight), ToQColor(brush_.Color()));
        if (!(flags & DT_PREFIXONLY))
            for (const TTextRun& run : line.Runs)
                DrawTextLine(p, line.X + run.X, line.Y, run.Text, false);
        if (line.MnemonicX >= 0 && line.MnemonicWidth > 0) {
            const int y = line.Y + metrics->Ascent() + 1;
            p->fillRect(QRect(line.MnemonicX, y, line.MnemonicWidth, 1), ToQColor(font_.Color()));
        }
    }
    if (clipped)
        Restore();
    return layout.Result;
}

void TCanvas::DrawImage(QPainter* p, const TRect& dest, const QImage& image, const TRect& source, TCopyMode mode)
{
    const TRect d = Normalized(dest);
    if (IsRectEmpty(d))
        return;
    auto fill = [&](QPainter::CompositionMode m, const QBrush& b) {
        p->setCompositionMode(m);
        p->fillRect(ToQRect(d), b);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    switch (mode) {
    case cmBlackness: fill(QPainter::CompositionMode_Source, Qt::black); return;
    case cmWhiteness: fill(QPainter::CompositionMode_Source, Qt::white); return;
    case cmDstInvert: fill(QPainter::RasterOp_NotDestination, Qt::black); return;
    case cmPatCopy: FillWithBrush(p, d, brush_, false); return;
    case cmPatInvert:
        fill(QPainter::RasterOp_SourceXorDestination, QBrush(ToQColor(brush_.Color())));
        return;
    default: break;
    }
    const TRect s = Normalized(source);
    if (image.isNull() || IsRectEmpty(s))
        return;
    const bool mirrorX = (dest.Width() < 0) != (source.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (source.Height() < 0);
    // A part of the image drawn as it is, wholly inside it, is drawn from the image itself:
    // a copy of a window-sized part costs more than drawing it.
    const bool inPlace = !mirrorX && !mirrorY && s.Width() == d.Width() && s.Height() == d.Height() &&
                         image.rect().contains(ToQRect(s));
    QImage sub;
    if (!inPlace) {
        sub = image.copy(ToQRect(s));
        if (mirrorX || mirrorY)
            sub = sub.mirrored(mirrorX, mirrorY);
        if (sub.width() != d.Width() || sub.height() != d.Height())
            sub = sub.scaled(d.Width(), d.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
    switch (mode) {
    case cmSrcPaint: m = QPainter::RasterOp_SourceOrDestination; break;
    case cmSrcAnd: m = QPainter::RasterOp_SourceAndDestination; break;
    case cmSrcInvert: m = QPainter::RasterOp_SourceXorDestination; break;
    case cmSrcErase: m = QPainter::RasterOp_SourceAndNotDestination; break;
    case cmNotSrcCopy: m = QPainter::RasterOp_NotSource; break;
    case cmNotSrcErase: m = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case cmMergePaint: m = QPainter::RasterOp_NotSourceOrDestination; break;
    default: break;
    }
    p->setCompositionMode(m);
    if (inPlace)
        p->drawImage(QPoint(d.Left, d.Top), image, ToQRect(s));
    else
        p->drawImage(QPoint(d.Left, d.Top), sub);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    QPainter* p = Begin();
    if (!p || bitmap.Empty())
        return;
    const TRect whole = Rect(0, 0, bitmap.Width(), bitmap.Height());
    if (bitmap.Transparent())
        DrawImage(p, dest, WithKeyTransparent(bitmap.Image(), bitmap.TransparentColor()), whole, cmSrcCopy);
    else
        DrawImage(p, dest, bitmap.Image(), whole, copyMode_);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    QPainter* p = Begin();
    if (!p)
        return;
    source.Begin();
    QImage* img = source.DeviceImage();
    if (!img)
        return;
    // Onto itself a canvas copies from a snapshot of the pixels it reads (not of the whole
    // image: a gradient mirrors its quarters this way); another's are read in place.
    if (img == DeviceImage()) {
        const TRect from = source.ToDevice(sourceRect);
        const TRect box = Normalized(from);
        DrawImage(p, dest, img->copy(ToQRect(box)), OffsetRect(from, -box.Left, -box.Top), copyMode_);
    } else {
        DrawImage(p, dest, *img, source.ToDevice(sourceRect), copyMode_);
    }
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source, TColor color)
{
    QPainter* p = Begin();
    if (!p || bitmap.Empty())
        return;
    QImage img = bitmap.Image().copy();
    const QRgb key = ToQColor(color).rgb() & 0xFFFFFF;
    const QRgb fill = ToQColor(brush_.Color()).rgb();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = fill;
    }
    DrawImage(p, dest, img, source, cmSrcCopy);
}

TRect TCanvas::ClipRect() const
{
    TRect box = clip_ ? clip_->Box() : DeviceRect();
    if (clip_)
        IntersectRect(box, box, DeviceRect());
    return OffsetRect(box, -origin_.X, -origin_.Y);
}

void TCanvas::IntersectClipRect(const TRect& r)
{
    TRegion base = clip_ ? *clip_ : TRegion(DeviceRect());
    TRegion next;
    next.Combine(base, TRegion(ToDevice(r)), RGN_AND);
    clip_ = next;
    ApplyClip();
}

void TCanvas::ExcludeClipRect(const TRect& r)
{
    TRegion base = clip_ ? *clip_ : TRegion(DeviceRect());
    TRegion next;
    next.Combine(base, TRegion(ToDevice(Normalized(r))), RGN_DIFF);
    clip_ = next;
    ApplyClip();
}

void TCanvas::SelectClipRgn(const TRegion* region)
{
    if (region)
        clip_ = *region;
    else
        clip_.reset();
    ApplyClip();
}

bool TCanvas::RectVisible(const TRect& r) const
{
    TRect d = ToDevice(Normalized(r)), tmp;
    if (!IntersectRect(tmp, d, DeviceRect()))
        return false;
    return !clip_ || clip_->Intersects(d);
}

bool TCanvas::PtVisible(TPoint pt) const
{
    TPoint d{pt.X + origin_.X, pt.Y + origin_.Y};
    return PtInRect(DeviceRect(), d) && (!clip_ || clip_->Contains(d));
}

void TCanvas::SetViewportOrg(TPoint origin)
{
    origin_ = origin;
    ApplyClip();
}

int TCanvas::Save()
{
    saved_.push_back(std::unique_ptr<State>(
        new State{font_, pen_, brush_, penPos_, copyMode_, textAlign_, fillMode_, origin_, clip_}));
    return static_cast<int>(saved_.size());
}

void TCanvas::Restore(int saved)
{
    if (saved_.empty())
        return;
    size_t keep = saved < 0 ? saved_.size() - 1 : static_cast<size_t>(std::max(0, saved - 1));
    if (keep >= saved_.size())
        return;
    State& s = *saved_[keep];
    font_.Assign(s.font);
    pen_.Assign(s.pen);
    brush_.Assign(s.brush);
    penPos_ = s.penPos;
    copyMode_ = s.copyMode;
    textAlign_ = s.textAlign;
    fillMode_ = s.fillMode;
    origin_ = s.origin;
    clip_ = s.clip;
    saved_.resize(keep);
    ApplyClip();
}

TPainterCanvas::~TPainterCanvas() { Detach(); }

void TPainterCanvas::Attach(QPainter* painter, const TRect& deviceRect)
{
    Detach();
    painter_ = painter;
    deviceRect_ = deviceRect;
    painter_->save();
    ConfigurePainter(painter_);
}

void TPainterCanvas::Detach()
{
    if (!painter_)
        return;
    PainterEnded();
    painter_->restore();
    painter_ = nullptr;
}

QImage* TPainterCanvas::DeviceImage()
{
    QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}
