#include "querybuilder/QBuilderGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far a link reaches past a window edge, and how far its ends sit from its top and bottom.
constexpr int Reach = 15;
constexpr int EndInset = 7;
// The hit band reaches this far to each side of the middle segment.
constexpr int HitWidth = 5;
// Below this width an overlapping link is drawn as a bracket.
constexpr int MinSlantWidth = 28;

std::array<TPoint, 4> LinePoints(int horz, int vert, int w, int h)
{
    const int top = EndInset, bottom = h - EndInset;
    if (horz == 0)
        return {{{0, top}, {10, top}, {10, bottom}, {0, bottom}}};
    if ((horz == 1 && vert == 1) || (horz == 4 && vert == 2))
        return {{{0, top}, {Reach, top}, {w - Reach, bottom}, {w, bottom}}};
    if (horz == 2 || horz == 3) {
        if (w < MinSlantWidth)
            return {{{0, top}, {w - 12, top}, {w - 12, bottom}, {0, bottom}}};
        if ((horz == 2 && vert == 1) || (horz == 3 && vert == 2))
            return {{{0, top}, {Reach, top}, {w - 5, bottom}, {w - Reach, bottom}}};
        return {{{w - Reach, top}, {w - 5, top}, {Reach, bottom}, {0, bottom}}};
    }
    return {{{w, top}, {w - Reach, top}, {Reach, bottom}, {0, bottom}}};
}

// The middle segment widened across itself: sideways when it runs more up than across,
// else up and down, so that a level link (both columns at one height) is hit as well.
std::array<TPoint, 4> HitPolygon(TPoint a, TPoint b)
{
    const bool steep = std::abs(b.Y - a.Y) >= std::abs(b.X - a.X);
    const int dx = steep ? HitWidth : 0, dy = steep ? 0 : HitWidth;
    return {{{a.X - dx, a.Y - dy}, {a.X + dx, a.Y + dy}, {b.X + dx, b.Y + dy}, {b.X - dx, b.Y - dy}}};
}

long long Cross(TPoint o, TPoint a, TPoint b)
{
    return static_cast<long long>(a.X - o.X) * (b.Y - o.Y) - static_cast<long long>(a.Y - o.Y) * (b.X - o.X);
}

}  // namespace

TOQBTableSize TableWindowSize(int itemCount, int itemHeight, int widestItem, int checkWidth, int captionWidth)
{
    TOQBTableSize size;
    size.ListHeight = itemCount * itemHeight + 2 * ListBorder;
    size.Height = size.ListHeight + TableCaptionHeight;
    size.Width = std::max(widestItem, MinListTextWidth) + 20 + checkWidth;
    if (captionWidth > size.Width - CaptionMargin)
        size.Width = captionWidth + CaptionMargin;
    return size;
}

int ColumnAnchor(int windowTop, const TOQBTableSize& size, int itemHeight, int index)
{
    const int listTop = size.Height - TableFrameInset - size.ListHeight;
    return windowTop + listTop + ListBorder + itemHeight * index + itemHeight / 2 + 1;
}

TOQBLinkPlace PlaceLink(const TRect& window1, const TRect& window2, bool same, int anchor1, int anchor2)
{
    TOQBLinkPlace place;
    const int l1 = window1.Left, r1 = window1.Right, l2 = window2.Left, r2 = window2.Right;
    int left, right;
    if (same) {
        left = r1;
        right = r1 + Reach;
        place.HorzCode = 0;
    } else if (l2 <= l1 && r2 + Reach <= l1) {
        left = r2;
        right = l1;
        place.HorzCode = 4;
    } else if (l2 > l1 && r1 + Reach < l2) {
        left = r1;
        right = l2;
        place.HorzCode = 1;
    } else if ((l2 > l1 && r1 <= r2) || (l2 <= l1 && r2 > r1)) {
        left = r1;
        right = r2 + Reach;
        place.HorzCode = 2;
    } else {
        left = r2;
        right = r1 + Reach;
        place.HorzCode = 3;
    }
    int top, bottom;
    if (anchor2 <= anchor1) {
        top = anchor2 - EndInset;
        bottom = anchor1 + EndInset;
        place.VertCode = 2;
    } else {
        top = anchor1 - EndInset;
        bottom = anchor2 + EndInset;
        place.VertCode = 1;
    }
    place.Bounds = Rect(left, top, right, bottom);
    place.Line = LinePoints(place.HorzCode, place.VertCode, right - left, bottom - top);
    place.Hit = HitPolygon(place.Line[1], place.Line[2]);
    return place;
}

bool LinkHit(const TOQBLinkPlace& place, TPoint p)
{
    // Inside a convex polygon: on the same side of every edge (either winding).
    bool negative = false, positive = false;
    for (size_t i = 0; i < place.Hit.size(); ++i) {
        const long long c = Cross(place.Hit[i], place.Hit[(i + 1) % place.Hit.size()], p);
        negative |= c < 0;
        positive |= c > 0;
    }
    return !(negative && positive);
}
