#include "controls/containers/RzTabGeometry.h"

#include <algorithm>
#include <cstdlib>

AnsiString TabLineText(std::string_view line)
{
    AnsiString text;
    bool dropped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '&' && i + 1 < line.size() && line[i + 1] == '&') {
            text += '&';
            ++i;
        } else if (line[i] == '&' && !dropped) {
            dropped = true;
        } else {
            text += line[i];
        }
    }
    return text;
}

std::vector<AnsiString> TabCaptionLines(std::string_view caption)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = caption.find("\r\n", start);
        if (at == std::string_view::npos) {
            lines.emplace_back(caption.substr(start));
            return lines;
        }
        lines.emplace_back(caption.substr(start, at - start));
        start = at + 2;
    }
}

TSize TabCaptionExtent(std::string_view caption, const TRzTabMeasure& measure, bool verticalText)
{
    TSize total;
    if (caption.empty())
        return total;
    for (const AnsiString& line : TabCaptionLines(caption)) {
        TSize e = measure.LineExtent ? measure.LineExtent(TabLineText(line)) : TSize{};
        if (verticalText) {
            std::swap(e.cx, e.cy);
            total.cx += e.cx;
            total.cy = std::max(total.cy, e.cy);
        } else {
            total.cx = std::max(total.cx, e.cx);
            total.cy += e.cy;
        }
    }
    return total;
}

int TRzTabGeometry::SlantWidth(int h) const
{
    switch (opt_.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        return h / 2;
    case tsDoubleSlant:
        return h;
    default:
        return opt_.TabOverlap;
    }
}

TSize TRzTabGeometry::MinContentSize(const TRzTabMeasure& measure) const
{
    const TSize e = TabCaptionExtent(opt_.TabStyle == tsRoundCorners ? "AAA" : "A", measure, opt_.VerticalText());
    if (opt_.VerticalText())
        return {measure.FontHeight, e.cy};
    return {e.cx, measure.FontHeight};
}

TSize TRzTabGeometry::ContentSize(const TRzTabData& tab, const TRzTabMeasure& measure) const
{
    TSize image;
    if (measure.HasImages && tab.ImageIndex != -1)
        image = {measure.ImageWidth, measure.ImageHeight};
    const TSize text = TabCaptionExtent(tab.Caption, measure, opt_.VerticalText());
    TSize s;
    switch (opt_.ImagePosition) {
    case ipLeft:
    case ipRight:
        s = {opt_.ImageMargin + image.cx + text.cx, std::max(image.cy, text.cy)};
        break;
    case ipTop:
    case ipBottom:
        s = {std::max(image.cx, text.cx), opt_.ImageMargin + image.cy + text.cy};
        break;
    case ipBack:
        s = {std::max(image.cx, text.cx), std::max(image.cy, text.cy)};
        break;
    case ipStretch:
        s = text;
        break;
    }
    const TSize m = MinContentSize(measure);
    if (opt_.TabWidth == 0)
        s.cx = std::max(s.cx, m.cx);
    if (opt_.TabHeight == 0)
        s.cy = std::max(s.cy, m.cy);
    return s;
}

TSize TRzTabGeometry::TabSize(TSize content) const
{
    const int cx = content.cx, cy = content.cy, c = opt_.CutCornerSize, th = opt_.TabHeight;
    const bool side = opt_.Vertical();
    TSize s;
    switch (opt_.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        s = side ? TSize{cx + 6, 2 * SlantWidth(cx + 6) + cy + 6 + th / 2}
                 : TSize{2 * SlantWidth(cy + 6) + cx + 6 + th / 2, cy + 6};
        break;
    case tsDoubleSlant:
        s = side ? TSize{cx + 6, 2 * SlantWidth(cx + 2) + cy + 6 + th} : TSize{2 * SlantWidth(cy + 2) + cx + 6 + th, cy + 6};
        break;
    case tsCutCorner:
        if (opt_.VerticalText())
            s = side ? TSize{cx + 7, 2 * c + cy + 8} : TSize{cx + 10, cy + c + 7};
        else
            s = side ? TSize{cx + c + 7, cy + 10} : TSize{2 * c + cx + 8, cy + 7};
        break;
    case tsRoundCorners:
        s = opt_.VerticalText() ? TSize{cx + 6, cy + 16} : TSize{cx + 16, cy + 6};
        break;
    }
    if (opt_.TabWidth > 0)
        s.cx = opt_.TabWidth;
    if (opt_.TabHeight > 0)
        s.cy = opt_.TabHeight;
    return s;
}

