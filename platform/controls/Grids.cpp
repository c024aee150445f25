// TCustomGrid: its properties, the current cell and selection, scrolling with the scroll
// bars, and the in-place editor. Painting is in GridPaint.cpp, mouse and keys in GridInput.cpp.
#include "platform/controls/Grids.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The scroll bars' thickness: fixed, so a grid's client area is the same on every style.
constexpr int kScrollBarSize = 16;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

}  // namespace

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    cols_.SetDefaultExtent(kDefaultColWidth);
    rows_.SetDefaultExtent(kDefaultRowHeight);
    cols_.SetCount(5);
    rows_.SetCount(5);
    SetBounds(Left(), Top(), 320, 120);
}

TCustomGrid::~TCustomGrid() { Destroying(); }

// ---- properties -------------------------------------------------------------------------

void TCustomGrid::SetColCount(int value)
{
    value = std::max(value, 1);
    if (value == ColCount())
        return;
    const int oldCols = ColCount();
    cols_.SetCount(value);
    fixedCols_ = std::min(fixedCols_, value - 1);
    SizeChanged(oldCols, RowCount());
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(value, 1);
    if (value == RowCount())
        return;
    const int oldRows = RowCount();
    rows_.SetCount(value);
    fixedRows_ = std::min(fixedRows_, value - 1);
    SizeChanged(ColCount(), oldRows);
}

void TCustomGrid::SetFixedCols(int value)
{
    value = std::clamp(value, 0, ColCount() - 1);
    if (value == fixedCols_)
        return;
    fixedCols_ = value;
    SizeChanged(ColCount(), RowCount());
}

void TCustomGrid::SetFixedRows(int value)
{
    value = std::clamp(value, 0, RowCount() - 1);
    if (value == fixedRows_)
        return;
    fixedRows_ = value;
    SizeChanged(ColCount(), RowCount());
}

void TCustomGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // The current cell, the anchor and the first cells shown stay inside the scrolling area.
    auto clampCell = [this](TGridCoord c) {
        return TGridCoord{std::clamp(c.X, fixedCols_, ColCount() - 1), std::clamp(c.Y, fixedRows_, RowCount() - 1)};
    };
    current_ = clampCell(current_);
    anchor_ = clampCell(anchor_);
    topLeft_ = clampCell(topLeft_);
    if (Updating()) {
        updateSized_ = true;
        if (oldColCount != ColCount())
            NoteUpdate(std::min(oldColCount, ColCount()), 0);
        if (oldRowCount != RowCount())
            NoteUpdate(0, std::min(oldRowCount, RowCount()));
        if (oldColCount == ColCount() && oldRowCount == RowCount())
            NoteUpdate(0, 0);  // the fixed counts changed
        return;
    }
    UpdateScrollRange();
    MoveTopLeft(topLeft_.X, topLeft_.Y);
    // Cells added or removed beyond the last one shown change only the scroll range: a grid
    // filled row by row is not repainted for every row.
    TGridDrawInfo info;
    CalcDrawInfo(info);
    if (std::min(oldColCount, ColCount()) <= info.Horz.LastVisibleCell + 1 ||
        std::min(oldRowCount, RowCount()) <= info.Vert.LastVisibleCell + 1)
        Invalidate();
    UpdateEdit();
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    cols_.SetDefaultExtent(value);
    ColWidthsChanged();
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    rows_.SetDefaultExtent(value);
    RowHeightsChanged();
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetColWidths(int index, int value)
{
    if (index < 0 || index >= ColCount() || cols_.Extent(index) == value)
        return;
    cols_.SetExtent(index, std::max(0, value));
    ColWidthsChanged();
    if (Updating()) {
        updateSized_ = true;
        NoteUpdate(index, 0);
        return;
    }
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetRowHeights(int index, int value)
{
    if (index < 0 || index >= RowCount() || rows_.Extent(index) == value)
        return;
    rows_.SetExtent(index, std::max(0, value));
    RowHeightsChanged();
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int value)
{
    value = std::max(0, value);
    if (value == gridLineWidth_)
        return;
    gridLineWidth_ = value;
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions value)
{
    if (value == options_)
        return;
    options_ = value;
    if (!options_.Contains(goEditing))
        HideEditor();
    if (options_.Contains(goRowSelect))
        anchor_.Y = current_.Y;
    if (options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor))
        ShowEditor();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor value)
{
    if (value == fixedColor_)
        return;
    fixedColor_ = value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool value)
{
    if (value == defaultDrawing_)
        return;
    defaultDrawing_ = value;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    if (value == scrollBars_)
        return;
    scrollBars_ = value;
    UpdateScrollRange();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value)
{
    if (value != bsNone)
        value = bsSingle;
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    UpdateScrollRange();
    ApplyScrollBars();
    UpdateEditorBounds();
    Invalidate();
}

