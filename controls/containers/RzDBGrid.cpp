#include "controls/containers/RzDBGrid.h"

void TRzDBGridQuickCompare::SetActive(bool value) { Change(active_, value); }
void TRzDBGridQuickCompare::SetFieldName(const AnsiString& value) { Change(fieldName_, value); }
void TRzDBGridQuickCompare::SetOperation(TRzQuickCompareOperation value) { Change(operation_, value); }
void TRzDBGridQuickCompare::SetColor(TColor value) { Change(color_, value); }
void TRzDBGridQuickCompare::SetFontColor(TColor value) { Change(fontColor_, value); }

void TRzDBGridQuickCompare::SetFieldValue(const Variant& value)
{
    // Values of different kinds count as different here, whatever a comparison would say.
    if (fieldValue_.VarType() == value.VarType()) {
        try {
            if (fieldValue_ == value)
                return;
        } catch (const EVariantError&) {
            // Values that cannot be compared count as different: the grid repaints.
        }
    }
    fieldValue_ = value;
    grid_->Invalidate();
}

template <class V>
void TRzDBGridQuickCompare::Change(V& field, const V& value)
{
    if (field == value)
        return;
    field = value;
    grid_->Invalidate();
}

bool TRzDBGridQuickCompare::Matches(const Variant& value) const
{
    if (value.IsNull() || value.IsEmpty() || fieldValue_.IsNull() || fieldValue_.IsEmpty())
        return false;
    int order;
    try {
        order = value.Compare(fieldValue_);
    } catch (const EVariantError&) {
        return false;  // values that cannot be compared do not match the condition
    }
    switch (operation_) {
    case qcoEqual: return order == 0;
    case qcoLessThan: return order < 0;
    case qcoLessThanOrEqual: return order <= 0;
    case qcoGreaterThan: return order > 0;
    case qcoGreaterThanOrEqual: return order >= 0;
    case qcoNotEqual: return order != 0;
    }
    return false;
}

TRzDBGrid::TRzDBGrid(TComponent* owner)
    : TRzGridFrame<TDBGrid>(owner), quickCompare_(std::make_unique<TRzDBGridQuickCompare>(this))
{
    TCustomGrid::SetDefaultDrawing(false);
}

TRzDBGrid::~TRzDBGrid() = default;

void TRzDBGrid::SetAltRowShading(bool value)
{
    if (altRowShading_ == value)
        return;
    altRowShading_ = value;
    Invalidate();
}

void TRzDBGrid::SetAltRowShadingColor(TColor value)
{
    if (altRowShadingColor_ == value)
        return;
    altRowShadingColor_ = value;
    Invalidate();
}

void TRzDBGrid::SetAltRowShadingFixed(bool value)
{
    if (altRowShadingFixed_ == value)
        return;
    altRowShadingFixed_ = value;
    Invalidate();
}

void TRzDBGrid::SetDefaultDrawing(bool value)
{
    if (defaultDrawing_ == value)
        return;
    defaultDrawing_ = value;
    Invalidate();
}

void TRzDBGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    drawingRow_ = row - TitleOffset();
    TRzGridFrame<TDBGrid>::DrawCell(col, row, rect, state);
}

bool TRzDBGrid::Shaded() const
{
    // By screen row the pattern stays on the screen; by record number it travels with the records.
    if (altRowShadingFixed_)
        return drawingRow_ % 2 == 0;
    TDataSet* ds = DataLink()->DataSet();
    const int current = ds ? ds->RecNo() : -1;
    if (current < 0)
        return drawingRow_ % 2 == 0;
    const int recNo = current - DataLink()->ActiveRecord() + drawingRow_;
    return recNo % 2 == 1;
}

bool TRzDBGrid::QuickCompareMatch() const
{
    if (!quickCompare_->Active() || quickCompare_->FieldName().empty())
        return false;
    TDataSet* ds = DataLink()->DataSet();
    TField* field = ds ? ds->FindField(quickCompare_->FieldName()) : nullptr;
    return field && quickCompare_->Matches(field->Value());
}

void TRzDBGrid::DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* c = Canvas();
    if (altRowShading_ && Shaded()) {
        TField* field = column->Field();
        const AnsiString text = field ? field->DisplayText() : AnsiString();
        c->Brush()->SetColor(HighlightCell(dataCol, drawingRow_, text, state) ? clHighlight : altRowShadingColor_);
    }
    if (QuickCompareMatch()) {
        c->Brush()->SetColor(quickCompare_->Color());
        c->Font()->SetColor(quickCompare_->FontColor());
    }
    if (!defaultDrawing_ && OnDrawColumnCell)
        OnDrawColumnCell(this, rect, dataCol, column, state);
    else
        DefaultDrawColumnCell(rect, dataCol, column, state);
}

void TRzDBGrid::Scroll(int distance)
{
    // Shading tied to screen rows forbids shifting the window's pixels.
    if (altRowShading_ && altRowShadingFixed_) {
        TRzGridFrame<TDBGrid>::Scroll(0);
        Invalidate();
        return;
    }
    TRzGridFrame<TDBGrid>::Scroll(distance);
}
