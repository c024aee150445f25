// Painting of the tab control: background, the cards of the rows, each tab (background,
// image, caption, highlight bar, focus rectangle) and the outlines. Outlines are recorded as
// a short list of commands and played back by one executor, so card frames and tab shapes
// share the shading rules.
#include "controls/containers/RzTabs.h"

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/containers/RzTabButtons.h"

#include "platform/graphics/FontMetrics.h"
#include "platform/text/Cp950.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

enum : int { ocPenColor = 0, ocNothing = 1, ocStart = 2, ocMove = 3, ocLine = 4, ocShade30 = 5, ocShade15 = 6 };

void Add(std::vector<int>& list, int code, TPoint p)
{
    list.insert(list.end(), {code, p.X, p.Y});
}

// The tab-shape point count each style draws.
size_t OutlinePoints(TRzTabStyle style, bool soft)
{
    switch (style) {
    case tsSingleSlant:
    case tsBackSlant: return soft ? 6 : 5;
    case tsDoubleSlant: return soft ? 6 : 4;
    case tsCutCorner: return 5;
    case tsRoundCorners: return 6;
    }
    return 0;
}

}  // namespace

// The parent's face behind the area of the control, painted into a bitmap of its own so
// that the shadow can read back the pixels it darkens. The parent gets a painter canvas, as
// in its own paint: a custom-control parent (a panel) paints nothing into any other canvas,
// and the strip would show a blank face. Only the area is painted: the shadow needs a pixel
// line, not the parent's whole face.
std::unique_ptr<TBitmap> TRzCustomTabControl::ParentImage(const TRect& area)
{
    QImage pixels(std::max(1, area.Width()), std::max(1, area.Height()), QImage::Format_RGB32);
    pixels.fill(Qt::white);
    {
        QPainter painter(&pixels);
        TPainterCanvas canvas;
        canvas.Attach(&painter, Rect(0, 0, pixels.width(), pixels.height()));
        canvas.SetViewportOrg(Point(-area.Left, -area.Top));
        DrawParentImage(this, canvas, false);
        canvas.Detach();
    }
    auto image = std::make_unique<TBitmap>();
    image->SetImage(pixels);
    return image;
}

// Painting the parent's face behind a transparent strip may make the parent paint its
// children, this one included: an inner paint would take over this paint's canvas.
void TRzCustomTabControl::PaintWindow(TCanvas* canvas)
{
    if (painting_)
        return;
    painting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};
    TCustomControl::PaintWindow(canvas);
}

// Drawn straight into the widget's canvas: the window system already double-buffers it and
// clips it to what needs painting. A transparent strip has its parent paint there too: a
// picture of the whole strip, made afresh for every paint, took most of a new page's paint
// (fresh memory is slow to touch) and painted all of the parent where a little was dirty.
void TRzCustomTabControl::Paint()
{
    paintedOnce_ = true;
    TCanvas& c = *Canvas();
    const TRect all = Rect(0, 0, Width(), Height());
    bool handled = false;
    DoPaintBackground(&c, all, handled);
    if (!handled) {
        if (transparent_) {
            DrawParentImage(this, c, false);
        } else {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(backgroundColor_);
            c.FillRect(all);
        }
    }
    // The strip buttons are not invalidated here: they are windows of their own over the
    // strip, and the window system repaints them with whatever part of the strip is painted.
    // Invalidating them from this paint makes the strip behind them dirty again, so a strip
    // with a page open never stopped painting.
    PaintTabs(c);
    if (dropMarkShown_)
        PaintDropMark(c, dropMarkRect_);
}

void TRzCustomTabControl::PaintTabs(TCanvas& c)
{
    const int count = tabs_.Count();
    if (count == 0) {
        PaintCard(c, 0);
        return;
    }
    int f = 0;
    for (int i = 0; i < count; ++i)
        if (tabs_.Items(i)->Visible && tabs_.Items(i)->Row == 0) {
            f = i;
            break;
        }
    const int start = f == 0 ? count - 1 : f - 1;
    int row = geo_.RowCount - 1;
    for (int k = 0; k < count; ++k) {
        const int i = (start - k + count) % count;
        const TRzTabData& tab = *tabs_.Items(i);
        if (!tab.Visible || !geo_.IsTabShown(i) || i < geo_.FirstShownTab || i == tabIndex_)
            continue;
        if (row > tab.Row && row > 0) {
            PaintCard(c, row);
            row = tab.Row;
        }
        PaintTab(c, i);
    }
    if (row == 1)
        PaintCard(c, 1);
    if (tabIndex_ >= 0 && tabIndex_ >= geo_.FirstShownTab && geo_.IsTabShown(tabIndex_))
        PaintTab(c, tabIndex_);
    PaintCard(c, 0);
}