// ---- geometry ---------------------------------------------------------------------------

TRect TCustomGrid::ClientRect() const
{
    const int b = BorderWidth();
    const int w = Width() - 2 * b - (vertShown_ ? kScrollBarSize : 0);
    const int h = Height() - 2 * b - (horzShown_ ? kScrollBarSize : 0);
    return Rect(0, 0, std::max(0, w), std::max(0, h));
}

TPoint TCustomGrid::ClientOrigin() const
{
    const TPoint p = TCustomControl::ClientOrigin();
    return {p.X + BorderWidth(), p.Y + BorderWidth()};
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) const
{
    const TRect client = ClientRect();
    info.Horz = CalcAxisDrawInfo(cols_, gridLineWidth_, fixedCols_, topLeft_.X, client.Width());
    info.Vert = CalcAxisDrawInfo(rows_, gridLineWidth_, fixedRows_, topLeft_.Y, client.Height());
}

int TCustomGrid::VisibleColCount() const
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return std::max(0, info.Horz.LastFullVisibleCell - LeftCol() + 1);
}

int TCustomGrid::VisibleRowCount() const
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return std::max(0, info.Vert.LastFullVisibleCell - TopRow() + 1);
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    const TGridCoord c = MouseCoord(x, y);
    col = c.X;
    row = c.Y;
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord c{CellAtPixel(info.Horz, cols_, x), CellAtPixel(info.Vert, rows_, y)};
    // A point off the grid lies in no cell at all.
    if (c.X < 0 || c.Y < 0)
        c = {-1, -1};
    return c;
}

TRect TCustomGrid::CellRect(int col, int row) const
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const int x = CellStart(info.Horz, cols_, col);
    const int y = CellStart(info.Vert, rows_, row);
    if (x < 0 || y < 0)
        return {};
    return Rect(x, y, x + cols_.Extent(col), y + rows_.Extent(row));
}

// ---- current cell, selection, scrolling ---------------------------------------------------

TGridRect TCustomGrid::Selection() const
{
    if (options_.Contains(goRowSelect))
        return {fixedCols_, std::min(anchor_.Y, current_.Y), ColCount() - 1, std::max(anchor_.Y, current_.Y)};
    return {std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
            std::max(anchor_.Y, current_.Y)};
}

void TCustomGrid::SetSelection(const TGridRect& value)
{
    anchor_ = {value.Left, value.Top};
    MoveColRow(value.Right, value.Bottom, false, true);
    Invalidate();
}

bool TCustomGrid::SelectCell(int col, int row)
{
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, can);
    return can;
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) { MoveColRow(col, row, moveAnchor, true); }

