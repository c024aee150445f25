// Word wrap: the row mapper that shows every line as one or more screen rows no wider than
// the text area. It keeps, for the current width, how many rows each line takes and how many
// columns each row holds, follows every change of the line store, and converts positions
// between the text side (expanded column, line) and the screen side (column, row). It never
// changes the text. Columns are columns of the tab-expanded line.
#pragma once

#include "editor/SynEditMiscProcs.h"
#include "editor/SynEditTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TCustomSynEdit;

// What the editor asks of a row mapper; all positions are 1-based, indexes of lines 0-based.
class ISynRowMapper {
public:
    virtual ~ISynRowMapper() = default;
    virtual TDisplayCoord BufferToDisplayPos(const TBufferCoord& position) const = 0;
    virtual TBufferCoord DisplayToBufferPos(const TDisplayCoord& position) const = 0;
    virtual int TotalRows() const = 0;
    virtual int RowLengthOf(int row) const = 0;
    // Each answers the change in the number of rows.
    virtual int NotifyLinesInserted(int index, int count) = 0;
    virtual int NotifyLinesDeleted(int index, int count) = 0;
    virtual int NotifyLinesPut(int index, int count) = 0;
    // The text area may have changed width.
    virtual void NotifyDisplayChanged() = 0;
    virtual void Rebuild() = 0;
};

class TSynWordWrapPlugin : public ISynRowMapper {
public:
    explicit TSynWordWrapPlugin(TCustomSynEdit* owner);

    TDisplayCoord BufferToDisplayPos(const TBufferCoord& position) const override;
    TBufferCoord DisplayToBufferPos(const TDisplayCoord& position) const override;
    int TotalRows() const override { return mappedLineCount_ < 1 ? 0 : lineRowEnds_[static_cast<size_t>(mappedLineCount_ - 1)]; }
    int RowLengthOf(int row) const override;
    int NotifyLinesInserted(int index, int count) override;
    int NotifyLinesDeleted(int index, int count) override;
    int NotifyLinesPut(int index, int count) override;
    void NotifyDisplayChanged() override;
    void Rebuild() override;

    int MappedLineCount() const { return mappedLineCount_; }
    int MinRowChars() const { return minRowChars_; }
    int MaxRowChars() const { return maxRowChars_; }
    // The first row of a 0-based line, 0-based.
    int FirstRowOf(int index) const { return index < 1 ? 0 : lineRowEnds_[static_cast<size_t>(index - 1)]; }
    // The row lengths of one line of text as this mapper would cut it (appended to Rows).
    std::vector<uint8_t> SplitLine(std::string_view text) const;
    void SplitLine(std::string_view text, std::vector<uint8_t>& rows) const;

    // Row lengths are one byte each, so no row is longer than this.
    static constexpr int kMaxRowChars = 255;

private:
    void WrapAllLines();
    // Appends the rows of lines From .. To - 1 to Rows and, for each line, the size of Rows
    // after it to Ends.
    void WrapLines(int from, int to, std::vector<int32_t>& ends, std::vector<uint8_t>& rows) const;
    int RewrapLines(int index, int count);
    void Clear();

    TCustomSynEdit* editor_;
    std::vector<int32_t> lineRowEnds_;   // rows taken by lines 0 .. i together
    std::vector<uint8_t> rowCharCounts_;  // columns of each row
    int mappedLineCount_ = 0;
    int minRowChars_ = 0;
    int maxRowChars_ = 0;  // 0: nothing mapped
    TSynCharSet breakCharSet_;
};
