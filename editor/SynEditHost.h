// What the editor's model asks of its window. The model (TCustomSynEdit) keeps the text,
// caret, selection, undo and scroll state and does all its work without a window; it tells
// the window what to show through this interface. The Qt control implements it; tests use
// a recording host. Without a host the editor behaves as a control whose window does not
// exist yet: the model work is done, the window calls are left out.
#pragma once

#include "platform/graphics/Types.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>

class TFont;

// One scroll bar as the window shows it.
struct TSynScrollBarInfo {
    bool Visible = false;
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Position = 0;
    bool EnableFirstArrow = true;   // left or up
    bool EnableSecondArrow = true;  // right or down
    bool operator==(const TSynScrollBarInfo&) const = default;
    // The greatest position the thumb can take: its top or left edge with a page left to show.
    int MaxThumb() const { return std::max(Min, Max - std::max(Page - 1, 0)); }
};

class TSynEditHost {
public:
    virtual ~TSynEditHost() = default;
    // Whether the window exists (the original's HandleAllocated).
    virtual bool HandleAllocated() const = 0;
    // Marks a rectangle of the client area for repainting.
    virtual void InvalidateRect(const TRect& rect) = 0;
    // Moves the pixels of Area by (DX, DY), clipped to Area; what scrolls in is invalidated.
    virtual void ScrollWindow(int dx, int dy, const TRect& area) = 0;
    // Whether the window has the keyboard focus.
    virtual bool HasFocus() const = 0;
    // A new caret of the given size in pixels, hidden until shown; it replaces any other.
    virtual void CreateCaret(int width, int height) = 0;
    // The caret's top-left pixel.
    virtual void SetCaretPos(const TPoint& pixel) = 0;
    // Shows or hides the caret; answers whether it could (a caret exists).
    virtual bool SetCaretShown(bool shown) = 0;
    // The character cell measured again over the styles the text uses (the editor's font or a
    // highlighter attribute changed); the window sets it with SetCharCell.
    virtual void RecalcCharExtent() = 0;
    // The cell width of a font as the window draws it, 0 when it cannot measure.
    virtual int MeasureCharWidth(const TFont& font) = 0;
    virtual void SetScrollBars(const TSynScrollBarInfo& horizontal, const TSynScrollBarInfo& vertical) = 0;
    // The scroll timer of mouse selection; 0 stops it.
    virtual void SetScrollTimer(int intervalMs) = 0;
    // Paints what is invalid now, before returning (the platform's UpdateWindow).
    virtual void UpdateWindow() = 0;
    // The scroll hint beside the vertical bar while its thumb is dragged; an empty text hides it.
    virtual void ShowScrollHint(const AnsiString& text) = 0;
};