void TCustomGrid::MoveColRow(int col, int row, bool moveAnchor, bool show)
{
    if (fixedCols_ >= ColCount() || fixedRows_ >= RowCount())
        return;
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    const TGridCoord target{col, row};
    if (target != current_ && !SelectCell(col, row))
        return;
    const bool moved = target != current_;
    if (moved && editorMode_)
        HideEditor();
    const TGridRect oldSel = Selection();
    current_ = target;
    if (moveAnchor || !options_.Contains(goRangeSelect))
        anchor_ = current_;
    if (options_.Contains(goRowSelect))
        anchor_.X = current_.X;
    if (show)
        ClampInView(col, row);
    if (oldSel != Selection() || moved)
        Invalidate();
    if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing))
        ShowEditor();
}

void TCustomGrid::ClampInView(int col, int row)
{
    const TRect client = ClientRect();
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord tl = topLeft_;
    if (col < tl.X)
        tl.X = col;
    else if (col > info.Horz.LastFullVisibleCell)
        tl.X = FirstCellToShow(cols_, gridLineWidth_, fixedCols_, col, client.Width());
    if (row < tl.Y)
        tl.Y = row;
    else if (row > info.Vert.LastFullVisibleCell)
        tl.Y = FirstCellToShow(rows_, gridLineWidth_, fixedRows_, row, client.Height());
    MoveTopLeft(tl.X, tl.Y);
}

void TCustomGrid::MoveTopLeft(int left, int top)
{
    const TRect client = ClientRect();
    const int maxLeft = LastFirstCell(cols_, gridLineWidth_, fixedCols_, client.Width());
    const int maxTop = LastFirstCell(rows_, gridLineWidth_, fixedRows_, client.Height());
    left = std::clamp(left, fixedCols_, std::max(fixedCols_, maxLeft));
    top = std::clamp(top, fixedRows_, std::max(fixedRows_, maxTop));
    if (left == topLeft_.X && top == topLeft_.Y)
        return;
    topLeft_ = {left, top};
    UpdateScrollRange();
    Invalidate();
    UpdateEditorBounds();
    TopLeftChanged();
}

void TCustomGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

int TCustomGrid::ClientExtent(bool vertical) const
{
    const TRect r = ClientRect();
    return vertical ? r.Height() : r.Width();
}

void TCustomGrid::UpdateScrollRange()
{
    // A horizontal bar takes height from the rows and a vertical one width from the columns,
    // so each may call for the other: settle the pair before applying it.
    const int b = BorderWidth();
    const bool allowV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool allowH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    bool needV = false, needH = false;
    for (int pass = 0; pass < 3; ++pass) {
        const int w = Width() - 2 * b - (needV ? kScrollBarSize : 0);
        const int h = Height() - 2 * b - (needH ? kScrollBarSize : 0);
        needH = allowH && LastFirstCell(cols_, gridLineWidth_, fixedCols_, w) > fixedCols_;
        needV = allowV && WantsVertBar(h);
    }
    const bool changed = needV != vertShown_ || needH != horzShown_;
    vertShown_ = needV;
    horzShown_ = needH;
    ApplyScrollBars();
    if (vertBar_) {
        syncingBars_ = true;
        const int maxTop = LastFirstCell(rows_, gridLineWidth_, fixedRows_, ClientExtent(true));
        vertBar_->setRange(0, std::max(0, maxTop - fixedRows_));
        vertBar_->setPageStep(std::max(1, VisibleRowCount()));
        vertBar_->setValue(topLeft_.Y - fixedRows_);
        const int maxLeft = LastFirstCell(cols_, gridLineWidth_, fixedCols_, ClientExtent(false));
        horzBar_->setRange(0, std::max(0, maxLeft - fixedCols_));
        horzBar_->setPageStep(std::max(1, VisibleColCount()));
        horzBar_->setValue(topLeft_.X - fixedCols_);
        syncingBars_ = false;
    }
    if (changed) {
        Invalidate();
        UpdateEditorBounds();
    }
}

bool TCustomGrid::WantsVertBar(int clientHeight) const
{
    return LastFirstCell(rows_, gridLineWidth_, fixedRows_, clientHeight) > fixedRows_;
}

