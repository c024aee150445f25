// Regions: rectangles and polygons combined into shapes for clipping, hit tests and window
// shapes. Over QRegion, so a region fills exactly the pixels a clip of it lets through.
#pragma once

#include "platform/graphics/Types.h"

#include <memory>
#include <span>

class QRegion;

enum TPolyFillMode { ALTERNATE = 1, WINDING = 2 };
enum TRegionCombine { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

class TRegion {
public:
    TRegion();
    explicit TRegion(const TRect& r);
    TRegion(std::span<const TPoint> polygon, TPolyFillMode mode);
    TRegion(const TRegion& other);
    TRegion& operator=(const TRegion& other);
    ~TRegion();
    explicit TRegion(const QRegion& r);

    bool Empty() const;
    bool Contains(TPoint p) const;
    bool Intersects(const TRect& r) const;
    TRect Box() const;
    void Offset(int dx, int dy);
    // This := A <op> B (RGN_COPY takes A).
    void Combine(const TRegion& a, const TRegion& b, TRegionCombine op);
    bool operator==(const TRegion& other) const;

    const QRegion& Qt() const { return *region_; }

private:
    std::unique_ptr<QRegion> region_;
};
