// The column grid of the builder window's "Columns" page: one grid column per selected
// table column, six rows (Field, Table, Show, Sort, Function, Group). It shows the design's
// grid columns; its popup menus (the window's) and drops from a column list change them
// through the design. No cell is ever selected or edited in place.
#pragma once

#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "querybuilder/QBuilderDesign.h"

class TOQBArea;

// The popup menus of the grid, as the builder window's design file holds them.
struct TOQBGridMenus {
    TPopupMenu* Tbl = nullptr;
    TPopupMenu* Show = nullptr;
    TPopupMenu* Sort = nullptr;
    TPopupMenu* Func = nullptr;
    TPopupMenu* Group = nullptr;
};

class TOQBGrid : public TStringGrid {
public:
    TOQBGrid(TComponent* owner, TOQBDesign& design, TOQBArea* area);
    ~TOQBGrid() override;

    TOQBDesign& Design;
    TOQBArea* Area;
    TOQBGridMenus Menus;
    // The grid column last right-clicked; the menus act on it.
    int CurrentCol = -1;
    bool IsEmpty() const { return Design.GridColumns().empty(); }

    // Row heights from the parent page: a seventh of its height each.
    void FitRows();
    // Finds the cell at a client point and opens the menu of its row.
    void PopupForCell(int x, int y);
    int MaxTextWidth(const AnsiString& a, const AnsiString& b);
    // The menus' handlers, writing into CurrentCol.
    void ShowClick(TMenuItem* item);
    void SortClick(TMenuItem* item);
    void FunctionClick(TMenuItem* item);
    void GroupClick(TMenuItem* item);
    void RemoveClick();

    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;

protected:
    bool SelectCell(int col, int row) override;
    bool CanEditShow() const override { return false; }
    void ColumnMoved(int from, int to) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void DesignChanged(TOQBDesignPart part);
    void ShowDesign();
    const TOQBGridColumn* Current() const;
    TOQBDesignChangeEvent handler_;
};
