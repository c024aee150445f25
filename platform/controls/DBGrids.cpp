// TCustomDBGrid: columns, the data link, the layout of rows and columns over the link's
// window of records, the vertical scroll bar over the whole data set, editing through the
// data set, and the keys and mouse of a data grid. Painting is in DBGridPaint.cpp.
#include "platform/controls/DBGrids.h"

#include <algorithm>

namespace {

constexpr int kIndicatorWidth = 11;
// Default columns are as wide as the field's display width of digits, within these bounds.
constexpr int kMinColumnWidth = 20;
constexpr int kMaxColumnWidth = 320;

}  // namespace

// The grid's ear on its data source.
class TCustomDBGrid::TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TCustomDBGrid* grid) : grid_(grid) { VisualControl = true; }

protected:
    void ActiveChanged() override { grid_->LinkActive(Active()); }
    void DataSetChanged() override { grid_->DataChanged(); }
    void RowsAppended() override { grid_->RowsAppended(); }
    void DataSetScrolled(int distance) override
    {
        grid_->SyncCurrentRow();
        grid_->Scroll(distance);
        grid_->UpdateVertBar();
        grid_->ReloadEditor();
    }
    void LayoutChanged() override { grid_->LayoutChanged(); }
    void RecordChanged(TField* field) override { grid_->RecordChanged(field); }
    void EditingChanged() override { grid_->EditingChanged(); }
    void UpdateData() override { grid_->UpdateData(); }

private:
    TCustomDBGrid* grid_;
};

// ---- columns ----------------------------------------------------------------------------

AnsiString TColumnTitle::Caption() const
{
    if (captionSet_)
        return caption_;
    if (TField* f = column_->Field())
        return f->DisplayLabel();
    return column_->FieldName();
}

void TColumnTitle::SetCaption(const AnsiString& value)
{
    caption_ = value;
    captionSet_ = true;
    column_->Grid()->Invalidate();
}

TColumn::TColumn(TCustomDBGrid* grid) : grid_(grid) {}

void TColumn::SetFieldName(const AnsiString& value)
{
    fieldName_ = value;
    grid_->LayoutChanged();
}

TField* TColumn::Field() const
{
    TDataSet* ds = grid_->link_->DataSet();
    return ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

int TColumn::Width() const
{
    if (width_ >= 0)
        return width_;
    TField* f = Field();
    TCanvas* c = grid_->Canvas();
    c->SetFont(*grid_->Font());
    const int data = f ? f->DisplayWidth() * c->TextWidth("0") + 4 : grid_->DefaultColWidth();
    c->SetFont(grid_->titleFont_);
    const int title = c->TextWidth(title_.Caption()) + 4;
    return std::clamp(std::max(data, title), kMinColumnWidth, kMaxColumnWidth);
}

void TColumn::SetWidth(int value)
{
    width_ = std::max(0, value);
    grid_->LayoutChanged();
}

TAlignment TColumn::Alignment() const
{
    if (alignment_)
        return *alignment_;
    TField* f = Field();
    return f ? f->Alignment() : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment value)
{
    alignment_ = value;
    grid_->Invalidate();
}

TColor TColumn::Color() const { return color_ ? *color_ : grid_->Color(); }

void TColumn::SetColor(TColor value)
{
    color_ = value;
    grid_->Invalidate();
}

TFont* TColumn::Font()
{
    if (!font_) {
        font_ = std::make_unique<TFont>();
        font_->Assign(*grid_->Font());
    }
    return font_.get();
}

void TColumn::SetVisible(bool value)
{
    visible_ = value;
    grid_->LayoutChanged();
}

int TColumn::Index() const { return grid_->columns_.IndexOf(this); }

TColumn* TDBGridColumns::Add()
{
    state_ = csCustomized;
    items_.push_back(std::make_unique<TColumn>(grid_));
    grid_->LayoutChanged();
    return items_.back().get();
}

void TDBGridColumns::Clear()
{
    items_.clear();
    grid_->LayoutChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState value)
{
    state_ = value;
    if (value == csDefault)
        RebuildColumns();
}

void TDBGridColumns::RebuildColumns()
{
    items_.clear();
    if (TDataSet* ds = grid_->link_->DataSet(); ds && grid_->link_->Active()) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField* f = ds->Fields()[i];
            if (!f->Visible)
                continue;
            auto column = std::make_unique<TColumn>(grid_);
            column->fieldName_ = f->FieldName();
            items_.push_back(std::move(column));
        }
    }
}

void TDBGridColumns::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to)
        return;
    auto moved = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(moved));
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == column)
            return int(i);
    return -1;
}