void TRzCustomTabControl::PaintCard(TCanvas& c, int row)
{
    TRect r = geo_.CardRect(row);
    if (IsRectEmpty(r))
        return;
    if (opt_.ShowCard) {
        ++r.Right;
        ++r.Bottom;
    }
    bool handled = false;
    DoPaintCardBackground(&c, row, r, handled);
    if (!handled) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(useColoredTabs_ && tabIndex_ >= 0 ? tabs_.Items(tabIndex_)->Color : Color());
        c.FillRect(r);
    }
    if (!opt_.ShowCardFrame)
        return;
    outline_.clear();
    Add(outline_, ocStart, Point(1, row));
    AddCardFrame(row);
    RunOutline(c);
}

void TRzCustomTabControl::AddCardFrame(int row)
{
    const TRect r = geo_.CardRect(row);
    const TPoint c0{r.Left, r.Top}, c1{r.Right, r.Top}, c2{r.Right, r.Bottom}, c3{r.Left, r.Bottom};
    const bool gap = row == 0 && tabIndex_ >= 0 && tabs_.Count() > 0 && geo_.IsTabShown(tabIndex_) &&
                     tabIndex_ >= geo_.FirstShownTab;
    TPoint p, q;
    if (gap) {
        const std::vector<TPoint> logical = geo_.BuildTabPoints(geo_.LogicalTabRect(tabIndex_, tabIndex_));
        p = geo_.LogicalToClient(Point(logical.front().X + 1, logical.front().Y));
        q = geo_.LogicalToClient(logical.back());
    }
    auto move = [this](TPoint a) { Add(outline_, ocMove, a); };
    auto line = [this](TPoint a) { Add(outline_, ocLine, a); };
    auto at = [](TPoint a, int dx, int dy) { return Point(a.X + dx, a.Y + dy); };
    outline_.push_back(ocPenColor);
    const bool full = opt_.ShowFullFrame;
    const bool round = opt_.TabStyle == tsRoundCorners;
    const bool shadow = opt_.TabOrientation == toTop && opt_.TabSequence == tsStandard && opt_.ShowShadow;
    const int in = shadow ? 2 : 0;

    switch (opt_.TabOrientation) {
    case toTop:
        if (!full) {
            move(c0);
            if (gap) {
                line(p);
                move(q);
            }
            line(at(c1, 1, 0));
        } else if (gap && round) {
            move(at(c3, 0, -in));
            line(c0);
            line(p);
            move(q);
            line(at(c1, -in, 0));
            line(at(c2, -in, -in));
            line(at(c3, -1, -in));
        } else {
            move(c0);
            if (gap) {
                line(p);
                move(q);
            }
            line(at(c1, -in, 0));
            line(at(c2, -in, -in));
            line(at(c3, 0, -in));
            line(gap ? at(c0, 0, -1) : c0);
        }
        break;
    case toLeft:
        if (!full) {
            move(at(c3, -1, 0));
            if (gap) {
                line(at(p, -1, 0));
                move(at(q, -1, 0));
            }
            line(at(c0, -1, -1));
        } else {
            move(c0);
            line(c1);
            line(c2);
            line(c3);
            if (gap) {
                line(p);
                move(q);
            }
            line(c0);
        }
        break;
    case toBottom:
        if (!full) {
            move(at(c2, 0, 1));
            if (gap) {
                line(Point(q.X - 1, q.Y + 1));
                move(Point(p.X - 1, q.Y + 1));
            }
            line(at(c3, -1, 1));
        } else {
            move(c0);
            line(c1);
            line(c2);
            if (gap) {
                line(Point(q.X - 1, q.Y));
                move(Point(p.X - 1, q.Y));
            }
            line(c3);
            line(c0);
        }
        break;
    case toRight:
        if (!full) {
            move(at(c1, 1, 0));
            if (gap) {
                line(at(p, 1, 0));
                move(at(q, 1, 0));
            }
            line(at(c2, 1, 1));
        } else {
            move(c0);
            line(c1);
            if (gap) {
                line(p);
                move(q);
            }
            line(c2);
            line(c3);
            line(c0);
        }
        break;
    }

    if (shadow && !hotStripRepaint_) {
        move(Point(c1.X - 1, c1.Y + 1));
        Add(outline_, ocShade30, Point(c1.X - 1, c2.Y - 1));
        Add(outline_, ocShade30, Point(c3.X, c3.Y - 1));
        move(Point(c1.X - 1, c1.Y));
        Add(outline_, ocShade15, c1);
        Add(outline_, ocShade15, c2);
        Add(outline_, ocShade15, c3);
        Add(outline_, ocShade15, Point(c3.X, c3.Y - 1));
    }
}

