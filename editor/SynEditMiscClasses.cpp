#include "editor/SynEditMiscClasses.h"

#include "editor/SynEditMiscProcs.h"

#include <algorithm>

// ---- TSynSelectedColor ----

void TSynSelectedColor::Assign(const TSynSelectedColor& source)
{
    background_ = source.background_;
    foreground_ = source.foreground_;
    Changed();
}

// ---- TSynGutter ----

void TSynGutter::Assign(const TSynGutter& source)
{
    TNotifyEvent onChange = OnChange;
    *this = source;
    OnChange = onChange;
    Changed();
}

void TSynGutter::SetDigitCount(int value)
{
    value = ClampValue(value, 2, 12);
    if (digitCount_ == value)
        return;
    digitCount_ = value;
    autoSizeDigitCount_ = value;
    Changed();
}

void TSynGutter::SetLineNumberStart(int value)
{
    if (value < 0)
        value = 0;
    if (lineNumberStart_ == value)
        return;
    lineNumberStart_ = value;
    zeroStart_ = value == 0;
    Changed();
}

namespace {

int DigitsOf(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

}  // namespace

void TSynGutter::FitDigitCount(int lineCount)
{
    if (!(visible_ && autoSize_ && showLineNumbers_)) {
        autoSizeDigitCount_ = digitCount_;
        return;
    }
    int highest = lineCount;
    if (zeroStart_)
        --highest;
    else if (lineNumberStart_ > 1)
        highest += lineNumberStart_ - 1;
    int digits = std::max(DigitsOf(highest), digitCount_);
    if (digits == autoSizeDigitCount_)
        return;
    autoSizeDigitCount_ = digits;
    Changed();
}

AnsiString TSynGutter::LineNumberText(int line) const
{
    int shown = zeroStart_ ? line - 1 : lineNumberStart_ > 1 ? line + lineNumberStart_ - 1 : line;
    AnsiString text = std::to_string(shown);
    if (static_cast<int>(text.size()) < autoSizeDigitCount_)
        text.insert(0, static_cast<size_t>(autoSizeDigitCount_) - text.size(), leadingZeros_ ? '0' : ' ');
    return text;
}

int TSynGutter::GutterWidthFor(int charWidth) const
{
    if (!visible_)
        return 0;
    if (showLineNumbers_)
        return leftOffset_ + rightOffset_ + autoSizeDigitCount_ * charWidth + 2;
    return width_;
}

// ---- TSynBookMarkOpt ----

void TSynBookMarkOpt::Assign(const TSynBookMarkOpt& source)
{
    bookmarkImages_ = source.bookmarkImages_;
    drawBookmarksFirst_ = source.drawBookmarksFirst_;
    enableKeys_ = source.enableKeys_;
    glyphsVisible_ = source.glyphsVisible_;
    leftMargin_ = source.leftMargin_;
    xoffset_ = source.xoffset_;
    if (OnChange)
        OnChange(this);
}
