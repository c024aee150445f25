// The caret as the window shows it: its shape from the caret types, its place in pixels, and
// whether it shows. The window draws the caret; the model decides its rectangle and keeps
// esCaretShown in step with what the window answered.
#include "editor/SynEdit.h"

#include <algorithm>

namespace {

struct TCaretShape {
    int Width, Height;
    TPoint Offset;
};

TCaretShape ShapeOf(TSynEditCaretType type, int charWidth, int textHeight)
{
    const int h = textHeight - 2;
    switch (type) {
    case ctVerticalLine: return {2, h, {-1, 0}};
    case ctHorizontalLine: return {charWidth, 2, {0, h}};
    case ctHalfBlock: return {charWidth, h / 2, {0, h / 2}};
    case ctBlock: break;
    }
    return {charWidth, h, {0, 0}};
}

}  // namespace

void TCustomSynEdit::InitializeCaret()
{
    const TCaretShape shape = ShapeOf(insertMode_ ? insertCaret_ : overwriteCaret_, charWidth_, textHeight_);
    caretOffset_ = shape.Offset;
    HideCaret();  // the new caret starts hidden, as a replaced one goes
    stateFlags_ &= static_cast<uint16_t>(~esCaretShown);
    if (!HandleAllocated() || !(host_->HasFocus() || alwaysShowCaret_))
        return;
    host_->CreateCaret(shape.Width, shape.Height);
    UpdateCaret();
}

void TCustomSynEdit::UpdateCaret()
{
    if (paintLock_ > 0 || !HandleAllocated() || !(host_->HasFocus() || alwaysShowCaret_)) {
        stateFlags_ |= esCaretChanged;
        return;
    }
    stateFlags_ &= static_cast<uint16_t>(~esCaretChanged);
    TDisplayCoord cell = DisplayXY();
    if (wordWrap_)
        cell.Column = std::min(cell.Column, charsInWindow_ + 1);
    TPoint pixel = RowColumnToPixels(cell);
    pixel.X += caretOffset_.X;
    pixel.Y += caretOffset_.Y + 1;
    host_->SetCaretPos(pixel);
    // Scrolled left of the text or out of the window: moved there, but not shown.
    if (pixel.X >= gutterWidth_ && pixel.X < clientWidth_ && pixel.Y >= 0 && pixel.Y < clientHeight_)
        ShowCaret();
    else
        HideCaret();
}

void TCustomSynEdit::ShowCaret()
{
    if (HasOption(eoNoCaret) || (stateFlags_ & esCaretShown) || !HandleAllocated())
        return;
    if (host_->SetCaretShown(true))
        stateFlags_ |= esCaretShown;
}

void TCustomSynEdit::HideCaret()
{
    if (!(stateFlags_ & esCaretShown) || !HandleAllocated())
        return;
    if (host_->SetCaretShown(false))
        stateFlags_ &= static_cast<uint16_t>(~esCaretShown);
}
