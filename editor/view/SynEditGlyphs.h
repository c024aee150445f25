// The small pictures of the editor's gutter and the gradient behind it: the word-wrap mark
// (TSynGlyph), the strip of bookmark and mark pictures (TSynInternalImage), and the banded
// gradient fill. The editor's own pictures are compiled in and found by their names.
#pragma once

#include "editor/SynEditMiscClasses.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <memory>
#include <vector>

// The editor's own picture of that name ("SynEditWrapped", "SynEditInternalImages"), its
// background in clFuchsia; raises EResNotFound "Resource NAME not found" for any other.
TBitmap EditorPicture(const AnsiString& name);
inline constexpr TColor kEditorPictureMask = clFuchsia;

// Steps are clamped to 2 .. 256; band i runs from MulDiv(i, extent, steps) to
// MulDiv(i + 1, extent, steps), across the width when Horizontal, else down the height.
void PaintGradient(TCanvas& canvas, TColor startColor, TColor endColor, bool horizontal, const TRect& rect, int steps);

// A picture drawn in the gutter: the user's Glyph when set, else the internal one.
class TSynGlyph : public TSynChangeNotifier {
public:
    TSynGlyph(const AnsiString& resourceName, TColor maskColor);
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& value);
    TColor MaskColor() const { return maskColor_; }
    void SetMaskColor(TColor value) { Set(maskColor_, value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Set(visible_, value); }
    int Width() const { return InUse().Width(); }
    // Taller than the line: its middle LineHeight rows; shorter: centred. Mask colour clear.
    void PaintGlyph(TCanvas& canvas, int x, int y, int lineHeight) const;

private:
    const TBitmap& InUse() const { return glyph_.Empty() ? internal_ : glyph_; }
    TBitmap internal_;
    TColor internalMask_;
    TBitmap glyph_;
    TColor maskColor_ = clNone;
    bool visible_ = true;
};

// A strip of Count equally wide pictures in one bitmap, shared by every user of its name.
class TSynInternalImage {
public:
    TSynInternalImage(const AnsiString& resourceName, int count);
    ~TSynInternalImage();
    TSynInternalImage(const TSynInternalImage&) = delete;
    TSynInternalImage& operator=(const TSynInternalImage&) = delete;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return count_; }
    // Picture Number (0-based) at (X, Y), fitted to the line as TSynGlyph fits its picture.
    void DrawPicture(TCanvas& canvas, int number, int x, int y, int lineHeight) const;
    // How many strips are loaded in the process.
    static int SharedCount();

private:
    struct TInternalResource;
    static std::unique_ptr<std::vector<std::unique_ptr<TInternalResource>>> sharedResources;
    TInternalResource* resource_;
    int width_, height_, count_;
};
