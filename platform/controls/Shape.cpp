#include "platform/controls/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

TShape::TShape(TComponent* owner) : TGraphicControl(owner)
{
    controlStyle_.Include(csReplicatable);
    SetBounds(0, 0, 65, 65);
    pen_.OnChange = [this](TObject*) { Invalidate(); };
    brush_.OnChange = [this](TObject*) { Invalidate(); };
}

void TShape::SetShape(TShapeType value)
{
    if (shape_ == value)
        return;
    shape_ = value;
    Invalidate();
}

namespace {

// A rounded rectangle as a polygon: each corner a quarter of an ellipse of Rx by Ry.
std::vector<TPoint> RoundedOutline(int l, int t, int r, int b, int rx, int ry)
{
    constexpr int steps = 8;
    const struct {
        double cx, cy, from;
    } corners[] = {{r - rx - 1.0, t + ry * 1.0, -90}, {r - rx - 1.0, b - ry - 1.0, 0}, {l + rx * 1.0, b - ry - 1.0, 90},
                   {l + rx * 1.0, t + ry * 1.0, 180}};
    std::vector<TPoint> points;
    for (const auto& c : corners)
        for (int i = 0; i <= steps; ++i) {
            const double a = (c.from + 90.0 * i / steps) * std::numbers::pi / 180;
            points.push_back(Point(static_cast<int>(std::lround(c.cx + rx * std::cos(a))),
                                   static_cast<int>(std::lround(c.cy + ry * std::sin(a)))));
        }
    return points;
}

}  // namespace

void TShape::Paint()
{
    TCanvas* c = Canvas();
    c->SetPen(pen_);
    c->SetBrush(brush_);
    // The pen's middle runs on the edge's inner half, so a wide pen stays inside.
    const int x = pen_.Width() / 2, y = x;
    int w = Width() - pen_.Width() + 1, h = Height() - pen_.Width() + 1;
    if (pen_.Width() == 0) {
        --w;
        --h;
    }
    const bool square = shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle;
    int l = x, t = y;
    if (square) {
        const int side = std::min(w, h);
        l += (w - side) / 2;
        t += (h - side) / 2;
        w = h = side;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare: c->Rectangle(l, t, l + w, t + h); break;
    case stRoundRect:
    case stRoundSquare: {
        const int s = std::min(w, h) / 4;
        c->Polygon(RoundedOutline(l, t, l + w, t + h, s / 2, s / 2));
        break;
    }
    case stEllipse:
    case stCircle: c->Ellipse(l, t, l + w, t + h); break;
    }
}
