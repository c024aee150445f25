// The grid controls: TCustomGrid, our own grid drawn and driven cell by cell over a custom
// control (fixed rows and columns, extents, lines, the current cell and the selection, the
// in-place editor, scrolling with its scroll bars), and TStringGrid, which keeps a text and an
// object per cell. The data grid (DBGrids.h) derives from TCustomGrid as well. Only the cells
// inside the window are ever measured or drawn.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/GridAxis.h"
#include "platform/controls/GridCells.h"
#include "platform/controls/StdCtrls.h"

#include <climits>
#include <map>
#include <memory>
#include <vector>

class QScrollBar;
class TCustomGrid;

enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateFlag>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

// A grid's border: bsNone or bsSingle (a sunken two-pixel edge).
using TBorderStyle = TFormBorderStyle;

struct TGridCoord {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TGridCoord&) const = default;
};

// Left/Right are columns and Top/Bottom rows, both ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr bool operator==(const TGridRect&) const = default;
    constexpr bool Contains(int col, int row) const
    {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
};

// The drawing information of the visible area: where the columns (Horz) and rows (Vert) fall.
struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

using TSelectCellEvent = TMethodPtr<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = TMethodPtr<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TGetEditEvent = TMethodPtr<void(TObject* Sender, int ACol, int ARow, AnsiString& Value)>;
using TSetEditEvent = TMethodPtr<void(TObject* Sender, int ACol, int ARow, const AnsiString& Value)>;
using TMovedEvent = TMethodPtr<void(TObject* Sender, int FromIndex, int ToIndex)>;

// The edit box that the grid places over the current cell. Keys that move between cells
// go to the grid; the rest edit the text, which reaches the grid on every change.
class TInplaceEdit : public TEdit {
public:
    explicit TInplaceEdit(TCustomGrid* grid);
    TCustomGrid* Grid() const { return grid_; }
    // Takes the cell's text without reporting it back as an edit.
    void SetCellText(const AnsiString& text);

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void Change() override;

private:
    TCustomGrid* grid_;
    bool loading_ = false;
};

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    int ColCount() const { return cols_.Count(); }
    void SetColCount(int value);
    int RowCount() const { return rows_.Count(); }
    void SetRowCount(int value);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int value);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return cols_.DefaultExtent(); }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return rows_.DefaultExtent(); }
    void SetDefaultRowHeight(int value);
    int ColWidths(int index) const { return cols_.Extent(index); }
    void SetColWidths(int index, int value);
    int RowHeights(int index) const { return rows_.Extent(index); }
    void SetRowHeights(int index, int value);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int value);
    TGridOptions Options() const { return options_; }
    virtual void SetOptions(TGridOptions value);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor value);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    // The current cell. Setting it asks SelectCell first; a refused cell leaves all as it was.
    int Col() const { return current_.X; }
    void SetCol(int value) { FocusCell(value, current_.Y, true); }
    int Row() const { return current_.Y; }
    void SetRow(int value) { FocusCell(current_.X, value, true); }
    TGridRect Selection() const;
    void SetSelection(const TGridRect& value);
    // The first scrolling row and column shown.
    int TopRow() const { return topLeft_.Y; }
    void SetTopRow(int value) { MoveTopLeft(topLeft_.X, value); }
    int LeftCol() const { return topLeft_.X; }
    void SetLeftCol(int value) { MoveTopLeft(value, topLeft_.Y); }
    // Scrolling cells shown whole.
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // The cell under a client point: column and row, each -1 where no cell is.
    void MouseToCell(int x, int y, int& col, int& row) const;
    TGridCoord MouseCoord(int x, int y) const;
    // A cell's client rectangle without its lines; empty when the cell is not shown.
    TRect CellRect(int col, int row) const;
    TGridState GridState() const { return state_; }

    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool value);
    TInplaceEdit* InplaceEditor() const { return editor_; }

    // The client area: the window less its border and the scroll bars shown.
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

    // The drawing information for the visible area as the grid stands now.
    void CalcDrawInfo(TGridDrawInfo& info) const;

    // Changes made between BeginUpdate and the matching EndUpdate (cells, counts, widths)
    // neither paint nor touch the scroll bars: a fill of many rows would otherwise redo the
    // scroll range and repaint for every row. EndUpdate applies them once and repaints only
    // when one of them falls in the cells shown.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

