#include "editor/view/SynEditGlyphs.h"

#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

int MulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// '.' is the mask, '#' ink, 'o' the paper of the bookmark.
constexpr std::array<std::string_view, 9> kWrapped = {
    ".........",
    ".......#.",
    ".......#.",
    ".......#.",
    "..#....#.",
    ".##....#.",
    "########.",
    ".##......",
    "..#......",
};

// Digits of three by five pixels for the bookmark pictures.
constexpr std::array<std::array<std::string_view, 5>, 10> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

constexpr int kBookmarkSize = 12;

void Plot(TBitmap& bitmap, int x, int y, char c)
{
    const TColor color = c == '#' ? clBlack : c == 'o' ? clYellow : kEditorPictureMask;
    bitmap.Canvas()->SetPixel(x, y, color);
}

TBitmap FromRows(std::span<const std::string_view> rows)
{
    TBitmap bitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            Plot(bitmap, static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    return bitmap;
}

// Ten bookmarks side by side: a framed yellow card with its number.
TBitmap Bookmarks()
{
    TBitmap strip(kBookmarkSize * 10, kBookmarkSize);
    for (int n = 0; n < 10; ++n)
        for (int y = 0; y < kBookmarkSize; ++y)
            for (int x = 0; x < kBookmarkSize; ++x) {
                char c = '.';
                if (x >= 1 && x <= 10 && y >= 0 && y <= 11)
                    c = x == 1 || x == 10 || y == 0 || y == 11 ? '#' : 'o';
                const int dx = x - 4, dy = y - 3;
                if (dx >= 0 && dx < 3 && dy >= 0 && dy < 5 && kDigits[static_cast<size_t>(n)][static_cast<size_t>(dy)][static_cast<size_t>(dx)] == '#')
                    c = '#';
                Plot(strip, n * kBookmarkSize + x, y, c);
            }
    return strip;
}

// Source rows of the picture fitted to a line: the middle rows of a taller one, a shorter
// one centred; the mask colour (unless clNone) is not drawn.
void DrawFitted(TCanvas& canvas, const TBitmap& picture, TRect source, TColor mask, int x, int y, int lineHeight)
{
    const int height = source.Bottom - source.Top;
    if (height > lineHeight) {
        source.Top += (height - lineHeight) / 2;
        source.Bottom = source.Top + lineHeight;
    } else {
        y += (lineHeight - height) / 2;
    }
    const int w = source.Right - source.Left, h = source.Bottom - source.Top;
    if (w <= 0 || h <= 0)
        return;
    TBitmap whole(picture), piece(w, h);
    piece.Canvas()->CopyRect({0, 0, w, h}, *whole.Canvas(), source);
    if (mask != clNone) {
        piece.SetTransparentMode(tmFixed);
        piece.SetTransparentColor(mask);
        piece.SetTransparent(true);
    }
    canvas.Draw(x, y, piece);
}

}  // namespace

TBitmap EditorPicture(const AnsiString& name)
{
    const AnsiString upper = UpperCase(name);
    if (upper == "SYNEDITWRAPPED")
        return FromRows(kWrapped);
    if (upper == "SYNEDITINTERNALIMAGES")
        return Bookmarks();
    throw EResNotFound("Resource " + name + " not found");
}

void PaintGradient(TCanvas& canvas, TColor startColor, TColor endColor, bool horizontal, const TRect& rect, int steps)
{
    steps = std::clamp(steps, 2, 256);
    const TColor a = ColorToRGB(startColor), b = ColorToRGB(endColor);
    const int extent = horizontal ? rect.Right - rect.Left : rect.Bottom - rect.Top;
    const auto channel = [steps](int from, int to, int i) { return from + MulDiv(to - from, i, steps - 1); };
    const TBrushStyle style = canvas.Brush()->Style();
    const TColor color = canvas.Brush()->Color();
    canvas.Brush()->SetStyle(bsSolid);
    for (int i = 0; i < steps; ++i) {
        canvas.Brush()->SetColor(RGB(channel(GetRValue(a), GetRValue(b), i), channel(GetGValue(a), GetGValue(b), i),
                                     channel(GetBValue(a), GetBValue(b), i)));
        const int from = MulDiv(i, extent, steps), to = MulDiv(i + 1, extent, steps);
        canvas.FillRect(horizontal ? TRect{rect.Left + from, rect.Top, rect.Left + to, rect.Bottom}
                                   : TRect{rect.Left, rect.Top + from, rect.Right, rect.Top + to});
    }
    canvas.Brush()->SetColor(color);
    canvas.Brush()->SetStyle(style);
}

// ---- TSynGlyph ----

TSynGlyph::TSynGlyph(const AnsiString& resourceName, TColor maskColor)
    : internal_(EditorPicture(resourceName)), internalMask_(maskColor)
{
}

void TSynGlyph::SetGlyph(const TBitmap& value)
{
    glyph_.Assign(value);
    Changed();
}

void TSynGlyph::PaintGlyph(TCanvas& canvas, int x, int y, int lineHeight) const
{
    const TBitmap& picture = InUse();
    if (picture.Empty())
        return;
    DrawFitted(canvas, picture, {0, 0, picture.Width(), picture.Height()}, glyph_.Empty() ? internalMask_ : maskColor_,
               x, y, lineHeight);
}

// ---- TSynInternalImage ----

struct TSynInternalImage::TInternalResource {
    int UseCount;
    AnsiString Name;  // upper case
    TBitmap Bitmap;
};

// The process-wide list lives while any strip is loaded.
std::unique_ptr<std::vector<std::unique_ptr<TSynInternalImage::TInternalResource>>> TSynInternalImage::sharedResources;

TSynInternalImage::TSynInternalImage(const AnsiString& resourceName, int count) : count_(std::max(1, count))
{
    const AnsiString name = UpperCase(resourceName);
    if (!sharedResources)
        sharedResources = std::make_unique<std::vector<std::unique_ptr<TInternalResource>>>();
    resource_ = nullptr;
    for (const auto& r : *sharedResources)
        if (r->Name == name)
            resource_ = r.get();
    if (!resource_) {
        sharedResources->push_back(std::make_unique<TInternalResource>(TInternalResource{0, name, EditorPicture(name)}));
        resource_ = sharedResources->back().get();
    }
    ++resource_->UseCount;
    width_ = (resource_->Bitmap.Width() + count_ / 2) / count_;
    height_ = resource_->Bitmap.Height();
}

TSynInternalImage::~TSynInternalImage()
{
    if (--resource_->UseCount > 0)
        return;
    std::erase_if(*sharedResources, [this](const auto& r) { return r.get() == resource_; });
    if (sharedResources->empty())
        sharedResources.reset();
}

int TSynInternalImage::SharedCount() { return sharedResources ? static_cast<int>(sharedResources->size()) : 0; }

void TSynInternalImage::DrawPicture(TCanvas& canvas, int number, int x, int y, int lineHeight) const
{
    if (number < 0 || number >= count_)
        return;
    DrawFitted(canvas, resource_->Bitmap, {number * width_, 0, (number + 1) * width_, height_}, kEditorPictureMask, x,
               y, lineHeight);
}
