// The word-wrap row mapper. Two arrays hold the map: for each line the number of rows of it
// and all lines before it together, and for each row its length. A change rewraps only the
// lines it touched and moves the tails of the arrays once.
#include "editor/SynEditWordWrap.h"

#include "editor/SynEdit.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition)
        throw EAssertionFailed(Format("Assertion failed: %s", what));
}

// Capacity grows in whole steps past the size needed, so a run of small changes
// reallocates rarely.
template <class T>
void Reserve(std::vector<T>& v, size_t needed, size_t step)
{
    if (needed > v.capacity())
        v.reserve(needed + step - needed % step);
}

}  // namespace

TSynWordWrapPlugin::TSynWordWrapPlugin(TCustomSynEdit* owner) : editor_(owner)
{
    if (!owner)
        throw Exception("Owner of TSynWordWrapPlugin must be a TCustomSynEdit");
    Rebuild();
}

void TSynWordWrapPlugin::Rebuild()
{
    const int chars = editor_->CharsInWindow();
    Require(chars >= 0, "CharsInWindow >= 0");
    maxRowChars_ = std::min(chars, kMaxRowChars);
    minRowChars_ = std::max(1, maxRowChars_ - maxRowChars_ / 3);
    breakCharSet_ = ~editor_->IdentChars();
    WrapAllLines();
}

void TSynWordWrapPlugin::NotifyDisplayChanged()
{
    if (std::min(editor_->CharsInWindow(), kMaxRowChars) != maxRowChars_)
        Rebuild();
}

void TSynWordWrapPlugin::Clear()
{
    mappedLineCount_ = 0;
    lineRowEnds_.clear();
    lineRowEnds_.shrink_to_fit();
    rowCharCounts_.clear();
    rowCharCounts_.shrink_to_fit();
}

void TSynWordWrapPlugin::WrapAllLines()
{
    TSynEditStringList& lines = editor_->Lines();
    const int count = lines.Count();
    if (count < 1 || maxRowChars_ == 0) {
        Clear();
        return;
    }
    lineRowEnds_.clear();
    rowCharCounts_.clear();
    Reserve(lineRowEnds_, static_cast<size_t>(count), 256);
    Reserve(rowCharCounts_, static_cast<size_t>(count), 512);
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> rows = SplitLine(lines.ExpandedLine(i));
        Reserve(rowCharCounts_, rowCharCounts_.size() + rows.size(), 512);
        rowCharCounts_.insert(rowCharCounts_.end(), rows.begin(), rows.end());
        lineRowEnds_.push_back(static_cast<int32_t>(rowCharCounts_.size()));
    }
    mappedLineCount_ = count;
}

// A row ends before a break character found in its last third, else at the full width;
// a double-byte character is never cut. Every row holds at least one character, so a
// window too narrow for a double-byte character gives it a row of its own.
std::vector<uint8_t> TSynWordWrapPlugin::SplitLine(std::string_view text) const
{
    std::vector<uint8_t> rows;
    const int length = static_cast<int>(text.size());
    if (maxRowChars_ == 0)
        return rows;
    std::vector<bool> trail(text.size(), false);
    for (size_t i = 0; i < text.size(); ++i)
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size())
            trail[++i] = true;
    int start = 0;
    for (int end = start + maxRowChars_; end < length; end = start + maxRowChars_) {
        if (end > start + minRowChars_)
            for (int p = end; p >= start + minRowChars_ + 1; --p)
                if (breakCharSet_.test(static_cast<unsigned char>(text[static_cast<size_t>(p)]))) {
                    end = p;
                    break;
                }
        if (trail[static_cast<size_t>(end)])
            end = end - 1 > start ? end - 1 : end + 1;
        rows.push_back(static_cast<uint8_t>(end - start));
        start = end;
    }
    if (start < length || length == 0)
        rows.push_back(static_cast<uint8_t>(length - start));
    return rows;
}