protected:
    friend class TInplaceEdit;

    // Hooks of derived grids.
    virtual bool SelectCell(int col, int row);
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual bool CanEditShow() const;
    virtual bool CanEditModify() { return true; }
    virtual bool CanEditAcceptKey(char) const { return true; }
    virtual AnsiString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const AnsiString& value);
    virtual TInplaceEdit* CreateEditor();
    virtual void ColumnMoved(int from, int to);
    virtual void RowMoved(int from, int to);
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    virtual void TopLeftChanged();
    virtual void SizeChanged(int oldColCount, int oldRowCount);
    // The scroll bars: their range and position, and what a move of one of them does.
    virtual void UpdateScrollRange();
    virtual void ScrollBarMoved(bool vertical, int position);
    // For grids that keep a bar in step themselves: its range, page and position (no move
    // is reported back), whether it shows, and where the user left it.
    void SetScrollPosition(bool vertical, int range, int page, int position);
    void SetScrollBarShown(bool vertical, bool shown);
    int ScrollPosition(bool vertical) const;
    void CreateWnd() override;

    void Paint() override;
    // The parts of Paint, so a derived grid can paint in its own colours: the lines of the
    // four areas, then every visible cell (filled, drawn by DrawCell, fixed ones edged),
    // then the focus frame.
    void PaintLines(const TGridDrawInfo& info, TColor fixedLineColor, TColor lineColor);
    void PaintCells(const TGridDrawInfo& info, bool edgeFixedCells);
    virtual TGridDrawState CellState(int col, int row) const;
    // Writes a cell's text as grids do: two pixels in from the edge, clipped to the cell.
    void DrawCellText(const TRect& rect, std::string_view text, TAlignment alignment = taLeftJustify);
    // The part of Text that the canvas draws within Width pixels without cutting a
    // double-byte character.
    static std::string_view WholeCharactersWithin(const TCanvas& canvas, std::string_view text, int width);
    // True while the grid's window has the keyboard focus.
    bool IsActiveControl() const;
    void PaintWindow(TCanvas* canvas) override;
    // The non-client area: the border around the client area (WM_NCPAINT hands the canvas).
    virtual void PaintNonClient(TCanvas* canvas);
    int BorderWidth() const { return borderStyle_ == bsSingle ? 2 : 0; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    // What a key does to the grid once OnKeyDown has had it: moves, the editor; sets Key to 0
    // when it used the key.
    virtual void NavigateKey(uint16_t& key, TShiftState shift);
    void KeyPress(char& key) override;
    void DoExit() override;
    void Resize() override;

    // Moves the current cell (asking SelectCell), keeping the selection's anchor when asked,
    // and scrolls it into view when Show is set.
    void MoveColRow(int col, int row, bool moveAnchor, bool show);
    void FocusCell(int col, int row, bool moveAnchor);
    void MoveTopLeft(int left, int top);
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);
    void ShowEditor();
    void HideEditor();
    // Puts back the text the cell had when the editor took it.
    void RevertEditor();
    // Places the editor over the current cell, or hides it when the cell is not shown.
    void UpdateEdit();
    // The size of the editor's cell changed (a column resized, a scroll).
    void UpdateEditorBounds();
    // Takes a current cell decided elsewhere (the data grid's record) without asking SelectCell.
    void SyncCurrent(int col, int row);
    // Whether the rows call for a vertical scroll bar in a client area of that height.
    virtual bool WantsVertBar(int clientHeight) const;
    // Scrolls so that the current cell is shown whole.
    void ClampInView(int col, int row);

private:
    void ApplyScrollBars();
    int ClientExtent(bool vertical) const;
    bool SizingLine(int x, int y, int& index) const;
    void EndMoving(TGridState moving, int x, int y);

    TGridAxis cols_;
    TGridAxis rows_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int gridLineWidth_ = 1;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TColor fixedColor_ = clBtnFace;
    bool defaultDrawing_ = true;
    TScrollStyle scrollBars_ = ssBoth;
    TBorderStyle borderStyle_ = bsSingle;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    TGridState state_ = gsNormal;
    int sizingIndex_ = -1;
    int sizingStart_ = 0;
    int sizingExtent_ = 0;
    int movingIndex_ = -1;
    bool editorMode_ = false;
    AnsiString editStart_;
    AnsiString pendingLead_;  // the lead byte of a double-byte character typed into the grid
    bool hidingEditor_ = false;
    TInplaceEdit* editor_ = nullptr;
    QScrollBar* vertBar_ = nullptr;
    QScrollBar* horzBar_ = nullptr;
    bool vertShown_ = false;
    bool horzShown_ = false;
    bool syncingBars_ = false;
    // While updating: whether the counts changed, and the first column and row from which
    // cells may look different (the area right of and below them).
    int updateCount_ = 0;
    bool updateSized_ = false;
    int updateCol_ = INT_MAX;
    int updateRow_ = INT_MAX;
    void NoteUpdate(int col, int row);
};

// The texts of cells that live outside a string grid (the rows of a result set): the grid asks
// only for the cells it paints or is asked for, so showing many rows costs no copy of them.
class TGridCellSource {
public:
    virtual ~TGridCellSource() = default;
    // The text of a cell into Text (its buffer kept); false when the source has no such cell.
    virtual bool CellText(int col, int row, AnsiString& text) const = 0;
};

// A grid with a text and an object in every cell. Cols and Rows answer string lists over one
// column or row of the grid, so a whole row can be read or written as a list.
class TStringGrid : public TCustomGrid {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    AnsiString Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view value);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* value);
    TStrings* Cols(int index);
    TStrings* Rows(int index);
    void SetCols(int index, const TStrings& value);
    void SetRows(int index, const TStrings& value);
    // Bytes the cells' texts hold, for the memory figures of the benchmark.
    size_t CellMemoryBytes() const { return cells_.MemoryBytes(); }
    // Cells the grid holds no text for show the source's text; the grid's own text of a cell
    // stands over the source's. The grid shares the source, which lives as long as either.
    // The source's cells stay its own: a grid cut to fewer rows and grown again shows them.
    void SetCellSource(std::shared_ptr<const TGridCellSource> source);
    const TGridCellSource* CellSource() const { return source_.get(); }
    // The source's texts of the cells within the grid become the grid's own, and the source
    // goes: a grid cut back keeps what it showed without holding on to all the source's rows.
    void DetachCellSource();

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    AnsiString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const AnsiString& value) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;

private:
    class TLineStrings;
    void CheckCell(int col, int row) const;
    TStrings* Line(bool column, int index);
    // A cell's text as shown: its own, or else the source's, in Buffer when it comes from there.
    std::string_view ShownText(int col, int row, AnsiString& buffer) const;
    TGridCells cells_;
    std::shared_ptr<const TGridCellSource> source_;
    // Few cells carry an object: (column, row) -> object.
    std::map<std::pair<int, int>, TObject*> objects_;
    std::map<std::pair<bool, int>, std::unique_ptr<TLineStrings>> lines_;
};
