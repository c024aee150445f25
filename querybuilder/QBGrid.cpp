#include "querybuilder/QBGrid.h"

#include "querybuilder/QBArea.h"
#include "querybuilder/QBPopup.h"
#include "querybuilder/QBuilderTexts.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 6> RowTitles = {"Field", "Table", "Show", "Sort", "Function", "Group"};
constexpr int GridRows = 6;

// The tag of the item that stands for Text in Texts; texts outside the table take the last.
template <size_t N>
int TagOfText(const AnsiString& text, const std::array<const char*, N>& texts)
{
    for (size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return static_cast<int>(i) + 1;
    return static_cast<int>(N);
}

void CheckOnly(TPopupMenu* menu, int tag)
{
    for (int i = 0; i < menu->Items()->Count(); ++i)
        menu->Items()->Items(i)->SetChecked(menu->Items()->Items(i)->Tag == tag && !menu->Items()->Items(i)->IsLine());
}

}  // namespace

TOQBGrid::TOQBGrid(TComponent* owner, TOQBDesign& design, TOQBArea* area)
    : TStringGrid(owner), Design(design), Area(area), handler_(this, &TOQBGrid::DesignChanged)
{
    SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving});
    SetColCount(2);
    SetRowCount(GridRows);
    SetFixedCols(1);
    SetFixedRows(1);
    for (int row = 0; row < GridRows; ++row)
        SetCells(0, row, RowTitles[row]);
    Design.AddChangeHandler(handler_);
    ShowDesign();
}

TOQBGrid::~TOQBGrid() { Design.RemoveChangeHandler(handler_); }

void TOQBGrid::FitRows()
{
    if (!Parent())
        return;
    SetHeight(Parent()->ClientHeight());
    SetDefaultRowHeight(Parent()->Height() / 7 - GridLineWidth());
}

int TOQBGrid::MaxTextWidth(const AnsiString& a, const AnsiString& b)
{
    Canvas()->SetFont(*Font());
    return std::max(Canvas()->TextWidth(a), Canvas()->TextWidth(b));
}

void TOQBGrid::DesignChanged(TOQBDesignPart part)
{
    if (part == dpGrid)
        ShowDesign();
}

void TOQBGrid::ShowDesign()
{
    const auto& columns = Design.GridColumns();
    // An empty grid keeps one blank column, which counts as none.
    SetColCount(std::max<int>(2, static_cast<int>(columns.size()) + 1));
    for (int c = 1; c < ColCount(); ++c) {
        const bool used = c <= static_cast<int>(columns.size());
        for (int row = 0; row < GridRows; ++row)
            SetCells(c, row, used ? columns[c - 1].Cell(static_cast<TOQBGridRow>(row)) : AnsiString());
        if (used)
            SetColWidths(c, MaxTextWidth(columns[c - 1].Table, columns[c - 1].Field) + 8);
    }
    Invalidate();
}

const TOQBGridColumn* TOQBGrid::Current() const
{
    const auto& columns = Design.GridColumns();
    return CurrentCol >= 1 && CurrentCol <= static_cast<int>(columns.size()) ? &columns[CurrentCol - 1] : nullptr;
}

bool TOQBGrid::SelectCell(int, int row) { return row > grGroup; }

void TOQBGrid::ColumnMoved(int from, int to)
{
    TStringGrid::ColumnMoved(from, to);
    // The user's new order is the order of the select list.
    if (!IsEmpty() && from >= 1 && to >= 1)
        Design.MoveColumn(from - 1, to - 1);
}

void TOQBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbRight)
        PopupForCell(x, y);
    TStringGrid::MouseDown(button, shift, x, y);
}

void TOQBGrid::PopupForCell(int x, int y)
{
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    CurrentCol = col;
    const TOQBGridColumn* column = Current();
    if (!column)
        return;
    // All columns of a table ("*") have nothing to show, sort, count or group by.
    if (column->Field == "*" && row != grField)
        return;
    TPopupMenu* menu = nullptr;
    switch (row) {
    case grField:
        menu = Menus.Tbl;
        break;
    case grShow:
        menu = Menus.Show;
        menu->Items()->Items(0)->SetChecked(column->Show == ShowText);
        break;
    case grSort:
        menu = Menus.Sort;
        CheckOnly(menu, TagOfText(column->Sort, SortTexts));
        break;
    case grFunction:
        menu = Menus.Func;
        CheckOnly(menu, TagOfText(column->Function, FunctionTexts));
        break;
    case grGroup:
        menu = Menus.Group;
        menu->Items()->Items(0)->SetChecked(column->Group == GroupText);
        break;
    default:
        return;
    }
    if (menu)
        QBPopup(menu, ClientToScreen({x, y}));
}

void TOQBGrid::ShowClick(TMenuItem* item)
{
    if (!Current())
        return;
    item->SetChecked(!item->Checked());
    Design.SetCell(CurrentCol - 1, grShow, item->Checked() ? ShowText : "");
}

void TOQBGrid::GroupClick(TMenuItem* item)
{
    if (!Current())
        return;
    item->SetChecked(!item->Checked());
    Design.SetCell(CurrentCol - 1, grGroup, item->Checked() ? GroupText : "");
}

void TOQBGrid::SortClick(TMenuItem* item)
{
    const int tag = item->Tag;
    if (!Current() || tag < 1 || tag > static_cast<int>(SortTexts.size()))
        return;
    Design.SetCell(CurrentCol - 1, grSort, SortTexts[tag - 1]);
}

void TOQBGrid::FunctionClick(TMenuItem* item)
{
    const int tag = item->Tag;
    if (!Current() || tag < 1 || tag > static_cast<int>(FunctionTexts.size()))
        return;
    Design.SetCell(CurrentCol - 1, grFunction, FunctionTexts[tag - 1]);
}

void TOQBGrid::RemoveClick()
{
    const TOQBGridColumn* column = Current();
    if (!column)
        return;
    const int index = CurrentCol - 1;
    if (!Design.FieldUsedElsewhere(index))
        if (const TOQBDesignTable* table = Design.FindTable(column->Table))
            for (int i = 0; i < static_cast<int>(table->Columns.size()); ++i)
                if (table->Columns[i].Name == column->Field) {
                    Design.SetChecked(*table, i, false);
                    break;
                }
    Design.RemoveColumn(index);
}

void TOQBGrid::DragOver(TObject* source, int, int, TDragState, bool& accept)
{
    accept = source && (!Area || source != Area->TableSource);
}

void TOQBGrid::DragDrop(TObject* source, int x, int y)
{
    auto* list = dynamic_cast<TOQBLbx*>(source);
    if (!list || list->ItemIndex() < 0)
        return;
    const TOQBDesignTable& table = list->Table()->Model();
    const int item = list->ItemIndex();
    Design.SetChecked(table, item, true);
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    if (col == 0)
        return;
    // A drop on a column goes before it; outside every cell, after the last.
    const int count = static_cast<int>(Design.GridColumns().size());
    const int at = col < 1 || col > count ? -1 : col - 1;
    Design.InsertColumn(at, table.Columns[item].Name, table.TableName);
}
