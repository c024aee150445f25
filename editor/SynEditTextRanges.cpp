// The line store's cache of the highlighter's ranges: which leading lines have theirs right,
// kept on the same lines as lines come and go, and the scan that works them out beside the
// caller once a large text is loaded.
#include "editor/SynEditTextBuffer.h"

#include <algorithm>
#include <system_error>

void TSynEditStringList::RangesInserted(int index, int count)
{
    // Lines inserted inside the known part are scanned by whoever inserted them (the editor
    // rescans what changed); past its end they wait until asked for.
    if (index < rangesKnown_)
        rangesKnown_ += count;
}

void TSynEditStringList::RangesDeleted(int index, int count)
{
    if (index < rangesKnown_)
        rangesKnown_ = std::max(index, rangesKnown_ - count);
}

int TSynEditStringList::RangesKnown() const
{
    SettleRanges(false);
    return rangesKnown_;
}

void TSynEditStringList::SetRangesKnown(int count)
{
    SettleRanges(true);
    rangesKnown_ = std::clamp(count, 0, Count());
}

void TSynEditStringList::ScanRangesBeside(TRangeScan scan)
{
    SettleRanges(true);
    const int first = rangesKnown_;
    if (first >= Count())
        return;
    rangeScanStop_ = false;
    try {
        rangeScan_ = std::async(std::launch::async,
                                [this, first, scan = std::move(scan)] { return scan(first, rangeScanStop_); });
    } catch (const std::system_error&) {
        // No thread to be had: the ranges are worked out when first asked for.
    }
}

void TSynEditStringList::SettleRanges(bool stop) const
{
    if (!rangeScan_.valid())
        return;
    if (stop)
        rangeScanStop_ = true;
    try {
        rangesKnown_ = std::clamp(rangeScan_.get(), rangesKnown_, Count());
    } catch (const std::exception&) {
        // A scan that failed (its threads could not be had) is not relied on: the lines past
        // the known ones are worked out when asked for.
    }
}

TSynEditRange TSynEditStringList::LineRange(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    if (index >= rangesKnown_)
        SettleRanges(false);
    if (index >= rangesKnown_ && OnScanRanges)
        OnScanRanges(const_cast<TSynEditStringList*>(this), index, 1);
    return lines_[static_cast<size_t>(index)].Range;
}

void TSynEditStringList::SetLineRange(int index, TSynEditRange range)
{
    CheckIndex(index, Count() - 1);
    lines_[static_cast<size_t>(index)].Range = range;
}