// ---- the grid ---------------------------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner), link_(std::make_unique<TGridDataLink>(this))
{
    titleFont_.Assign(*Font());
    SetOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete,
                dgCancelOnExit});
    LayoutChanged();
}

TCustomDBGrid::~TCustomDBGrid()
{
    Destroying();
    link_->SetDataSource(nullptr);
}

void TCustomDBGrid::SetDataSource(TDataSource* value)
{
    if (value == DataSource())
        return;
    if (DataSource())
        DataSource()->RemoveFreeNotification(this);
    link_->SetDataSource(value);
    if (value)
        value->FreeNotification(this);
    LayoutChanged();
}

void TCustomDBGrid::Notification(TComponent* component, TOperation operation)
{
    TCustomGrid::Notification(component, operation);
    if (operation == opRemove && link_ && component == DataSource())
        link_->SetDataSource(nullptr);
}

void TCustomDBGrid::SetOptions(TDBGridOptions value)
{
    dbOptions_ = value;
    TGridOptions g;
    if (value.Contains(dgEditing))
        g.Include(goEditing);
    if (value.Contains(dgAlwaysShowEditor))
        g.Include(goAlwaysShowEditor);
    if (value.Contains(dgColLines))
        g = g + goVertLine + goFixedVertLine;
    if (value.Contains(dgRowLines))
        g = g + goHorzLine + goFixedHorzLine;
    if (value.Contains(dgColumnResize))
        g = g + goColSizing + goColMoving;
    if (value.Contains(dgTabs))
        g.Include(goTabs);
    if (value.Contains(dgRowSelect))
        g.Include(goRowSelect);
    TCustomGrid::SetOptions(g);
    LayoutChanged();
}

void TCustomDBGrid::SetReadOnly(bool value)
{
    readOnly_ = value;
    if (value)
        HideEditor();
}

std::vector<TColumn*> TCustomDBGrid::ShownColumns() const
{
    std::vector<TColumn*> shown;
    for (const auto& c : columns_.items_)
        if (c->Visible())
            shown.push_back(c.get());
    return shown;
}

TColumn* TCustomDBGrid::ColumnAt(int col) const
{
    const int index = col - IndicatorOffset();
    const std::vector<TColumn*> shown = ShownColumns();
    return index >= 0 && index < int(shown.size()) ? shown[size_t(index)] : nullptr;
}

TField* TCustomDBGrid::SelectedField() const
{
    TColumn* c = ColumnAt(Col());
    return c ? c->Field() : nullptr;
}

int TCustomDBGrid::SelectedIndex() const { return Col() - IndicatorOffset(); }

void TCustomDBGrid::SetSelectedIndex(int value) { MoveColRow(value + IndicatorOffset(), Row(), true, true); }

void TCustomDBGrid::LinkActive(bool active)
{
    if (!active)
        HideEditor();
    LayoutChanged();
}

void TCustomDBGrid::LayoutChanged()
{
    if (layingOut_)
        return;
    layingOut_ = true;
    if (columns_.State() == csDefault)
        columns_.RebuildColumns();
    const std::vector<TColumn*> shown = ShownColumns();
    const int offset = IndicatorOffset();
    SetColCount(offset + std::max<int>(1, int(shown.size())));
    SetFixedCols(offset);
    if (offset)
        SetColWidths(0, kIndicatorWidth);
    for (size_t i = 0; i < shown.size(); ++i)
        SetColWidths(offset + int(i), shown[i]->Width());
    UpdateRowCount();
    layingOut_ = false;
    Invalidate();
}

int TCustomDBGrid::DataRowsThatFit(int clientHeight) const
{
    const int lw = GridLineWidth();
    const int room = clientHeight - (TitleOffset() ? RowHeights(0) + lw : 0);
    return std::max(1, room / std::max(1, DefaultRowHeight() + lw));
}

void TCustomDBGrid::UpdateRowCount()
{
    // Only whole rows are data rows: the link keeps as many records as the window shows.
    const int titles = TitleOffset();
    if (RowCount() < titles + 1)
        SetRowCount(titles + 1);
    SetFixedRows(titles);
    link_->SetBufferCount(DataRowsThatFit(ClientHeight()));
    SetRowCount(titles + std::max(1, link_->RecordCount()));
    SyncCurrentRow();
    UpdateVertBar();
}

void TCustomDBGrid::SyncCurrentRow()
{
    SyncCurrent(Col(), TitleOffset() + (link_->Active() ? link_->ActiveRecord() : 0));
}

