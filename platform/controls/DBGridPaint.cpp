// TCustomDBGrid's cells: titles, the indicator of the current record, and data cells read
// from the data link's window, one record made active at a time while its cells are drawn.
#include "platform/controls/DBGrids.h"

namespace {

// The indicator's marks: a triangle for the current record, an I-beam while it is edited,
// a star while it is inserted; drawn in this colour on the fixed colour.
constexpr TColor kIndicatorColor = clBlack;
constexpr TColor kNullColor = clGrayText;

// The data link's window read at one of its records, the current one made active again after.
class TActiveRecord {
public:
    TActiveRecord(TDataLink* link, int record) : link_(link) { link_->SetActiveRecord(record); }
    ~TActiveRecord() { link_->SetActiveRecord(link_->ActiveRecord()); }
    TActiveRecord(const TActiveRecord&) = delete;
    TActiveRecord& operator=(const TActiveRecord&) = delete;

private:
    TDataLink* link_;
};

}  // namespace

TGridDrawState TCustomDBGrid::CellState(int col, int row) const
{
    TGridDrawState state = TCustomGrid::CellState(col, row);
    // Without dgAlwaysShowSelection the selection shows only while the grid has the focus.
    if (!dbOptions_.Contains(dgAlwaysShowSelection) && !IsActiveControl())
        state.Exclude(gdSelected);
    return state;
}

bool TCustomDBGrid::HighlightCell(int, int, const AnsiString&, TGridDrawState state) const
{
    return state.Contains(gdSelected) && (dbOptions_.Contains(dgAlwaysShowSelection) || IsActiveControl());
}

void TCustomDBGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    const int dataRow = row - TitleOffset();
    if (col < IndicatorOffset()) {
        if (dataRow >= 0)
            DrawIndicator(rect, dataRow);
        return;
    }
    TColumn* column = ColumnAt(col);
    if (dataRow < 0) {
        if (column)
            DrawTitle(rect, column);
        return;
    }
    if (!column || !link_->Active() || dataRow >= link_->RecordCount())
        return;
    TActiveRecord reading(link_.get(), dataRow);
    TCanvas* c = Canvas();
    if (HighlightCell(col - IndicatorOffset(), dataRow, {}, state)) {
        c->Brush()->SetColor(clHighlight);
        c->SetFont(*column->Font());
        c->Font()->SetColor(clHighlightText);
    } else {
        c->Brush()->SetColor(column->Color());
        c->SetFont(*column->Font());
    }
    if (DefaultDrawing())
        DefaultDrawColumnCell(rect, col - IndicatorOffset(), column, state);
    if (columns_.State() == csDefault)
        DrawDataCell(rect, column->Field(), state);
    DrawColumnCell(rect, col - IndicatorOffset(), column, state);
}

void TCustomDBGrid::DrawDataCell(const TRect& rect, TField* field, TGridDrawState state)
{
    if (OnDrawDataCell)
        OnDrawDataCell(this, rect, field, state);
}

void TCustomDBGrid::DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, rect, dataCol, column, state);
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect& rect, int, TColumn* column, TGridDrawState)
{
    TCanvas* c = Canvas();
    TField* field = column->Field();
    c->Brush()->SetStyle(bsSolid);
    if (field && field->IsNull()) {
        if (c->Brush()->Color() != clHighlight)
            c->Font()->SetColor(kNullColor);
        DrawCellText(rect, NullText, taLeftJustify);
        return;
    }
    DrawCellText(rect, field ? field->DisplayText() : AnsiString(), column->Alignment());
}

void TCustomDBGrid::DefaultDrawDataCell(const TRect& rect, TField* field, TGridDrawState state)
{
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i]->Field() == field) {
            DefaultDrawColumnCell(rect, i, columns_[i], state);
            return;
        }
}

void TCustomDBGrid::DrawTitle(const TRect& rect, TColumn* column)
{
    TCanvas* c = Canvas();
    c->SetFont(titleFont_);
    c->Brush()->SetColor(FixedColor());
    DrawCellText(rect, column->Title()->Caption(), column->Title()->Alignment);
}

void TCustomDBGrid::DrawIndicator(const TRect& rect, int dataRow)
{
    TDataSet* ds = link_->DataSet();
    if (!link_->Active() || !ds || dataRow != link_->ActiveRecord())
        return;
    TCanvas* c = Canvas();
    const int cx = rect.Left + rect.Width() / 2;
    const int cy = rect.Top + rect.Height() / 2;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kIndicatorColor);
    c->Pen()->SetColor(kIndicatorColor);
    switch (ds->State()) {
    case dsEdit:
        c->FillRect(Rect(cx - 2, cy - 4, cx + 3, cy - 3));
        c->FillRect(Rect(cx, cy - 4, cx + 1, cy + 5));
        c->FillRect(Rect(cx - 2, cy + 4, cx + 3, cy + 5));
        break;
    case dsInsert:
        c->FillRect(Rect(cx - 3, cy, cx + 4, cy + 1));
        c->FillRect(Rect(cx, cy - 3, cx + 1, cy + 4));
        c->FillRect(Rect(cx - 2, cy - 2, cx - 1, cy - 1));
        c->FillRect(Rect(cx + 2, cy - 2, cx + 3, cy - 1));
        c->FillRect(Rect(cx - 2, cy + 2, cx - 1, cy + 3));
        c->FillRect(Rect(cx + 2, cy + 2, cx + 3, cy + 3));
        break;
    default: {
        const TPoint arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
        c->Polygon(arrow);
        break;
    }
    }
}