void TCustomGrid::SyncCurrent(int col, int row)
{
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    if (TGridCoord{col, row} == current_)
        return;
    current_ = {col, row};
    anchor_ = current_;
    ClampInView(col, row);
    Invalidate();
    UpdateEditorBounds();
}

// Derived grids that scroll something else than rows (the data grid's records) keep the
// vertical bar in step themselves through SetScrollPosition.
void TCustomGrid::ScrollBarMoved(bool vertical, int position)
{
    if (vertical)
        MoveTopLeft(topLeft_.X, fixedRows_ + position);
    else
        MoveTopLeft(fixedCols_ + position, topLeft_.Y);
}

void TCustomGrid::SetScrollPosition(bool vertical, int range, int page, int position)
{
    QScrollBar* bar = vertical ? vertBar_ : horzBar_;
    if (!bar)
        return;
    syncingBars_ = true;
    bar->setRange(0, std::max(0, range));
    bar->setPageStep(std::max(1, page));
    bar->setValue(position);
    syncingBars_ = false;
}

void TCustomGrid::SetScrollBarShown(bool vertical, bool shown)
{
    bool& flag = vertical ? vertShown_ : horzShown_;
    if (flag == shown)
        return;
    flag = shown;
    ApplyScrollBars();
    Invalidate();
    UpdateEditorBounds();
}

int TCustomGrid::ScrollPosition(bool vertical) const
{
    const QScrollBar* bar = vertical ? vertBar_ : horzBar_;
    return bar ? bar->value() : 0;
}

void TCustomGrid::CreateWnd()
{
    TCustomControl::CreateWnd();
    QWidget* w = Handle();
    vertBar_ = new QScrollBar(Qt::Vertical, w);
    horzBar_ = new QScrollBar(Qt::Horizontal, w);
    for (QScrollBar* bar : {vertBar_, horzBar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        // An opaque bar: a change of its range (every row a fill adds) repaints the bar alone,
        // not the cells beneath it.
        bar->setAutoFillBackground(true);
        bar->setAttribute(Qt::WA_OpaquePaintEvent);
        const bool vertical = bar == vertBar_;
        QObject::connect(bar, &QScrollBar::valueChanged, w, [this, vertical](int value) {
            if (!syncingBars_)
                ScrollBarMoved(vertical, value);
        });
    }
    UpdateScrollRange();
    ApplyScrollBars();
}

void TCustomGrid::ApplyScrollBars()
{
    if (!vertBar_)
        return;
    const int b = BorderWidth();
    const TRect client = ClientRect();
    vertBar_->setGeometry(b + client.Width(), b, kScrollBarSize, client.Height());
    horzBar_->setGeometry(b, b + client.Height(), client.Width(), kScrollBarSize);
    vertBar_->setVisible(vertShown_);
    horzBar_->setVisible(horzShown_);
}

void TCustomGrid::Resize()
{
    UpdateScrollRange();
    ApplyScrollBars();
    MoveTopLeft(topLeft_.X, topLeft_.Y);
    UpdateEditorBounds();
    Invalidate();
    TCustomControl::Resize();
}

// ---- moving columns and rows ------------------------------------------------------------

void TCustomGrid::MoveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= ColCount() || to >= ColCount())
        return;
    HideEditor();
    cols_.MoveCell(from, to);
    ColumnMoved(from, to);
    Invalidate();
}

void TCustomGrid::MoveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= RowCount() || to >= RowCount())
        return;
    HideEditor();
    rows_.MoveCell(from, to);
    RowMoved(from, to);
    Invalidate();
}

