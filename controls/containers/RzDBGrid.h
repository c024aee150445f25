// The control set's data grid: the platform data grid with the control set's framing and
// colours, alternating row shading (by screen row or by record) and quick compare, which
// colours every row whose value in one field compares true with a given value.
#pragma once

#include "controls/containers/RzGridFrame.h"

#include "platform/classes/Variants.h"
#include "platform/controls/DBGrids.h"

class TRzDBGrid;

enum TRzQuickCompareOperation {
    qcoEqual, qcoLessThan, qcoLessThanOrEqual, qcoGreaterThan, qcoGreaterThanOrEqual, qcoNotEqual
};

class TRzDBGridQuickCompare : public TPersistent {
public:
    explicit TRzDBGridQuickCompare(TRzDBGrid* grid) : grid_(grid) {}

    bool Active() const { return active_; }
    void SetActive(bool value);
    const AnsiString& FieldName() const { return fieldName_; }
    void SetFieldName(const AnsiString& value);
    const Variant& FieldValue() const { return fieldValue_; }
    void SetFieldValue(const Variant& value);
    TRzQuickCompareOperation Operation() const { return operation_; }
    void SetOperation(TRzQuickCompareOperation value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor value);

    // Whether Value compares true with FieldValue. A value that cannot be compared with it
    // (a text against a number, a null) is no match: painting never fails over one cell.
    bool Matches(const Variant& value) const;

private:
    template <class V>
    void Change(V& field, const V& value);

    TRzDBGrid* grid_;
    bool active_ = false;
    AnsiString fieldName_;
    Variant fieldValue_{1};
    TRzQuickCompareOperation operation_ = qcoEqual;
    TColor color_ = RGB(102, 102, 153);
    TColor fontColor_ = clWhite;
};

class TRzDBGrid : public TRzGridFrame<TDBGrid> {
public:
    explicit TRzDBGrid(TComponent* owner);
    ~TRzDBGrid() override;

    TRzDBGridQuickCompare* QuickCompare() const { return quickCompare_.get(); }
    bool AltRowShading() const { return altRowShading_; }
    void SetAltRowShading(bool value);
    TColor AltRowShadingColor() const { return altRowShadingColor_; }
    void SetAltRowShadingColor(TColor value);
    bool AltRowShadingFixed() const { return altRowShadingFixed_; }
    void SetAltRowShadingFixed(bool value);
    // The grid's own switch; the platform grid's default text drawing stays off.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    void DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) override;
    void Scroll(int distance) override;
    bool CellDefaultDrawing() const override { return defaultDrawing_; }
    bool OutlineFixedCells() const override { return true; }
    bool FrameWithoutBorder() const override { return true; }

private:
    bool Shaded() const;
    bool QuickCompareMatch() const;

    std::unique_ptr<TRzDBGridQuickCompare> quickCompare_;
    bool altRowShading_ = false;
    TColor altRowShadingColor_ = RGB(235, 245, 235);
    bool altRowShadingFixed_ = true;
    bool defaultDrawing_ = true;
    int drawingRow_ = 0;  // the screen row of the data cell being drawn
};