bool TCustomDBGrid::WantsVertBar(int clientHeight) const
{
    TDataSet* ds = link_->DataSet();
    return link_->Active() && ds && ds->RecordCount() > DataRowsThatFit(clientHeight);
}

void TCustomDBGrid::UpdateScrollRange()
{
    TCustomGrid::UpdateScrollRange();
    UpdateVertBar();
}

// The vertical bar stands for the whole data set, its position for the current record.
void TCustomDBGrid::UpdateVertBar()
{
    TDataSet* ds = link_ ? link_->DataSet() : nullptr;
    if (!ds || !link_->Active()) {
        SetScrollPosition(true, 0, 1, 0);
        return;
    }
    const int count = ds->RecordCount();
    SetScrollPosition(true, std::max(0, count - 1), link_->BufferCount(), std::max(0, ds->RecNo() - 1));
}

void TCustomDBGrid::ScrollBarMoved(bool vertical, int position)
{
    if (!vertical) {
        TCustomGrid::ScrollBarMoved(vertical, position);
        return;
    }
    TDataSet* ds = link_->DataSet();
    if (link_->Active() && ds && ds->RecNo() != position + 1)
        MoveBy(position + 1 - ds->RecNo());
}

void TCustomDBGrid::Scroll(int) { Invalidate(); }

void TCustomDBGrid::DataChanged()
{
    UpdateRowCount();
    Invalidate();
    ReloadEditor();
}

// Rows that come at the end change what the grid shows only while it had room for more;
// otherwise the scroll bar is all that moves, and the cells are not painted again.
void TCustomDBGrid::RowsAppended()
{
    const int rows = RowCount();
    UpdateRowCount();
    if (RowCount() != rows)
        Invalidate();
}

void TCustomDBGrid::RecordChanged(TField*)
{
    InvalidateRow(Row());
    if (IndicatorOffset())
        InvalidateCol(0);
    ReloadEditor();
}

void TCustomDBGrid::EditingChanged()
{
    if (IndicatorOffset())
        InvalidateCol(0);
}

void TCustomDBGrid::Resize()
{
    TCustomGrid::Resize();
    UpdateRowCount();
}

void TCustomDBGrid::ColumnMoved(int from, int to)
{
    const int offset = IndicatorOffset();
    const std::vector<TColumn*> shown = ShownColumns();
    if (from >= offset && to >= offset && from - offset < int(shown.size()) && to - offset < int(shown.size())) {
        columns_.state_ = csCustomized;
        columns_.Move(columns_.IndexOf(shown[size_t(from - offset)]), columns_.IndexOf(shown[size_t(to - offset)]));
    }
    TCustomGrid::ColumnMoved(from, to);
}

void TCustomDBGrid::ColWidthsChanged()
{
    if (layingOut_)
        return;
    const std::vector<TColumn*> shown = ShownColumns();
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->width_ = ColWidths(IndicatorOffset() + int(i));
}

// ---- editing ----------------------------------------------------------------------------

bool TCustomDBGrid::CanEditShow() const
{
    if (readOnly_ || !link_->Active() || !dbOptions_.Contains(dgEditing) || !TCustomGrid::CanEditShow())
        return false;
    TColumn* c = ColumnAt(Col());
    TField* f = c ? c->Field() : nullptr;
    return f && !c->ReadOnly && f->CanModify() && !f->IsBlob();
}

bool TCustomDBGrid::CanEditModify()
{
    TColumn* c = ColumnAt(Col());
    TField* f = c ? c->Field() : nullptr;
    if (readOnly_ || !link_->Active() || !f || c->ReadOnly || !f->CanModify())
        return false;
    link_->Edit();
    return link_->Editing();
}

AnsiString TCustomDBGrid::GetEditText(int col, int)
{
    TColumn* c = ColumnAt(col);
    TField* f = c ? c->Field() : nullptr;
    editText_ = f ? f->Text() : AnsiString();
    editModified_ = false;
    return editText_;
}

void TCustomDBGrid::SetEditText(int, int, const AnsiString& value)
{
    // Text that reaches the editor without a key (a paste) puts the record in edit state too.
    if (!link_->Editing() && !CanEditModify())
        return;
    editText_ = value;
    editModified_ = true;
}

void TCustomDBGrid::UpdateData()
{
    if (!editModified_)
        return;
    TField* f = SelectedField();
    editModified_ = false;
    if (f && link_->Editing())
        f->SetText(editText_);
}

// The editor shows the current record's value again unless the user has typed over it.
void TCustomDBGrid::ReloadEditor()
{
    if (EditorMode() && !editModified_) {
        if (!CanEditShow())
            HideEditor();
        else
            UpdateEdit();
    }
}

