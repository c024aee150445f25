// The tools' change notices and TFont: Qt-free, so that the editor's model can own fonts
// (its gutter's) without a window. The Qt forms of the tools are made in QtBridge.
#include "platform/graphics/Graphics.h"

#include "platform/classes/ChangeValue.h"

#include <cmath>

void TGraphicsObject::Changed()
{
    if (updateCount_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}

void TGraphicsObject::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        Changed();
    }
}

// Windows rounds these conversions half away from zero (MulDiv).
static int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

void TFont::Assign(const TFont& other)
{
    if (&other == this)
        return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
    pitch_ = other.pitch_;
    orientation_ = other.orientation_;
    Changed();
}

bool TFont::operator==(const TFont& o) const
{
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_ && orientation_ == o.orientation_;
}

VESK_CHANGE_SETTER(TFont, Name, const AnsiString&, name_, Changed())
VESK_CHANGE_SETTER(TFont, Height, int, height_, Changed())
VESK_CHANGE_SETTER(TFont, Color, TColor, color_, Changed())
VESK_CHANGE_SETTER(TFont, Style, TFontStyles, style_, Changed())
VESK_CHANGE_SETTER(TFont, Charset, TFontCharset, charset_, Changed())
VESK_CHANGE_SETTER(TFont, Pitch, TFontPitch, pitch_, Changed())
VESK_CHANGE_SETTER(TFont, Orientation, int, orientation_, Changed())

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }

void TFont::Assign(const TPersistent* source)
{
    if (auto same = dynamic_cast<const TFont*>(source))
        Assign(*same);
    else
        TPersistent::Assign(source);
}
