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

TSynGutter::TSynGutter()
{
    font_.SetName("Courier New");
    font_.SetSize(8);
    font_.OnChange = TNotifyEvent(this, &TSynGutter::FontChanged);
}

void TSynGutter::Assign(const TSynGutter& source)
{
    // One notice for the whole copy: the font's own stays quiet while it is copied.
    TNotifyEvent onChange = OnChange;
    font_.OnChange = nullptr;
    *this = source;
    OnChange = onChange;
    font_.OnChange = TNotifyEvent(this, &TSynGutter::FontChanged);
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

void TSynBookMarkOpt::SetBookmarkImages(TCustomImageList* value)
{
    if (value == bookmarkImages_)
        return;
    auto* owner = dynamic_cast<TComponent*>(owner_);
    if (bookmarkImages_ && owner)
        bookmarkImages_->RemoveFreeNotification(owner);
    bookmarkImages_ = value;
    if (bookmarkImages_ && owner)
        bookmarkImages_->FreeNotification(owner);
    Changed();
}

void TSynBookMarkOpt::Assign(const TSynBookMarkOpt& source)
{
    SetBookmarkImages(source.bookmarkImages_);
    drawBookmarksFirst_ = source.drawBookmarksFirst_;
    enableKeys_ = source.enableKeys_;
    glyphsVisible_ = source.glyphsVisible_;
    leftMargin_ = source.leftMargin_;
    xoffset_ = source.xoffset_;
    if (OnChange)
        OnChange(this);
}
