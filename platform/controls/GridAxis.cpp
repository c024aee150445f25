#include "platform/controls/GridAxis.h"

#include <algorithm>

void TGridAxis::SetCount(int count)
{
    count_ = std::max(0, count);
    if (!own_.empty())
        own_.resize(size_t(count_), defaultExtent_);
}

void TGridAxis::SetDefaultExtent(int extent)
{
    defaultExtent_ = extent;
    own_.clear();
}

int TGridAxis::Extent(int index) const
{
    if (index < 0 || index >= count_)
        return 0;
    return own_.empty() ? defaultExtent_ : own_[size_t(index)];
}

void TGridAxis::SetExtent(int index, int extent)
{
    if (index < 0 || index >= count_)
        return;
    if (own_.empty()) {
        if (extent == defaultExtent_)
            return;
        own_.assign(size_t(count_), defaultExtent_);
    }
    own_[size_t(index)] = extent;
}

void TGridAxis::MoveCell(int from, int to)
{
    if (own_.empty() || from == to || from < 0 || to < 0 || from >= count_ || to >= count_)
        return;
    const int moved = own_[size_t(from)];
    own_.erase(own_.begin() + from);
    own_.insert(own_.begin() + to, moved);
}

int TGridAxis::TotalExtent(int lineWidth) const
{
    if (own_.empty())
        return count_ * (defaultExtent_ + lineWidth);
    int total = 0;
    for (int e : own_)
        total += e + lineWidth;
    return total;
}

TGridAxisDrawInfo CalcAxisDrawInfo(const TGridAxis& axis, int lineWidth, int fixedCount, int firstCell, int extent)
{
    TGridAxisDrawInfo info;
    info.EffectiveLineWidth = lineWidth;
    info.GridExtent = extent;
    info.FixedCellCount = fixedCount;
    info.FirstGridCell = firstCell;
    info.GridCellCount = axis.Count();
    int pos = 0;
    for (int i = 0; i < fixedCount; ++i)
        pos += axis.Extent(i) + lineWidth;
    info.FixedBoundary = pos;
    info.FullVisBoundary = pos;
    info.LastFullVisibleCell = firstCell - 1;
    info.LastVisibleCell = firstCell - 1;
    int cell = firstCell;
    while (cell < axis.Count() && pos < extent) {
        pos += axis.Extent(cell) + lineWidth;
        info.LastVisibleCell = cell;
        if (pos <= extent) {
            info.LastFullVisibleCell = cell;
            info.FullVisBoundary = pos;
        }
        ++cell;
    }
    info.GridBoundary = std::min(pos, extent);
    return info;
}

int CellStart(const TGridAxisDrawInfo& info, const TGridAxis& axis, int index)
{
    if (index < 0 || index >= axis.Count())
        return -1;
    const int lw = info.EffectiveLineWidth;
    int pos = 0;
    if (index < info.FixedCellCount) {
        for (int i = 0; i < index; ++i)
            pos += axis.Extent(i) + lw;
        return pos;
    }
    if (index < info.FirstGridCell || index > info.LastVisibleCell)
        return -1;
    pos = info.FixedBoundary;
    for (int i = info.FirstGridCell; i < index; ++i)
        pos += axis.Extent(i) + lw;
    return pos;
}

int CellAtPixel(const TGridAxisDrawInfo& info, const TGridAxis& axis, int pos)
{
    if (pos < 0 || pos >= info.GridBoundary)
        return -1;
    const int lw = info.EffectiveLineWidth;
    int start = 0;
    int i = 0;
    for (; i < info.FixedCellCount && i < axis.Count(); ++i) {
        start += axis.Extent(i) + lw;
        if (pos < start)
            return i;
    }
    for (i = info.FirstGridCell; i <= info.LastVisibleCell; ++i) {
        start += axis.Extent(i) + lw;
        if (pos < start)
            return i;
    }
    return -1;
}

int FirstCellToShow(const TGridAxis& axis, int lineWidth, int fixedCount, int last, int extent)
{
    if (last < fixedCount)
        return fixedCount;
    int room = extent;
    for (int i = 0; i < fixedCount; ++i)
        room -= axis.Extent(i) + lineWidth;
    int cell = last;
    int used = 0;
    while (cell >= fixedCount) {
        used += axis.Extent(cell) + lineWidth;
        if (used > room)
            break;
        --cell;
    }
    return std::min(cell + 1, last);
}
