// The shape: a graphic control that draws a rectangle, square, rounded rectangle or square,
// ellipse or circle in its pen and brush. Windows derive from it to draw lines of their own.
#pragma once

#include "platform/controls/Controls.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    void SetPen(const TPen& value) { pen_.Assign(value); }
    void SetBrush(const TBrush& value) { brush_.Assign(value); }

protected:
    void Paint() override;

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};
