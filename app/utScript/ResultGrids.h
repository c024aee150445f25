// The result grids of a script page until the platform's grid controls arrive: a string grid
// that keeps its cells, sizes and current cell, and a data grid that keeps its data source,
// its read-only switch and its column titles' alignment. They show no cells; the page reaches
// them only through the members that the platform's TStringGrid and TDBGrid offer under the
// same names, so the swap changes this file alone.
#pragma once

#include "platform/classes/Alignment.h"
#include "platform/controls/Controls.h"
#include "platform/data/DataSource.h"

#include <vector>

using TSelectCellEvent = TMethodPtr<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TResultStringGrid : public TCustomControl {
public:
    explicit TResultStringGrid(TComponent* owner);
    int ColCount() const { return colCount_; }
    void SetColCount(int value);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int value) { fixedRows_ = value; }
    int ColWidths(int index) const;
    void SetColWidths(int index, int value);
    AnsiString Cells(int col, int row) const;
    void SetCells(int col, int row, const AnsiString& value);
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the current cell as a click does, asking OnSelectCell first.
    void SelectCellAt(int col, int row);
    TSelectCellEvent OnSelectCell;

private:
    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedRows_ = 1;
    int col_ = 1;
    int row_ = 1;
    std::vector<int> widths_;
    std::vector<std::vector<AnsiString>> cells_;  // by row, as wide as written
};

using TResultCellClickEvent = TMethodPtr<void(int ColumnIndex)>;

class TResultDBGrid : public TCustomControl {
public:
    explicit TResultDBGrid(TComponent* owner);
    ~TResultDBGrid() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // The alignment of each column's title, one column per field of the data set.
    std::vector<TAlignment> TitleAlignments;
    // Clicks a data cell of column Index, as the user does.
    void ClickCell(int index);
    TResultCellClickEvent OnCellClick;

private:
    std::unique_ptr<TDataLink> link_;
    bool readOnly_ = false;
};

// What a result grid shows for NULL, so that it never reads as an empty text.
inline constexpr std::string_view NullCellText = "(NULL)";
