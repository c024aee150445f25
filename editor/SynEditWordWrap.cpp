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

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Whether Pos is the second byte of a double-byte character, Start being where one begins.
// A byte that is no lead byte ends a character, so the characters after the last such byte
// before Pos pair up the lead bytes that follow it: ASCII text answers at the first look.
bool IsTrailAt(const unsigned char* bytes, int start, int pos)
{
    int from = pos;
    while (from > start && IsLead(bytes[from - 1]))
        --from;
    return (pos - from) % 2 == 1;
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
    const int count = editor_->Lines().Count();
    if (count < 1 || maxRowChars_ == 0) {
        Clear();
        return;
    }
    // One pass: an end for each line, sized once, and at least a row for each; the rows
    // double when full, a few copies of a byte array. A rebuild at another width reuses the
    // arrays it had.
    lineRowEnds_.clear();
    rowCharCounts_.clear();
    lineRowEnds_.reserve(static_cast<size_t>(count));
    rowCharCounts_.reserve(static_cast<size_t>(count));
    WrapLines(0, count, lineRowEnds_, rowCharCounts_);
    mappedLineCount_ = count;
}

void TSynWordWrapPlugin::WrapLines(int from, int to, std::vector<int32_t>& ends, std::vector<uint8_t>& rows) const
{
    TSynEditStringList& lines = editor_->Lines();
    AnsiString expanded;  // only lines with tabs are copied, into one buffer
    for (int i = from; i < to; ++i) {
        SplitLine(lines.ExpandedLineView(i, expanded), rows);
        ends.push_back(static_cast<int32_t>(rows.size()));
    }
}

// A row ends before a break character found in its last third, else at the full width;
// a double-byte character is never cut. Every row holds at least one character, so a
// window too narrow for a double-byte character gives it a row of its own.
void TSynWordWrapPlugin::SplitLine(std::string_view text, std::vector<uint8_t>& rows) const
{
    const int length = static_cast<int>(text.size());
    if (maxRowChars_ == 0)
        return;
    if (length <= maxRowChars_) {
        rows.push_back(static_cast<uint8_t>(length));
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const bool doubleBytes = !SingleByteMode();
    int start = 0;
    for (int end = start + maxRowChars_; end < length; end = start + maxRowChars_) {
        if (end > start + minRowChars_)
            for (int p = end; p >= start + minRowChars_ + 1; --p)
                if (breakCharSet_[bytes[p]]) {
                    end = p;
                    break;
                }
        if (doubleBytes && IsTrailAt(bytes, start, end))
            end = end - 1 > start ? end - 1 : end + 1;
        rows.push_back(static_cast<uint8_t>(end - start));
        start = end;
    }
    if (start < length)
        rows.push_back(static_cast<uint8_t>(length - start));
}

std::vector<uint8_t> TSynWordWrapPlugin::SplitLine(std::string_view text) const
{
    std::vector<uint8_t> rows;
    SplitLine(text, rows);
    return rows;
}

// The rows of the lines are cut anew and spliced in at once, and the ends below them move
// once: rewrapping a large insertion line by line would move the tails for every line.
int TSynWordWrapPlugin::RewrapLines(int index, int count)
{
    const int first = FirstRowOf(index), oldEnd = lineRowEnds_[static_cast<size_t>(index + count - 1)];
    std::vector<int32_t> ends;
    std::vector<uint8_t> rows;
    ends.reserve(static_cast<size_t>(count));
    rows.reserve(static_cast<size_t>(count));
    WrapLines(index, index + count, ends, rows);
    const int delta = static_cast<int>(rows.size()) - (oldEnd - first);
    if (delta > 0)
        rowCharCounts_.insert(rowCharCounts_.begin() + oldEnd, static_cast<size_t>(delta), 0);
    else if (delta < 0)
        rowCharCounts_.erase(rowCharCounts_.begin() + oldEnd + delta, rowCharCounts_.begin() + oldEnd);
    std::copy(rows.begin(), rows.end(), rowCharCounts_.begin() + first);
    for (int k = 0; k < count; ++k)
        lineRowEnds_[static_cast<size_t>(index + k)] = first + ends[static_cast<size_t>(k)];
    if (delta != 0)
        for (size_t i = static_cast<size_t>(index + count); i < lineRowEnds_.size(); ++i)
            lineRowEnds_[i] += delta;
    return delta;
}

int TSynWordWrapPlugin::NotifyLinesInserted(int index, int count)
{
    if (maxRowChars_ == 0)
        return 0;
    Require(index >= 0 && count >= 1 && index <= mappedLineCount_, "inserted lines lie in the map");
    // The new lines start with no rows; their rows are added below.
    lineRowEnds_.insert(lineRowEnds_.begin() + index, static_cast<size_t>(count), FirstRowOf(index));
    mappedLineCount_ += count;
    return RewrapLines(index, count);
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
    return RewrapLines(index, count);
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
