// TStringGrid: a text and an object per cell, kept row by row. A row exists only once one of
// its cells is written, so a grid sized for many rows costs only the cells it holds.
#include "platform/controls/Grids.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"

#include <algorithm>

// A column (or a row) of the grid seen as a string list; its length follows the grid.
class TStringGrid::TLineStrings : public TStrings {
public:
    TLineStrings(TStringGrid* grid, bool column, int index) : grid_(grid), column_(column), index_(index) {}
    int Count() const override { return column_ ? grid_->RowCount() : grid_->ColCount(); }
    AnsiString Get(int i) const override
    {
        Check(i);
        return column_ ? grid_->Cells(index_, i) : grid_->Cells(i, index_);
    }
    void Put(int i, const AnsiString& s) override
    {
        Check(i);
        column_ ? grid_->SetCells(index_, i, s) : grid_->SetCells(i, index_, s);
    }
    TObject* GetObject(int i) const override
    {
        Check(i);
        return column_ ? grid_->Objects(index_, i) : grid_->Objects(i, index_);
    }
    void PutObject(int i, TObject* o) override
    {
        Check(i);
        column_ ? grid_->SetObjects(index_, i, o) : grid_->SetObjects(i, index_, o);
    }
    // A line of a grid has as many places as the grid: none can be added or removed.
    void Insert(int, const AnsiString&) override { throw EListError("Grid lines cannot be inserted"); }
    void Delete(int) override { throw EListError("Grid lines cannot be deleted"); }
    void Clear() override
    {
        for (int i = 0; i < Count(); ++i) {
            Put(i, {});
            PutObject(i, nullptr);
        }
    }

private:
    void Check(int i) const
    {
        if (i < 0 || i >= Count())
            throw EListError(Format("List index out of bounds (%d)", i));
    }
    TStringGrid* grid_;
    bool column_;
    int index_;
};

TStringGrid::TStringGrid(TComponent* owner) : TCustomGrid(owner) {}

TStringGrid::~TStringGrid() { Destroying(); }

const TStringGrid::TCell* TStringGrid::FindCell(int col, int row) const
{
    if (row < 0 || col < 0 || size_t(row) >= cells_.size())
        return nullptr;
    const auto& line = cells_[size_t(row)];
    return size_t(col) < line.size() ? &line[size_t(col)] : nullptr;
}

TStringGrid::TCell& TStringGrid::CellAt(int col, int row)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw EListError(Format("Grid index out of range (%d, %d)", col, row));
    if (size_t(row) >= cells_.size())
        cells_.resize(size_t(row) + 1);
    auto& line = cells_[size_t(row)];
    if (line.empty())
        line.reserve(size_t(ColCount()));
    if (size_t(col) >= line.size())
        line.resize(size_t(col) + 1);
    return line[size_t(col)];
}

AnsiString TStringGrid::Cells(int col, int row) const
{
    const TCell* cell = FindCell(col, row);
    return cell ? cell->Text : AnsiString();
}

void TStringGrid::SetCells(int col, int row, const AnsiString& value)
{
    TCell& cell = CellAt(col, row);
    if (cell.Text == value)
        return;
    cell.Text = value;
    InvalidateCell(col, row);
}

TObject* TStringGrid::Objects(int col, int row) const
{
    const TCell* cell = FindCell(col, row);
    return cell ? cell->Object : nullptr;
}

void TStringGrid::SetObjects(int col, int row, TObject* value) { CellAt(col, row).Object = value; }

TStrings* TStringGrid::Line(bool column, int index)
{
    if (index < 0 || index >= (column ? ColCount() : RowCount()))
        throw EListError(Format("Grid index out of range (%d)", index));
    auto& line = lines_[{column, index}];
    if (!line)
        line = std::make_unique<TLineStrings>(this, column, index);
    return line.get();
}

TStrings* TStringGrid::Cols(int index) { return Line(true, index); }

TStrings* TStringGrid::Rows(int index) { return Line(false, index); }

void TStringGrid::SetCols(int index, const TStrings& value)
{
    TStrings* line = Cols(index);
    for (int i = 0; i < line->Count(); ++i) {
        line->Put(i, i < value.Count() ? value.Get(i) : AnsiString());
        line->PutObject(i, i < value.Count() ? value.GetObject(i) : nullptr);
    }
}

void TStringGrid::SetRows(int index, const TStrings& value)
{
    TStrings* line = Rows(index);
    for (int i = 0; i < line->Count(); ++i) {
        line->Put(i, i < value.Count() ? value.Get(i) : AnsiString());
        line->PutObject(i, i < value.Count() ? value.GetObject(i) : nullptr);
    }
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    if (DefaultDrawing())
        DrawCellText(rect, Cells(col, row));
    TCustomGrid::DrawCell(col, row, rect, state);
}

AnsiString TStringGrid::GetEditText(int col, int row)
{
    AnsiString value = Cells(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TStringGrid::SetEditText(int col, int row, const AnsiString& value)
{
    SetCells(col, row, value);
    TCustomGrid::SetEditText(col, row, value);
}

void TStringGrid::ColumnMoved(int from, int to)
{
    for (auto& line : cells_) {
        if (size_t(std::max(from, to)) >= line.size())
            line.resize(size_t(std::max(from, to)) + 1);
        TCell moved = std::move(line[size_t(from)]);
        line.erase(line.begin() + from);
        line.insert(line.begin() + to, std::move(moved));
    }
    TCustomGrid::ColumnMoved(from, to);
}

void TStringGrid::RowMoved(int from, int to)
{
    if (size_t(std::max(from, to)) >= cells_.size())
        cells_.resize(size_t(std::max(from, to)) + 1);
    auto moved = std::move(cells_[size_t(from)]);
    cells_.erase(cells_.begin() + from);
    cells_.insert(cells_.begin() + to, std::move(moved));
    TCustomGrid::RowMoved(from, to);
}

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // Cells cut off by a smaller grid are gone; they do not come back when it grows again.
    if (cells_.size() > size_t(RowCount()))
        cells_.resize(size_t(RowCount()));
    if (ColCount() < oldColCount)
        for (auto& line : cells_)
            if (line.size() > size_t(ColCount()))
                line.resize(size_t(ColCount()));
    TCustomGrid::SizeChanged(oldColCount, oldRowCount);
}
