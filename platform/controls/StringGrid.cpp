// TStringGrid: a text and an object per cell. The texts live in one arena (GridCells.h), the
// few objects in a map, so a grid sized for many rows costs only the cells it holds.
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

void TStringGrid::CheckCell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw EListError(Format("Grid index out of range (%d, %d)", col, row));
}

std::string_view TStringGrid::ShownText(int col, int row, AnsiString& buffer) const
{
    const std::string_view own = cells_.Get(col, row);
    if (!own.empty() || !source_ || !source_->CellText(col, row, buffer))
        return own;
    return buffer;
}

AnsiString TStringGrid::Cells(int col, int row) const
{
    AnsiString buffer;
    return AnsiString(ShownText(col, row, buffer));
}

void TStringGrid::SetCellSource(std::shared_ptr<const TGridCellSource> source)
{
    source_ = std::move(source);
    Invalidate();
}

void TStringGrid::DetachCellSource()
{
    if (!source_)
        return;
    AnsiString text;
    for (int row = 0; row < RowCount(); ++row)
        for (int col = 0; col < ColCount(); ++col)
            if (cells_.Get(col, row).empty() && source_->CellText(col, row, text) && !text.empty())
                cells_.Set(col, row, text);
    source_.reset();
    Invalidate();
}

void TStringGrid::SetCells(int col, int row, std::string_view value)
{
    CheckCell(col, row);
    if (cells_.Get(col, row) == value)
        return;
    cells_.Set(col, row, value);
    InvalidateCell(col, row);
}

TObject* TStringGrid::Objects(int col, int row) const
{
    const auto found = objects_.find({col, row});
    return found == objects_.end() ? nullptr : found->second;
}

void TStringGrid::SetObjects(int col, int row, TObject* value)
{
    CheckCell(col, row);
    if (value)
        objects_[{col, row}] = value;
    else
        objects_.erase({col, row});
}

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
    if (DefaultDrawing()) {
        AnsiString buffer;
        DrawCellText(rect, ShownText(col, row, buffer));
    }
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

namespace {

// Where index I goes when the line at From moves to To and those between shift by one.
int MovedIndex(int i, int from, int to)
{
    if (i == from)
        return to;
    if (from < to && i > from && i <= to)
        return i - 1;
    if (to < from && i >= to && i < from)
        return i + 1;
    return i;
}

}  // namespace

void TStringGrid::ColumnMoved(int from, int to)
{
    // The source knows its cells where they were: moved, they are the grid's own.
    DetachCellSource();
    cells_.MoveCol(from, to);
    std::map<std::pair<int, int>, TObject*> moved;
    for (const auto& [cell, object] : objects_)
        moved[{MovedIndex(cell.first, from, to), cell.second}] = object;
    objects_ = std::move(moved);
    TCustomGrid::ColumnMoved(from, to);
}

void TStringGrid::RowMoved(int from, int to)
{
    DetachCellSource();
    cells_.MoveRow(from, to);
    std::map<std::pair<int, int>, TObject*> moved;
    for (const auto& [cell, object] : objects_)
        moved[{cell.first, MovedIndex(cell.second, from, to)}] = object;
    objects_ = std::move(moved);
    TCustomGrid::RowMoved(from, to);
}

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // Cells cut off by a smaller grid are gone; they do not come back when it grows again.
    if (ColCount() < oldColCount || RowCount() < oldRowCount) {
        cells_.Truncate(ColCount(), RowCount());
        std::erase_if(objects_, [this](const auto& entry) {
            return entry.first.first >= ColCount() || entry.first.second >= RowCount();
        });
    }
    TCustomGrid::SizeChanged(oldColCount, oldRowCount);
}
