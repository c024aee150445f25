// The string grid's view of a result set: its cells drawn straight from the result's own rows
// (the row number in column 0, field J-1 in column J, the header row left to the grid), so
// the grid holds no second copy of a large result. It shares the result's store and keeps
// the record order it had, so it shows the same rows after the result is closed, refreshed,
// edited or freed by another page's run.
#pragma once

#include "platform/controls/Grids.h"
#include "platform/data/DataSet.h"

#include <memory>
#include <vector>

class TResultCells : public TGridCellSource {
public:
    explicit TResultCells(const TDataSet& dataSet);
    // Records of the result, each a grid row from row 1 on.
    int RecordCount() const { return records_; }
    bool CellText(int col, int row, AnsiString& text) const override;
    // The most bytes the cell's text can have, where that is known without writing the text;
    // -1 where it is not.
    int64_t MostBytes(int col, int row) const;

private:
    std::shared_ptr<const TRecordStore> store_;
    std::vector<TFieldType> types_;
    int records_ = 0;
    // The store row of each record; empty when record I is store row I (a fresh result).
    std::vector<uint32_t> order_;
};
