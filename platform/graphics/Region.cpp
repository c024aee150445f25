#include "platform/graphics/Region.h"

#include <QPolygon>
#include <QRegion>

TRegion::TRegion() : region_(std::make_unique<QRegion>()) {}
TRegion::TRegion(const TRect& r) : region_(std::make_unique<QRegion>(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()))) {}
TRegion::TRegion(const QRegion& r) : region_(std::make_unique<QRegion>(r)) {}
TRegion::TRegion(const TRegion& other) : region_(std::make_unique<QRegion>(*other.region_)) {}
TRegion::~TRegion() = default;

TRegion::TRegion(std::span<const TPoint> polygon, TPolyFillMode mode)
{
    QPolygon poly;
    for (TPoint p : polygon)
        poly << QPoint(p.X, p.Y);
    region_ = std::make_unique<QRegion>(poly, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

TRegion& TRegion::operator=(const TRegion& other)
{
    *region_ = *other.region_;
    return *this;
}

bool TRegion::Empty() const { return region_->isEmpty(); }
bool TRegion::Contains(TPoint p) const { return region_->contains(QPoint(p.X, p.Y)); }
bool TRegion::Intersects(const TRect& r) const
{
    return region_->intersects(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

TRect TRegion::Box() const
{
    QRect b = region_->boundingRect();
    return b.isEmpty() ? TRect{} : TRect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

void TRegion::Offset(int dx, int dy) { region_->translate(dx, dy); }

void TRegion::Combine(const TRegion& a, const TRegion& b, TRegionCombine op)
{
    switch (op) {
    case RGN_AND: *region_ = a.Qt().intersected(b.Qt()); break;
    case RGN_OR: *region_ = a.Qt().united(b.Qt()); break;
    case RGN_XOR: *region_ = a.Qt().xored(b.Qt()); break;
    case RGN_DIFF: *region_ = a.Qt().subtracted(b.Qt()); break;
    case RGN_COPY: *region_ = a.Qt(); break;
    }
}

bool TRegion::operator==(const TRegion& other) const { return *region_ == *other.region_; }