void TRzCustomTabControl::AddTabOutline(int index)
{
    const std::vector<TPoint> p = geo_.ClientTabPoints(index, tabIndex_);
    if (p.size() != OutlinePoints(opt_.TabStyle, opt_.SoftCorners && opt_.TabStyle != tsCutCorner &&
                                                      opt_.TabStyle != tsRoundCorners))
        throw ERzTabControlError("Incorrect number of points in tab shape");
    outline_.push_back(ocPenColor);
    if (opt_.TabStyle != tsRoundCorners) {
        Add(outline_, ocMove, p[0]);
        for (size_t i = 1; i < p.size(); ++i)
            Add(outline_, ocLine, p[i]);
        return;
    }
    // Round corners are drawn from the outer edge toward the card in two strokes, so both card
    // ends get their last pixel.
    if (opt_.TabOrientation == toLeft) {
        Add(outline_, ocMove, p[1]);
        Add(outline_, ocLine, p[0]);
        Add(outline_, ocMove, p[1]);
        for (size_t i = 2; i < 6; ++i)
            Add(outline_, ocLine, p[i]);
    } else {
        Add(outline_, ocMove, p[4]);
        Add(outline_, ocLine, p[5]);
        Add(outline_, ocMove, p[4]);
        for (int i = 3; i >= 0; --i)
            Add(outline_, ocLine, p[static_cast<size_t>(i)]);
    }
}

void TRzCustomTabControl::RunOutline(TCanvas& c)
{
    TColor frame = FrameColor();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(1);
    for (size_t i = 0; i < outline_.size();) {
        const int code = outline_[i];
        if (code < ocStart) {
            if (code == ocPenColor)
                c.Pen()->SetColor(frame);
            ++i;
            continue;
        }
        const TPoint to{outline_[i + 1], outline_[i + 2]};
        i += 3;
        switch (code) {
        case ocStart: frame = FrameColor(); break;
        case ocMove: c.MoveTo(to.X, to.Y); break;
        case ocLine: c.LineTo(to.X, to.Y); break;
        default: {
            const uint8_t weight = code == ocShade30 ? 30 : 15;
            const TPoint from = c.PenPos();
            const int x0 = std::min(from.X, to.X), x1 = std::max(from.X, to.X);
            const int y0 = std::min(from.Y, to.Y), y1 = std::max(from.Y, to.Y);
            const std::unique_ptr<TBitmap> parent = ParentImage(Rect(x0, y0, x1 + 1, y1 + 1));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    c.SetPixel(x, y, BlendColors(clBlack, parent->Canvas()->Pixel(x - x0, y - y0), weight));
            c.MoveTo(to.X, to.Y);
        }
        }
    }
}

void TRzCustomTabControl::PaintTab(TCanvas& c, int index)
{
    const TRect r = GetTabRect(index);
    if (!c.RectVisible(InflateRect(r, 1, 1)))
        return;
    if (const TRegion* region = GetTabRegion(index, r)) {
        c.Save();
        c.SelectClipRgn(region);
        PaintTabBackground(c, index, r);
        PaintTabContents(c, index, r, region);
        c.Restore();
    }
    outline_.clear();
    Add(outline_, ocStart, Point(0, index));
    AddTabOutline(index);
    RunOutline(c);
}

