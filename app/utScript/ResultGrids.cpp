#include "app/utScript/ResultGrids.h"

TResultStringGrid::TResultStringGrid(TComponent* owner) : TCustomControl(owner) {}

void TResultStringGrid::SetColCount(int value)
{
    colCount_ = std::max(1, value);
    widths_.resize(size_t(colCount_), 64);
}

void TResultStringGrid::SetRowCount(int value)
{
    rowCount_ = std::max(1, value);
    if (cells_.size() > size_t(rowCount_))
        cells_.resize(size_t(rowCount_));
}

int TResultStringGrid::ColWidths(int index) const
{
    return index >= 0 && size_t(index) < widths_.size() ? widths_[size_t(index)] : 64;
}

void TResultStringGrid::SetColWidths(int index, int value)
{
    if (index < 0 || index >= colCount_)
        return;
    widths_.resize(size_t(colCount_), 64);
    widths_[size_t(index)] = value;
}

AnsiString TResultStringGrid::Cells(int col, int row) const
{
    if (row < 0 || size_t(row) >= cells_.size() || col < 0 || size_t(col) >= cells_[size_t(row)].size())
        return {};
    return cells_[size_t(row)][size_t(col)];
}

void TResultStringGrid::SetCells(int col, int row, const AnsiString& value)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return;
    if (cells_.size() <= size_t(row))
        cells_.resize(size_t(row) + 1);
    auto& line = cells_[size_t(row)];
    if (line.size() <= size_t(col))
        line.resize(size_t(col) + 1);
    line[size_t(col)] = value;
}

void TResultStringGrid::SelectCellAt(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (canSelect) {
        col_ = col;
        row_ = row;
    }
}

TResultDBGrid::TResultDBGrid(TComponent* owner) : TCustomControl(owner), link_(std::make_unique<TDataLink>()) {}

TResultDBGrid::~TResultDBGrid() = default;

TDataSource* TResultDBGrid::DataSource() const { return link_->DataSource(); }

void TResultDBGrid::SetDataSource(TDataSource* value) { link_->SetDataSource(value); }

void TResultDBGrid::ClickCell(int index)
{
    if (OnCellClick)
        OnCellClick(index);
}