void TRzTabGeometry::MeasureTabs(const TRzTabMeasure& measure)
{
    const TSize m = MinContentSize(measure);
    TSize cmax, tmax;
    for (int i = 0; i < tabs_.Count(); ++i) {
        const TRzTabData& tab = *tabs_.Items(i);
        if (!tab.Visible)
            continue;
        const TSize c = ContentSize(tab, measure);
        cmax = {std::max(cmax.cx, c.cx), std::max(cmax.cy, c.cy)};
        const TSize t = TabSize({std::max(c.cx, m.cx), std::max(c.cy, m.cy)});
        tmax = {std::max(tmax.cx, t.cx), std::max(tmax.cy, t.cy)};
    }
    FixedDimension = opt_.Vertical() ? tmax.cx : tmax.cy;

    ButtonSize = measure.ButtonTextHeight + 4 + (opt_.VerticalText() ? 2 : 0);
    const bool fixed = (!opt_.Vertical() && !opt_.VerticalText() && opt_.TabHeight >= 1) ||
                       (opt_.Vertical() && opt_.VerticalText() && opt_.TabWidth >= 1);
    ButtonSize = fixed ? std::max(ButtonSize, FixedDimension - 2) : std::min(ButtonSize, FixedDimension - 2);

    std::vector<int> lengths(static_cast<size_t>(tabs_.Count()), 0);
    for (int i = 0; i < tabs_.Count(); ++i) {
        const TRzTabData& tab = *tabs_.Items(i);
        if (!tab.Visible)
            continue;
        TSize c = ContentSize(tab, measure);
        if (opt_.Vertical())
            c.cx = std::max(c.cx, cmax.cx);
        else
            c.cy = std::max(c.cy, cmax.cy);
        const TSize s = TabSize(c);
        lengths[static_cast<size_t>(i)] = opt_.Vertical() ? s.cy : s.cx;
    }
    LayoutTabs(lengths);
    JustifyRows();
}

int TRzTabGeometry::AvailableLength(int rows) const
{
    return StripLength() - 2 * opt_.Margin - (rows - 1) * opt_.RowIndent;
}

// Rows are filled as the layout fills them; each extra row costs one RowIndent of length, so
// the count is retried with one more row until the rows suffice. A tab always fits alone on
// an empty row, so no more rows than visible tabs are ever needed: that bounds the retries.
int TRzTabGeometry::CountRows(const std::vector<int>& lengths) const
{
    if (!opt_.MultiLine)
        return 1;
    int visible = 0;
    for (int i = 0; i < tabs_.Count(); ++i)
        visible += tabs_.Items(i)->Visible;
    const int s = SlantWidth(FixedDimension);
    for (int target = 1;; ++target) {
        const int a = AvailableLength(target);
        int rows = 0, pos = opt_.Margin;
        bool open = false;
        for (int i = 0; i < tabs_.Count(); ++i) {
            if (!tabs_.Items(i)->Visible)
                continue;
            const int l = std::min(lengths[static_cast<size_t>(i)], a);
            if (pos + l < a) {
                rows += !open;
                open = true;
                pos += l - s + 1;
            } else if (!open) {
                ++rows;
                pos = opt_.Margin;
            } else {
                pos = opt_.Margin;
                open = false;
                --i;
            }
        }
        rows = std::max(rows, 1);
        if (rows <= target || target >= visible)
            return rows;
    }
}