void TRzCustomTabControl::PaintTabBackground(TCanvas& c, int index, const TRect& r)
{
    bool handled = false;
    DoPaintTabBackground(&c, index, r, handled);
    if (handled)
        return;
    const TRzTabData& tab = *tabs_.Items(index);
    TColor current = Color(), unselected = tabColors_.Unselected(), shade = tabColors_.Shadow();
    if (useColoredTabs_) {
        current = unselected = tab.Color;
        shade = ColorToRGB(tab.Color) == ColorToRGB(clWhite) ? clBtnFace : DarkerColor(tab.Color, 30);
    }
    const TRect area = Rect(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    c.Brush()->SetStyle(bsSolid);
    if (index == tabIndex_) {
        c.Brush()->SetColor(current);
        c.FillRect(area);
    } else if (useGradients_ && IsHighColorDisplay()) {
        switch (opt_.TabOrientation) {
        case toTop: PaintGradient(c, area, gdHorizontalEnd, unselected, shade); break;
        case toLeft: PaintGradient(c, area, gdVerticalEnd, unselected, shade); break;
        case toBottom: PaintGradient(c, area, gdHorizontalEnd, shade, unselected); break;
        case toRight: PaintGradient(c, area, gdVerticalEnd, shade, unselected); break;
        }
    } else {
        c.Brush()->SetColor(unselected);
        c.FillRect(area);
    }
    lastTabBackground_ = c.Brush()->Color();
}

void TRzCustomTabControl::PaintTabContents(TCanvas& c, int index, const TRect& r, const TRegion*)
{
    const TRzTabData& tab = *tabs_.Items(index);
    const TRzTabOrientation o = opt_.TabOrientation;
    const bool side = opt_.Vertical();
    const int sh = geo_.SlantWidth(r.Height()), sw = geo_.SlantWidth(r.Width()), cc = opt_.CutCornerSize;
    TRect cr = r;
    auto move = [&cr](int dx, int dy) { cr = OffsetRect(cr, dx, dy); };
    switch (opt_.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant: {
        const bool back = opt_.TabStyle == tsBackSlant;
        const int along = back ? -1 : 1;
        cr = InflateRect(cr, -1, -1);
        if (!side) {
            if (back)
                cr.Left += 2 * sh + 2;
            else
                cr.Right -= 2 * sh + 2;
            move(3 * along, 0);
            if (o == toTop)
                cr.Top += 2;
            else {
                cr.Bottom -= 2;
                move(0, along);
            }
        } else {
            const bool toEnd = (o == toRight) != back;
            if (toEnd)
                cr.Bottom -= 2 * sw + 2;
            else
                cr.Top += 2 * sw + 2;
            move(0, toEnd ? 2 : -2);
            move(0, along);
            if (o == toLeft)
                cr.Left += 2;
            else {
                cr.Right -= 2;
                move(1, 0);
            }
        }
        break;
    }
    case tsDoubleSlant:
        if (!side) {
            cr = InflateRect(InflateRect(cr, 1, -1), -sh, 0);
            move(1, 0);
            if (o == toTop)
                cr.Top += 2;
            else {
                cr.Bottom -= 2;
                move(0, 1);
            }
        } else {
            cr = InflateRect(InflateRect(cr, -1, 1), 0, -sw);
            cr.Bottom += 2;
            move(0, 1);
            if (o == toLeft)
                cr.Left += 2;
            else {
                cr.Right -= 2;
                move(1, 0);
            }
        }
        break;
    case tsCutCorner:
        if (!side) {
            const bool vt = opt_.VerticalText();
            cr = vt ? InflateRect(cr, -4, -1) : InflateRect(cr, -(cc + 3), -1);
            const int edge = vt ? cc + 3 : 3;
            if (o == toTop)
                cr.Top += edge;
            else {
                cr.Bottom -= edge;
                move(0, 1);
            }
        } else {
            const bool vt = opt_.VerticalText();
            cr = vt ? InflateRect(cr, -1, -(cc + 3)) : InflateRect(cr, -1, -4);
            const int edge = vt ? 5 : cc + 5;
            if (o == toLeft)
                cr.Left += edge;
            else {
                cr.Right -= edge;
                move(1, 0);
            }
        }
        break;
    case tsRoundCorners:
        cr = opt_.VerticalText() ? InflateRect(cr, -2, -4) : InflateRect(cr, -4, -2);
        break;
    }
    cr = InflateRect(cr, -1, -1);

    const bool hasImage = images_ && tab.ImageIndex != -1;
    const int iw = hasImage ? images_->Width() : 0, ih = hasImage ? images_->Height() : 0;
    const int g = tab.ImageIndex != -1 ? opt_.ImageMargin : 0;
    TRect tr = cr, ir = cr;
    switch (opt_.ImagePosition) {
    case ipLeft: tr.Left += iw + g; ir.Right = ir.Left + iw; break;
    case ipTop: tr.Top += ih + g; ir.Bottom = ir.Top + ih; break;
    case ipRight: tr.Right -= iw + g; ir.Left = ir.Right - iw; break;
    case ipBottom: tr.Bottom -= ih + g; ir.Top = ir.Bottom - ih; break;
    default: break;
    }
    if (hasImage) {
        if (opt_.ImagePosition != ipStretch) {
            const int x = imageAlignment_ == haLeft ? ir.Left
                          : imageAlignment_ == haRight ? ir.Right - iw
                                                       : ir.Left + (ir.Width() - iw) / 2;
            const int y = imageAlignmentVertical_ == vaTop ? ir.Top
                          : imageAlignmentVertical_ == vaBottom ? ir.Bottom - ih
                                                                : ir.Top + (ir.Height() - ih) / 2;
            ir = Bounds(x, y, iw, ih);
        }
        if (tab.DisabledIndex == -1)
            images_->Draw(&c, ir.Left, ir.Top, tab.ImageIndex, tab.Enabled);
        else
            images_->Draw(&c, ir.Left, ir.Top, tab.Enabled ? tab.ImageIndex : tab.DisabledIndex, true);
    }

    TColor color;
    bool handled = false;
    TColor bar = clNone;
    if (!tab.Enabled) {
        DoGetTextColor(index, tsDisabled, color, handled);
        if (!handled)
            color = textColors_.Disabled();
    } else if (hotTrack_ && index == hotTab_) {
        DoGetTextColor(index, tsHotTrack, color, handled);
        if (!handled)
            color = hotTrackStyle_ == htsText ? hotTrackColor_ : textColors_.Selected();
        if (hotTrackStyle_ == htsTab)
            bar = hotTrackColorType_ == htctActual ? hotTrackColor_ : ComplementaryColor(hotTrackColor_, 140);
    } else if (index != tabIndex_) {
        DoGetTextColor(index, tsUnselected, color, handled);
        if (!handled)
            color = textColors_.Unselected();
    } else {
        DoGetTextColor(index, tsSelected, color, handled);
        if (!handled)
            color = textColors_.Selected();
        if (hotTrack_ && hotTrackStyle_ == htsTab)
            bar = tabColors_.HighlightBar();
    }
    if (bar != clNone) {
        TRect band = InflateRect(r, 1, 1);
        switch (o) {
        case toTop: band.Bottom = band.Top + 6; break;
        case toLeft: band.Right = band.Left + 6; break;
        case toBottom: band.Top = band.Bottom - 4; break;
        case toRight: band.Left = band.Right - 4; break;
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(bar);
        c.FillRect(band);
    }
    if (!tab.Caption.empty())
        PaintCaption(c, index, tr, color);

    if (index == tabIndex_ && showFocusRect_ && Focused()) {
        TRect fr = tr;
        if (!side) {
            fr.Left -= 1, fr.Right += 1, fr.Bottom += 1;
        } else {
            fr.Top -= 1, fr.Bottom += 1;
        }
        if (opt_.TabStyle == tsRoundCorners) {
            switch (o) {
            case toTop: fr.Top += 1; break;
            case toLeft: fr.Left += 2; break;
            case toBottom: fr.Bottom -= 1; break;
            case toRight: fr.Right -= 2; break;
            }
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(lastTabBackground_);
        c.DrawFocusRect(fr);
    }
}

void TRzCustomTabControl::PaintCaption(TCanvas& c, int index, const TRect& textRect, TColor color)
{
    const TRzTabData& tab = *tabs_.Items(index);
    TFont font;
    font.Assign(*Font());
    if (opt_.BoldCurrentTab && index == tabIndex_) {
        TFontStyles style = font.Style();
        style.Include(fsBold);
        font.SetStyle(style);
    }
    const bool vt = opt_.VerticalText();
    const bool onRight = opt_.TabOrientation == toRight;
    if (vt)
        font = CreateRotatedFont(font, onRight ? 270 : 90);
    font.SetColor(color);
    c.SetFont(font);
    c.Brush()->SetStyle(bsClear);
    TRzTabMeasure measure = Measure();
    TFont plain;
    plain.Assign(font);
    plain.SetOrientation(0);
    auto metrics = FontMetricsFor(plain);
    measure.LineExtent = [metrics](std::string_view line) { return metrics->TextExtent(line); };
    const TSize whole = TabCaptionExtent(tab.Caption, measure, vt);

    TRect tr = textRect;
    if (!vt) {
        const int spare = tr.Height() - whole.cy;
        if (textAlignmentVertical_ == vaCenter)
            tr.Top += spare / 2, tr.Bottom -= spare / 2;
        else if (textAlignmentVertical_ == vaBottom)
            tr.Top = tr.Bottom - whole.cy;
    } else if (onRight) {
        if (textAlignment_ == haLeft)
            tr.Right = tr.Left + whole.cx;
        else if (textAlignment_ == haCenter)
            tr.Left += (tr.Width() - whole.cx) / 2, tr.Right = tr.Left + whole.cx;
    } else {
        if (textAlignment_ == haRight)
            tr.Left = tr.Right - whole.cx;
        else if (textAlignment_ == haCenter)
            tr.Left += (tr.Width() - whole.cx) / 2, tr.Right = tr.Left + whole.cx;
    }

    int before = 0;
    for (const AnsiString& line : TabCaptionLines(tab.Caption)) {
        const TSize e = metrics->TextExtent(TabLineText(line));
        int x, y;
        if (!vt) {
            const int spare = tr.Width() - e.cx;
            x = tr.Left + (textAlignment_ == haLeft ? 0 : textAlignment_ == haCenter ? spare / 2 : spare);
            y = tr.Top + before;
            before += e.cy;
        } else {
            const int spare = tr.Height() - e.cx;
            const int half = spare / 2;
            if (onRight) {
                x = tr.Right - before;
                y = tr.Top + (textAlignmentVertical_ == vaTop ? 0 : textAlignmentVertical_ == vaCenter ? half : spare);
            } else {
                x = tr.Left + before;
                y = tr.Bottom - (textAlignmentVertical_ == vaTop ? spare : textAlignmentVertical_ == vaCenter ? half : 0);
            }
            before += e.cy;
        }
        // Pieces: the text before the accelerator, the accelerator underlined, the rest.
        std::string_view text = line;
        const size_t amp = text.find('&');
        std::vector<std::pair<AnsiString, bool>> pieces;
        if (amp == std::string_view::npos) {
            pieces.emplace_back(AnsiString(text), false);
        } else if (amp + 1 < text.size() && text[amp + 1] == '&') {
            pieces.emplace_back(AnsiString(text.substr(0, amp + 1)), false);
            pieces.emplace_back(AnsiString(text.substr(amp + 2)), false);
        } else {
            pieces.emplace_back(AnsiString(text.substr(0, amp)), false);
            if (amp + 1 < text.size()) {
                const size_t len = amp + 2 < text.size() && IsLeadByte(static_cast<unsigned char>(text[amp + 1])) ? 2 : 1;
                pieces.emplace_back(AnsiString(text.substr(amp + 1, len)), true);
                pieces.emplace_back(AnsiString(text.substr(amp + 1 + len)), false);
            }
        }
        for (const auto& [piece, underline] : pieces) {
            if (piece.empty())
                continue;
            TFontStyles style = font.Style();
            if (underline)
                style.Include(fsUnderline);
            c.Font()->SetStyle(style);
            c.TextOut(x, y, piece);
            const int advance = metrics->TextWidth(piece);
            if (!vt)
                x += advance;
            else if (onRight)
                y += advance;
            else
                y -= advance;
        }
        c.Font()->SetStyle(font.Style());
    }
    c.Brush()->SetStyle(bsSolid);
}

void TRzCustomTabControl::DoGetTextColor(int index, TRzTextStyle style, TColor& color, bool& handled)
{
    if (OnGetTextColor)
        OnGetTextColor(this, index, style, color, handled);
}

void TRzCustomTabControl::DoPaintBackground(TCanvas* canvas, const TRect& rect, bool& handled)
{
    if (OnPaintBackground)
        OnPaintBackground(this, canvas, rect, handled);
}

void TRzCustomTabControl::DoPaintCardBackground(TCanvas* canvas, int row, const TRect& rect, bool& handled)
{
    if (OnPaintCardBackground)
        OnPaintCardBackground(this, canvas, row, rect, handled);
}

void TRzCustomTabControl::DoPaintTabBackground(TCanvas* canvas, int index, const TRect& rect, bool& handled)
{
    if (OnPaintTabBackground)
        OnPaintTabBackground(this, canvas, index, rect, handled);
}