void TCustomGrid::ColumnMoved(int from, int to)
{
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

void TCustomGrid::RowMoved(int from, int to)
{
    if (OnRowMoved)
        OnRowMoved(this, from, to);
}

// ---- invalidation -----------------------------------------------------------------------

void TCustomGrid::NoteUpdate(int col, int row)
{
    // One corner stands for all changes: it may repaint more than changed, never less.
    updateCol_ = std::min(updateCol_, col);
    updateRow_ = std::min(updateRow_, row);
}

void TCustomGrid::EndUpdate()
{
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    const bool sized = std::exchange(updateSized_, false);
    const int col = std::exchange(updateCol_, INT_MAX);
    const int row = std::exchange(updateRow_, INT_MAX);
    if (sized) {
        UpdateScrollRange();
        MoveTopLeft(topLeft_.X, topLeft_.Y);
        UpdateEditorBounds();
        UpdateEdit();
    }
    TGridDrawInfo info;
    CalcDrawInfo(info);
    if (col <= info.Horz.LastVisibleCell && row <= info.Vert.LastVisibleCell)
        Invalidate();
}

void TCustomGrid::InvalidateCell(int col, int row)
{
    if (Updating()) {
        NoteUpdate(col, row);
        return;
    }
    const TRect r = CellRect(col, row);
    if (!IsRectEmpty(r))
        InvalidateRect(OffsetRect(InflateRect(r, gridLineWidth_, gridLineWidth_), BorderWidth(), BorderWidth()));
}

void TCustomGrid::InvalidateRow(int row)
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const int y = CellStart(info.Vert, rows_, row);
    if (y >= 0)
        InvalidateRect(OffsetRect(Rect(0, y, info.Horz.GridBoundary, y + rows_.Extent(row) + gridLineWidth_),
                                  BorderWidth(), BorderWidth()));
}

void TCustomGrid::InvalidateCol(int col)
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const int x = CellStart(info.Horz, cols_, col);
    if (x >= 0)
        InvalidateRect(OffsetRect(Rect(x, 0, x + cols_.Extent(col) + gridLineWidth_, info.Vert.GridBoundary),
                                  BorderWidth(), BorderWidth()));
}

// ---- in-place editor --------------------------------------------------------------------

bool TCustomGrid::CanEditShow() const
{
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && current_.X >= fixedCols_ &&
           current_.Y >= fixedRows_;
}

AnsiString TCustomGrid::GetEditText(int col, int row)
{
    AnsiString value;
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TCustomGrid::SetEditText(int col, int row, const AnsiString& value)
{
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor()
{
    if (!CanEditShow())
        return;
    editorMode_ = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor()
{
    if (!editor_ || hidingEditor_)
        return;
    hidingEditor_ = true;
    const bool hadFocus = editor_->Focused();
    editorMode_ = false;
    editor_->Hide();
    InvalidateCell(current_.X, current_.Y);
    if (hadFocus && CanFocus())
        SetFocus();
    hidingEditor_ = false;
}

void TCustomGrid::UpdateEdit()
{
    if (!editorMode_ || !CanEditShow())
        return;
    if (!editor_) {
        editor_ = CreateEditor();
        editor_->SetParent(this);
    }
    editStart_ = GetEditText(current_.X, current_.Y);
    editor_->SetCellText(editStart_);
    UpdateEditorBounds();
    if (editor_->Visible() && HandleAllocated() && CanFocus())
        editor_->SetFocus();
}

void TCustomGrid::UpdateEditorBounds()
{
    if (!editor_ || !editorMode_)
        return;
    const TRect r = CellRect(current_.X, current_.Y);
    if (IsRectEmpty(r)) {
        editor_->Hide();
        return;
    }
    const TRect place = OffsetRect(r, BorderWidth(), BorderWidth());
    editor_->SetBounds(place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top);
    editor_->Show();
}

void TCustomGrid::RevertEditor()
{
    if (!editor_ || !editorMode_)
        return;
    if (editor_->Text() != editStart_) {
        editor_->SetCellText(editStart_);
        SetEditText(current_.X, current_.Y, editStart_);
    }
}

bool TCustomGrid::IsActiveControl() const
{
    return Focused() || (editor_ && editor_->Focused());
}