void TRzTabGeometry::LayoutTabs(const std::vector<int>& lengths)
{
    RowCount = CountRows(lengths);
    const int h = FixedDimension;
    const int s = SlantWidth(h);
    int y = TabStripHeight() - h;
    int row = 0;
    int a = StripLength() - 2 * opt_.Margin;
    if (opt_.MultiLine) {
        a -= (RowCount - 1) * opt_.RowIndent;
    } else {
        if (opt_.ShowCloseButton)
            a -= CloseButtonSize() + 2;
        if (opt_.ShowMenuButton)
            a -= MenuButtonSize() + 2;
        a -= 2 * ButtonSize + 2;
    }
    const int cut = a - (opt_.TabStyle == tsRoundCorners ? 4 : 0);
    const bool reverse = opt_.Reverse();
    int pos = reverse ? -opt_.Margin : opt_.Margin;
    bool open = false;
    for (int i = 0; i < tabs_.Count(); ++i) {
        TRzTabData& tab = *tabs_.Items(i);
        if (!tab.Visible)
            continue;
        const int l = std::min(lengths[static_cast<size_t>(i)], cut);
        const bool fits = reverse ? pos - l > -a : pos + l < a;
        const bool place = !opt_.MultiLine || fits || !open;
        if (place) {
            tab.Rect = reverse ? Rect(pos - l, y, pos, y + h) : Rect(pos, y, pos + l, y + h);
            tab.Row = opt_.MultiLine ? row : 0;
            pos = reverse ? pos - l + s - 1 : pos + l - s + 1;
            open = true;
        }
        if (opt_.MultiLine && !fits) {
            pos = reverse ? -opt_.Margin : opt_.Margin;
            y += opt_.RowOverlap - h;
            ++row;
            open = false;
            if (!place)
                --i;
        }
    }
    if (!reverse)
        return;
    const int shift = opt_.MultiLine ? Width : std::abs(pos);
    for (int i = 0; i < tabs_.Count(); ++i)
        if (tabs_.Items(i)->Visible)
            tabs_.Items(i)->Rect = OffsetRect(tabs_.Items(i)->Rect, shift, 0);
}

void TRzTabGeometry::JustifyRows()
{
    const bool fixedLength = opt_.Vertical() ? opt_.TabHeight != 0 : opt_.TabWidth != 0;
    if (!opt_.MultiLine || !opt_.AlignTabs || fixedLength)
        return;
    const int room = AvailableLength(RowCount);
    const bool reverse = opt_.Reverse();
    const int count = tabs_.Count();
    for (int i = 0; i < count;) {
        if (!tabs_.Items(i)->Visible) {
            ++i;
            continue;
        }
        std::vector<TRzTabData*> run;
        const int row = tabs_.Items(i)->Row;
        int j = i;
        for (; j < count; ++j) {
            TRzTabData* t = tabs_.Items(j);
            if (!t->Visible)
                continue;
            if (t->Row != row)
                break;
            run.push_back(t);
        }
        const bool lastRow = j >= count;
        i = j;
        if (lastRow && !tabs_.Items(count - 1)->Visible)
            break;
        const int length = reverse ? run.front()->Rect.Right - run.back()->Rect.Left
                                   : run.back()->Rect.Right - run.front()->Rect.Left;
        const int free = room - (length + (opt_.TabStyle == tsRoundCorners ? 4 : 0));
        if (free < 1)
            continue;
        const int n = static_cast<int>(run.size());
        int shift = 0;
        for (int k = 0; k < n; ++k) {
            const int grow = free / n + (k < free % n ? 1 : 0);
            TRect& r = run[static_cast<size_t>(k)]->Rect;
            if (reverse) {
                r.Right -= shift;
                r.Left -= shift + grow;
            } else {
                r.Left += shift;
                r.Right += shift + grow;
            }
            shift += grow;
        }
    }
}

int TRzTabGeometry::TabStripHeight() const
{
    if (opt_.ShowCard)
        return (opt_.TabStyle == tsRoundCorners ? 3 : 0) + FixedDimension +
               (FixedDimension - opt_.RowOverlap) * (RowCount - 1);
    const bool far = opt_.TabOrientation == toBottom || opt_.TabOrientation == toRight;
    return (opt_.Vertical() ? Width : Height) - 1 - (opt_.TabStyle == tsRoundCorners && far ? 1 : 0);
}

TRect TRzTabGeometry::TabStripRect() const
{
    const int w = Width - 1, hh = Height - 1, h = TabStripHeight();
    const TRzTabOrientation o = opt_.TabOrientation;
    TRect r;
    r.Left = o == toRight ? w - h : 0;
    r.Top = o == toBottom ? hh - h : 0;
    r.Right = o == toLeft ? h : w;
    if (o == toTop && !opt_.Reverse() && opt_.ShowShadow)
        r.Right -= 2;
    r.Bottom = o == toTop ? h : hh;
    return r;
}

int TRzTabGeometry::StripLength() const
{
    const TRect s = TabStripRect();
    return opt_.Vertical() ? s.Bottom - s.Top : s.Right - s.Left;
}

int TRzTabGeometry::CloseButtonSize() const { return opt_.ShowCloseButton && tabs_.Count() > 0 ? ButtonSize : 0; }
int TRzTabGeometry::MenuButtonSize() const { return opt_.ShowMenuButton && tabs_.Count() > 0 ? ButtonSize : 0; }