bool TCustomDBGrid::SelectCell(int col, int row)
{
    // Leaving a column stores what was typed into it.
    UpdateData();
    const bool can = TCustomGrid::SelectCell(col, row);
    if (can && col != Col() && OnColEnter)
        OnColEnter(this);
    return can;
}

void TCustomDBGrid::DoExit()
{
    if (InplaceEditor() && InplaceEditor()->Focused()) {
        TCustomGrid::DoExit();
        return;
    }
    TDataSet* ds = link_->DataSet();
    if (link_->Active() && ds) {
        // A new record left untouched is dropped; anything typed is kept in the record.
        if (dbOptions_.Contains(dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() && !editModified_)
            ds->Cancel();
        else
            UpdateData();
    }
    TCustomGrid::DoExit();
}

// ---- keys and mouse ---------------------------------------------------------------------

void TCustomDBGrid::MoveBy(int distance)
{
    TDataSet* ds = link_->DataSet();
    if (!link_->Active() || !ds || !distance)
        return;
    ds->MoveBy(distance);
}

void TCustomDBGrid::NavigateKey(uint16_t& key, TShiftState shift)
{
    TDataSet* ds = link_->DataSet();
    const bool active = link_->Active() && ds;
    const bool ctrl = shift.Contains(ssCtrl);
    const int page = link_->BufferCount();
    switch (key) {
    case VK_UP: MoveBy(-1); break;
    case VK_DOWN: MoveBy(1); break;
    case VK_PRIOR: MoveBy(-page); break;
    case VK_NEXT: MoveBy(page); break;
    case VK_HOME:
        if (!ctrl) {
            MoveColRow(IndicatorOffset(), Row(), true, true);
            break;
        }
        if (active)
            ds->First();
        break;
    case VK_END:
        if (!ctrl) {
            MoveColRow(ColCount() - 1, Row(), true, true);
            break;
        }
        if (active)
            ds->Last();
        break;
    case VK_TAB:
        if (!dbOptions_.Contains(dgTabs))
            return;
        if (shift.Contains(ssShift)) {
            if (Col() > IndicatorOffset())
                MoveColRow(Col() - 1, Row(), true, true);
            else if (active && !ds->Bof()) {
                MoveBy(-1);
                MoveColRow(ColCount() - 1, Row(), true, true);
            }
        } else if (Col() < ColCount() - 1) {
            MoveColRow(Col() + 1, Row(), true, true);
        } else if (active && ds->RecNo() < ds->RecordCount()) {
            MoveBy(1);
            MoveColRow(IndicatorOffset(), Row(), true, true);
        }
        break;
    case VK_RETURN:
        UpdateData();
        TCustomGrid::NavigateKey(key, shift);
        break;
    case VK_ESCAPE:
        // First the typed text goes, then the record's changes.
        if (EditorMode() && editModified_) {
            editModified_ = false;
            UpdateEdit();
        } else if (active && (ds->State() == dsEdit || ds->State() == dsInsert)) {
            ds->Cancel();
            HideEditor();
        } else {
            HideEditor();
        }
        break;
    default: {
        TCustomGrid::NavigateKey(key, shift);
        return;
    }
    }
    key = 0;
}

void TCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    const TGridCoord cell = MouseCoord(x, y);
    pressed_ = cell;
    if (button == mbLeft && cell.Y >= TitleOffset() && link_->Active()) {
        // A click on another row makes its record the current one first.
        const int dataRow = cell.Y - TitleOffset();
        if (dataRow < link_->RecordCount() && dataRow != link_->ActiveRecord())
            MoveBy(dataRow - link_->ActiveRecord());
        if (cell.X >= 0 && cell.X < IndicatorOffset()) {
            if (!IsActiveControl() && CanFocus() && HandleAllocated())
                SetFocus();
            TControl::MouseDown(button, shift, x, y);
            return;
        }
    }
    TCustomGrid::MouseDown(button, shift, x, y);
}

void TCustomDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TGridState ended = GridState();
    TCustomGrid::MouseUp(button, shift, x, y);
    const TGridCoord cell = MouseCoord(x, y);
    if (button != mbLeft || cell != pressed_ || cell.X < IndicatorOffset())
        return;
    TColumn* column = ColumnAt(cell.X);
    if (!column)
        return;
    if (cell.Y < TitleOffset()) {
        if (ended != gsColSizing && OnTitleClick)
            OnTitleClick(column);
    } else if (OnCellClick) {
        OnCellClick(column);
    }
}

bool TCustomDBGrid::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    MoveBy(wheelDelta > 0 ? -1 : 1);
    return true;
}
