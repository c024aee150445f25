#include "platform/graphics/Graphics.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/classes/ChangeValue.h"

VESK_CHANGE_SETTER(TPen, Color, TColor, color_, Changed())
VESK_CHANGE_SETTER(TPen, Width, int, width_, Changed())
VESK_CHANGE_SETTER(TPen, Style, TPenStyle, style_, Changed())
VESK_CHANGE_SETTER(TPen, Mode, TPenMode, mode_, Changed())
VESK_CHANGE_SETTER(TBrush, Color, TColor, color_, Changed())

// Measured through the platform's text metrics, so it lives with the Qt-backed tools.
bool TFont::IsFixedPitch() const
{
    auto m = FontMetricsFor(*this);
    return m->CharWidth("i") == m->CharWidth("W") && m->CharWidth(".") == m->CharWidth("M");
}

void TPen::Assign(const TPen& other)
{
    if (&other == this)
        return;
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    mode_ = other.mode_;
    Changed();
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;
TBrush::TBrush(const TBrush& other) : TGraphicsObject() { Assign(other); }

void TBrush::Assign(const TBrush& other)
{
    if (&other == this)
        return;
    color_ = other.color_;
    style_ = other.style_;
    bitmap_.reset(other.bitmap_ ? new TBitmap(*other.bitmap_) : nullptr);
    Changed();
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (style_ == style && !bitmap_)
        return;
    style_ = style;
    bitmap_.reset();
    Changed();
}

void TBrush::SetBitmap(const TBitmap* pattern)
{
    bitmap_.reset(pattern && !pattern->Empty() ? new TBitmap(*pattern) : nullptr);
    Changed();
}

#define VESK_ASSIGN(Class)                                   \
    void Class::Assign(const TPersistent* source)            \
    {                                                        \
        if (auto same = dynamic_cast<const Class*>(source)) \
            Assign(*same);                                   \
        else                                                 \
            TPersistent::Assign(source);                     \
    }
VESK_ASSIGN(TPen)
VESK_ASSIGN(TBrush)
#undef VESK_ASSIGN