int TRzTabGeometry::FirstVisibleTab() const
{
    for (int i = 0; i < tabs_.Count(); ++i)
        if (tabs_.Items(i)->Visible)
            return i;
    return -1;
}

int TRzTabGeometry::LastVisibleTab() const
{
    for (int i = tabs_.Count() - 1; i >= 0; --i)
        if (tabs_.Items(i)->Visible)
            return i;
    return -1;
}

int TRzTabGeometry::ScrollOffset() const
{
    if (FirstShownTab < 0 || FirstShownTab >= tabs_.Count())
        return 0;
    const TRect& r = tabs_.Items(FirstShownTab)->Rect;
    const int margin = opt_.Margin + (opt_.TabStyle == tsRoundCorners ? 2 : 0);
    return opt_.Reverse() ? r.Right + margin : r.Left - margin;
}

bool TRzTabGeometry::IsTabShown(int tab) const
{
    if (tab < 0 || tab >= tabs_.Count() || !tabs_.Items(tab)->Visible)
        return false;
    if (!ScrollNeeded)
        return true;
    int v = StripLength() - 2 * ButtonSize - 2 * opt_.Margin;
    if (opt_.ShowCloseButton)
        v -= CloseButtonSize() + 2;
    if (opt_.ShowMenuButton)
        v -= MenuButtonSize() + 2;
    const TRect& r = tabs_.Items(tab)->Rect;
    const int off = ScrollOffset();
    if (opt_.Reverse())
        return off >= r.Right && off - r.Left <= v;
    return off <= r.Left && r.Right - off <= v;
}

bool TRzTabGeometry::ComputeScrollNeeded() const
{
    const int first = FirstVisibleTab();
    if (opt_.MultiLine || first < 0)
        return false;
    int v = StripLength() - 2 * opt_.Margin;
    if (opt_.ShowCloseButton)
        v -= CloseButtonSize() + 2;
    if (opt_.ShowMenuButton)
        v -= MenuButtonSize() + 2;
    const int edge = opt_.Reverse() ? first : LastVisibleTab();
    return v < tabs_.Items(edge)->Rect.Right;
}

void TRzTabGeometry::UpdateScrolling()
{
    const int old = FirstShownTab;
    const int first = FirstVisibleTab();
    const int count = tabs_.Count();
    ScrollNeeded = ComputeScrollNeeded();
    if (!ScrollNeeded) {
        FirstShownTab = first;
        return;
    }
    if (FirstShownTab < 0 || FirstShownTab >= count)
        FirstShownTab = first;
    while (FirstShownTab < count && !IsTabShown(FirstShownTab))
        ++FirstShownTab;
    if (FirstShownTab < count)
        return;
    FirstShownTab = std::min(old, count) - 1;
    while (FirstShownTab >= 0 && !IsTabShown(FirstShownTab))
        --FirstShownTab;
    if (FirstShownTab < 0)
        FirstShownTab = first;
}

bool TRzTabGeometry::ScrollTabs(bool forward)
{
    const int old = FirstShownTab;
    const int count = tabs_.Count();
    if (forward) {
        if (FirstShownTab + 1 >= count || IsTabShown(LastVisibleTab()))
            return false;
        do
            ++FirstShownTab;
        while (FirstShownTab < count && !IsTabShown(FirstShownTab));
        if (FirstShownTab >= count)
            FirstShownTab = old;
    } else {
        if (FirstShownTab < 1 || IsTabShown(FirstVisibleTab()))
            return false;
        do
            --FirstShownTab;
        while (FirstShownTab >= 0 && !IsTabShown(FirstShownTab));
        if (FirstShownTab < 0)
            FirstShownTab = old;
    }
    return FirstShownTab != old;
}

bool TRzTabGeometry::ScrollIntoView(int tab)
{
    if (tab < FirstShownTab) {
        FirstShownTab = tab;
        return true;
    }
    const int old = FirstShownTab;
    while (tab > FirstShownTab && !IsTabShown(tab))
        ++FirstShownTab;
    return FirstShownTab != old;
}

