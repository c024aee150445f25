// The data grid: TCustomDBGrid and TDBGrid show the records of a data source in a grid of our
// own. The grid has as many data rows as fit in the window; they are the data link's window of
// buffered records, read one by one while painting, so a result of a million rows costs what
// its visible rows cost. Columns follow the data set's fields (or are set by hand), with a
// title row and an indicator column; a cell is edited through the data set (Edit, Post,
// Cancel), and NULL shows apart from an empty text.
#pragma once

#include "platform/controls/Grids.h"
#include "platform/data/DataSource.h"

#include <memory>
#include <optional>
#include <vector>

class TCustomDBGrid;
class TColumn;

enum TDBGridOption {
    dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
    dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption>;

// Default columns follow the data set's fields; customized ones are kept as set.
enum TDBGridColumnsState { csDefault, csCustomized };

using TDrawDataCellEvent = TMethodPtr<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TDrawColumnCellEvent =
    TMethodPtr<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = TMethodPtr<void(TColumn* Column)>;

class TColumnTitle {
public:
    explicit TColumnTitle(TColumn* column) : column_(column) {}
    // The field's display label until a caption is set.
    AnsiString Caption() const;
    void SetCaption(const AnsiString& value);
    TAlignment Alignment = taLeftJustify;

private:
    TColumn* column_;
    AnsiString caption_;
    bool captionSet_ = false;
};

class TColumn : public TObject {
public:
    explicit TColumn(TCustomDBGrid* grid);
    TCustomDBGrid* Grid() const { return grid_; }
    const AnsiString& FieldName() const { return fieldName_; }
    void SetFieldName(const AnsiString& value);
    // The field of that name in the grid's data set, or none.
    TField* Field() const;
    int Width() const;
    void SetWidth(int value);
    // The field's alignment until one is set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    // The grid's colour and font until the column has its own.
    TColor Color() const;
    void SetColor(TColor value);
    TFont* Font();
    bool ReadOnly = false;
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    TColumnTitle* Title() { return &title_; }
    int Index() const;

private:
    friend class TCustomDBGrid;
    friend class TDBGridColumns;
    TCustomDBGrid* grid_;
    AnsiString fieldName_;
    int width_ = -1;
    std::optional<TAlignment> alignment_;
    std::optional<TColor> color_;
    std::unique_ptr<TFont> font_;
    bool visible_ = true;
    TColumnTitle title_{this};
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TCustomDBGrid* grid) : grid_(grid) {}
    int Count() const { return int(items_.size()); }
    TColumn* Items(int index) const { return items_.at(size_t(index)).get(); }
    TColumn* operator[](int index) const { return Items(index); }
    // Adding a column makes the columns customized.
    TColumn* Add();
    void Clear();
    TDBGridColumnsState State() const { return state_; }
    // Back to the default columns: one per field of the data set.
    void SetState(TDBGridColumnsState value);
    void RebuildColumns();
    void Move(int from, int to);
    int IndexOf(const TColumn* column) const;

private:
    friend class TCustomDBGrid;
    TCustomDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
};

class TCustomDBGrid : public TCustomGrid {
public:
    explicit TCustomDBGrid(TComponent* owner);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const { return link_->DataSource(); }
    void SetDataSource(TDataSource* value);
    TDBGridOptions Options() const { return dbOptions_; }
    void SetOptions(TDBGridOptions value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TDBGridColumns* Columns() { return &columns_; }
    TFont* TitleFont() { return &titleFont_; }
    // The field of the current column, or none.
    TField* SelectedField() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    // The data link's window: the grid's data rows.
    TDataLink* DataLink() const { return link_.get(); }

    // Fills the cell and writes the field's display text (NULL as its own grey mark).
    void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DefaultDrawDataCell(const TRect& rect, TField* field, TGridDrawState state);

    TDrawDataCellEvent OnDrawDataCell;
    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnCellClick;
    TDBGridClickEvent OnTitleClick;
    TNotifyEvent OnColEnter;

    void Notification(TComponent* component, TOperation operation) override;

    // What the grid shows for NULL, in grey, so that it never reads as an empty text.
    static constexpr std::string_view NullText = "(NULL)";

protected:
    friend class TColumn;
    friend class TDBGridColumns;
    class TGridDataLink;
    friend class TGridDataLink;

    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    // A data cell; the default calls OnDrawColumnCell.
    virtual void DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    virtual void DrawDataCell(const TRect& rect, TField* field, TGridDrawState state);
    virtual bool HighlightCell(int dataCol, int dataRow, const AnsiString& value, TGridDrawState state) const;
    TGridDrawState CellState(int col, int row) const override;
    // The records moved by Distance rows under the grid: the rows are painted again.
    virtual void Scroll(int distance);

    bool SelectCell(int col, int row) override;
    bool CanEditShow() const override;
    bool CanEditModify() override;
    AnsiString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const AnsiString& value) override;
    void ColumnMoved(int from, int to) override;
    void ColWidthsChanged() override;
    bool WantsVertBar(int clientHeight) const override;
    void UpdateScrollRange() override;
    void ScrollBarMoved(bool vertical, int position) override;

    void NavigateKey(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoExit() override;
    void Resize() override;

    // Writes the edited text into the field when it was changed.
    void UpdateData();
    // The column shown in grid column Col, or none (the indicator).
    TColumn* ColumnAt(int col) const;
    int IndicatorOffset() const { return dbOptions_.Contains(dgIndicator) ? 1 : 0; }
    int TitleOffset() const { return dbOptions_.Contains(dgTitles) ? 1 : 0; }

private:
    void LinkActive(bool active);
    void LayoutChanged();
    void DataChanged();
    void RowsAppended();
    void RecordChanged(TField* field);
    void EditingChanged();
    void UpdateRowCount();
    void UpdateVertBar();
    void SyncCurrentRow();
    void DrawIndicator(const TRect& rect, int dataRow);
    void DrawTitle(const TRect& rect, TColumn* column);
    void MoveBy(int distance);
    void ReloadEditor();
    std::vector<TColumn*> ShownColumns() const;
    int DataRowsThatFit(int clientHeight) const;

    std::unique_ptr<TDataLink> link_;
    TDBGridColumns columns_{this};
    TDBGridOptions dbOptions_;
    bool readOnly_ = false;
    TFont titleFont_;
    AnsiString editText_;
    bool editModified_ = false;
    bool layingOut_ = false;
    TGridCoord pressed_{-1, -1};
};

class TDBGrid : public TCustomDBGrid {
public:
    using TCustomDBGrid::TCustomDBGrid;
};