int TSynWordWrapPlugin::RewrapLine(int index)
{
    const std::vector<uint8_t> rows = SplitLine(editor_->Lines().ExpandedLine(index));
    const auto first = static_cast<size_t>(FirstRowOf(index));
    const int oldRows = lineRowEnds_[static_cast<size_t>(index)] - static_cast<int>(first);
    const int delta = static_cast<int>(rows.size()) - oldRows;
    if (delta > 0) {
        Reserve(rowCharCounts_, rowCharCounts_.size() + static_cast<size_t>(delta), 512);
        rowCharCounts_.insert(rowCharCounts_.begin() + static_cast<ptrdiff_t>(first), static_cast<size_t>(delta), 0);
    } else if (delta < 0) {
        rowCharCounts_.erase(rowCharCounts_.begin() + static_cast<ptrdiff_t>(first),
                             rowCharCounts_.begin() + static_cast<ptrdiff_t>(first) - delta);
    }
    if (delta != 0)
        for (size_t i = static_cast<size_t>(index); i < lineRowEnds_.size(); ++i)
            lineRowEnds_[i] += delta;
    std::copy(rows.begin(), rows.end(), rowCharCounts_.begin() + static_cast<ptrdiff_t>(first));
    return delta;
}

int TSynWordWrapPlugin::NotifyLinesInserted(int index, int count)
{
    if (maxRowChars_ == 0)
        return 0;
    Require(index >= 0 && count >= 1 && index <= mappedLineCount_, "inserted lines lie in the map");
    Reserve(lineRowEnds_, static_cast<size_t>(mappedLineCount_ + count), 256);
    lineRowEnds_.insert(lineRowEnds_.begin() + index, static_cast<size_t>(count), FirstRowOf(index));
    mappedLineCount_ += count;
    int added = 0;
    for (int i = index; i < index + count; ++i)
        added += RewrapLine(i);
    return added;
}

int TSynWordWrapPlugin::NotifyLinesDeleted(int index, int count)
{
    if (maxRowChars_ == 0)
        return 0;
    Require(index >= 0 && count >= 1 && index + count <= mappedLineCount_, "deleted lines lie in the map");
    const int first = FirstRowOf(index), last = lineRowEnds_[static_cast<size_t>(index + count - 1)];
    const int removed = last - first;
    rowCharCounts_.erase(rowCharCounts_.begin() + first, rowCharCounts_.begin() + last);
    lineRowEnds_.erase(lineRowEnds_.begin() + index, lineRowEnds_.begin() + index + count);
    mappedLineCount_ -= count;
    for (size_t i = static_cast<size_t>(index); i < lineRowEnds_.size(); ++i)
        lineRowEnds_[i] -= removed;
    return removed;
}

int TSynWordWrapPlugin::NotifyLinesPut(int index, int count)
{
    if (maxRowChars_ == 0)
        return 0;
    Require(index >= 0 && count >= 1 && index + count <= mappedLineCount_, "changed lines lie in the map");
    int delta = 0;
    for (int i = index; i < index + count; ++i)
        delta += RewrapLine(i);
    return delta;
}

TDisplayCoord TSynWordWrapPlugin::BufferToDisplayPos(const TBufferCoord& position) const
{
    Require(position.Char >= 1 && position.Line >= 1, "a position from (1, 1)");
    if (position.Line > mappedLineCount_)
        return {position.Char, TotalRows() + position.Line - mappedLineCount_};
    const int first = FirstRowOf(position.Line - 1), end = lineRowEnds_[static_cast<size_t>(position.Line - 1)];
    int before = 0;
    for (int row = first; row < end; ++row) {
        const int length = rowCharCounts_[static_cast<size_t>(row)];
        if (before + length >= position.Char || row == end - 1)
            return {position.Char - before, row + 1};
        before += length;
    }
    return {position.Char, end};  // not reached: every line has a row
}

TBufferCoord TSynWordWrapPlugin::DisplayToBufferPos(const TDisplayCoord& position) const
{
    Require(position.Column >= 1 && position.Row >= 1, "a position from (1, 1)");
    const int total = TotalRows();
    if (position.Row > total)
        return {position.Column, position.Row - total + mappedLineCount_};
    const auto line = std::lower_bound(lineRowEnds_.begin(), lineRowEnds_.end(), position.Row) - lineRowEnds_.begin();
    const int first = FirstRowOf(static_cast<int>(line)), row = position.Row - 1;
    const bool lastRow = row == lineRowEnds_[static_cast<size_t>(line)] - 1;
    int column = std::min(position.Column, lastRow ? maxRowChars_ + 1 : rowCharCounts_[static_cast<size_t>(row)] + 1);
    for (int r = first; r < row; ++r)
        column += rowCharCounts_[static_cast<size_t>(r)];
    return {column, static_cast<int>(line) + 1};
}

int TSynWordWrapPlugin::RowLengthOf(int row) const
{
    if (row < 1 || row > TotalRows())
        throw EListError(Format(SListIndexError, row));
    return rowCharCounts_[static_cast<size_t>(row - 1)];
}