TRect TRzTabGeometry::LogicalTabRect(int index, int tabIndex) const
{
    const TRzTabData& tab = *tabs_.Items(index);
    const int dx = tab.Row * opt_.RowIndent;
    TRect r = OffsetRect(tab.Rect, opt_.Reverse() ? -dx : dx, 0);
    if (opt_.TabStyle == tsRoundCorners && index == tabIndex) {
        r.Left -= 2;
        r.Right += 2;
        r.Top -= 2;
    }
    return r;
}

TPoint TRzTabGeometry::LogicalToClient(TPoint p) const
{
    const TRect s = TabStripRect();
    const int off = ScrollOffset(), x = p.X, y = p.Y;
    const bool rev = opt_.Reverse();
    switch (opt_.TabOrientation) {
    case toTop:
        return rev ? Point(s.Right - (off - x), y + s.Top) : Point(x - off + s.Left, y + s.Top);
    case toLeft:
        return rev ? Point(y + s.Left, (off - x) + s.Top) : Point(y + s.Left, s.Bottom - (x - off));
    case toBottom:
        return rev ? Point(s.Right - (off - x), s.Bottom - y) : Point(x - off + s.Left, s.Bottom - y);
    case toRight:
        return rev ? Point(s.Right - y, s.Bottom - (off - x)) : Point(s.Right - y, x - off + s.Top);
    }
    return p;
}

TRect TRzTabGeometry::GetTabRect(int index, int tabIndex) const
{
    const TRect l = LogicalTabRect(index, tabIndex);
    const TPoint a = LogicalToClient(l.TopLeft()), b = LogicalToClient(l.BottomRight());
    return Rect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

std::vector<TPoint> TRzTabGeometry::BuildTabPoints(const TRect& r) const
{
    const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom, h = b - t;
    const bool soft = opt_.SoftCorners;
    switch (opt_.TabStyle) {
    case tsSingleSlant:
        if (soft)
            return {{l, b}, {l, t + 2}, {l + 2, t}, {rt - h - 4, t}, {rt - h + 2, t + 2}, {rt, b}};
        return {{l, b}, {l, t + 2}, {l + 2, t}, {rt - h, t}, {rt, b}};
    case tsDoubleSlant:
        if (soft)
            return {{l, b}, {l + h - 2, t + 2}, {l + h + 4, t}, {rt - h - 4, t}, {rt - h + 2, t + 2}, {rt, b}};
        return {{l, b}, {l + h, t}, {rt - h, t}, {rt, b}};
    case tsCutCorner: {
        const int c = opt_.CutCornerSize;
        return {{l, b}, {l, t}, {rt - c, t}, {rt, t + c}, {rt, b}};
    }
    case tsRoundCorners:
        return {{l, b}, {l, t + 2}, {l + 2, t}, {rt - 2, t}, {rt, t + 2}, {rt, b}};
    case tsBackSlant:
        if (soft)
            return {{l, b}, {l + h - 2, t + 2}, {l + h + 4, t}, {rt - 2, t}, {rt, t + 2}, {rt, b}};
        return {{l, b}, {l + h, t}, {rt - 2, t}, {rt, t + 2}, {rt, b}};
    }
    return {};
}

std::vector<TPoint> TRzTabGeometry::ClientTabPoints(int index, int tabIndex) const
{
    std::vector<TPoint> points = BuildTabPoints(LogicalTabRect(index, tabIndex));
    for (TPoint& p : points)
        p = LogicalToClient(p);
    return points;
}

void TRzTabGeometry::BringRowToFront(int tab)
{
    if (!opt_.MultiLine || tab < 0 || tab >= tabs_.Count())
        return;
    int rows = 0;
    for (int i = 0; i < tabs_.Count(); ++i)
        rows = std::max(rows, tabs_.Items(i)->Row + 1);
    std::vector<std::pair<int, int>> extent(static_cast<size_t>(rows), {0, 0});
    std::vector<bool> found(static_cast<size_t>(rows), false);
    for (int i = 0; i < tabs_.Count(); ++i) {
        const TRzTabData& t = *tabs_.Items(i);
        if (t.Visible && !found[static_cast<size_t>(t.Row)]) {
            found[static_cast<size_t>(t.Row)] = true;
            extent[static_cast<size_t>(t.Row)] = {t.Rect.Top, t.Rect.Bottom};
        }
    }
    const int shift = (rows - tabs_.Items(tab)->Row) % rows;
    for (int i = 0; i < tabs_.Count(); ++i) {
        TRzTabData& t = *tabs_.Items(i);
        if (!t.Visible)
            continue;
        t.Row = (t.Row + shift) % rows;
        t.Rect.Top = extent[static_cast<size_t>(t.Row)].first;
        t.Rect.Bottom = extent[static_cast<size_t>(t.Row)].second;
    }
}

TRect TRzTabGeometry::CardRect(int row) const
{
    TRect r = Rect(0, 0, Width - 1, Height - 1);
    if (tabs_.Count() == 0 && opt_.ShowCard)
        return r;
    const int h = TabStripHeight(), d = FixedDimension - opt_.RowOverlap;
    const int a = h - d * row, b = d * row, c = opt_.RowIndent * row, e = opt_.RowIndent * (RowCount - row - 1);
    const bool rev = opt_.Reverse();
    switch (opt_.TabOrientation) {
    case toTop:
        r.Top += a, r.Bottom -= b, r.Left += rev ? e : c, r.Right -= rev ? c : e;
        break;
    case toBottom:
        r.Top += b, r.Bottom -= a, r.Left += rev ? e : c, r.Right -= rev ? c : e;
        break;
    case toRight:
        r.Top += rev ? e : c, r.Bottom -= rev ? c : e, r.Left += b, r.Right -= a;
        break;
    case toLeft:
        r.Top += rev ? c : e, r.Bottom -= rev ? e : c, r.Left += a, r.Right -= b;
        break;
    }
    if (IsRectEmpty(r))
        return {};
    if (!opt_.ShowCard) {
        switch (opt_.TabOrientation) {
        case toTop: r.Left -= 3, r.Right += 3, r.Bottom += 3; break;
        case toBottom: r.Left -= 3, r.Right += 3, r.Top -= 3; break;
        case toLeft: r.Top -= 3, r.Bottom += 3, r.Right += 3; break;
        case toRight: r.Top -= 3, r.Bottom += 3, r.Left -= 3; break;
        }
    }
    return r;
}

TRect TRzTabGeometry::DisplayRect() const
{
    if (!opt_.ShowCard)
        return Rect(-2, -2, -1, -1);
    TRect r = CardRect(0);
    const TRzTabOrientation o = opt_.TabOrientation;
    if (opt_.ShowCardFrame && opt_.ShowFullFrame) {
        r.Left += 1;
        r.Top += 1;
        if (o == toTop && !opt_.Reverse() && opt_.ShowShadow) {
            r.Right -= 2;
            r.Bottom -= 2;
        }
    } else if (opt_.ShowCardFrame) {
        if (o == toTop)
            r.Top += 1;
        r.Right += 1;
        r.Bottom += 1;
    } else {
        if (!opt_.ShowFullFrame) {
            if (o == toLeft)
                r.Left -= 1;
            else if (o == toBottom)
                r.Bottom += 1;
            else if (o == toRight)
                r.Right += 1;
        }
        r.Right += 1;
        r.Bottom += 1;
    }
    return r;
}

TRect TRzTabGeometry::StripButtonRect(int kind) const
{
    const TRect s = TabStripRect();
    const int b = ButtonSize;
    const int c = opt_.ShowCloseButton ? CloseButtonSize() + 2 : 0;
    const int m = opt_.ShowMenuButton ? MenuButtonSize() + 2 : 0;
    const int z = opt_.ShowShadow ? 1 : -1;
    const int w = kind == 2 && !opt_.Vertical() ? 2 * b - 1 : b;
    const int h = kind == 2 && opt_.Vertical() ? 2 * b - 1 : b;
    const int k = kind == 0 ? 0 : kind == 1 ? c : c + m;
    const int mg = opt_.Margin;
    const bool rev = opt_.Reverse();
    TPoint p;
    switch (opt_.TabOrientation) {
    case toTop:
        p = rev ? Point(s.Left + mg + k, s.Bottom - h - 2) : Point(s.Right - w - z - mg - k, s.Bottom - h - 2);
        break;
    case toLeft:
        p = rev ? Point(s.Right - w - 2, s.Bottom - h + 1 - mg - k) : Point(s.Right - w - 2, s.Top + mg + k);
        break;
    case toBottom:
        p = rev ? Point(s.Left + mg + k, s.Top + 2) : Point(s.Right - w + 1 - mg - k, s.Top + 2);
        break;
    case toRight:
        p = rev ? Point(s.Left + 2, s.Top + mg + k) : Point(s.Left + 2, s.Bottom - h + 1 - mg - k);
        break;
    }
    return Bounds(p.X, p.Y, w, h);
}
