// Font metrics behind an interface: painting measures through the font's real metrics,
// layout tests install fixed ones, so that a caption's wrap or a column's width is exact.
#pragma once

#include "platform/graphics/Types.h"
#include "platform/text/System.h"

#include <functional>
#include <memory>
#include <string_view>

class TFont;

class TFontMetrics {
public:
    virtual ~TFontMetrics() = default;
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    virtual int InternalLeading() const = 0;
    virtual int ExternalLeading() const = 0;
    virtual int AveCharWidth() const = 0;
    virtual int MaxCharWidth() const = 0;
    // Extra width of synthesized bold or italic glyphs; none for outline fonts.
    virtual int Overhang() const { return 0; }
    // The advance of one character of code page 950 text (one byte, or a lead and trail byte).
    virtual int CharWidth(std::string_view ch) const = 0;
    // The advance of a run of text; the sum of its characters' advances (no kerning).
    virtual int TextWidth(std::string_view text) const;

    int Height() const { return Ascent() + Descent(); }
    TSize TextExtent(std::string_view text) const { return {TextWidth(text), Height()}; }
};

// Every single-byte character CharW wide, every double-byte one twice that; LineH high.
class TFixedFontMetrics : public TFontMetrics {
public:
    TFixedFontMetrics(int charW, int lineH, int descent = 0) : w_(charW), h_(lineH), descent_(descent) {}
    int Ascent() const override { return h_ - descent_; }
    int Descent() const override { return descent_; }
    int InternalLeading() const override { return 0; }
    int ExternalLeading() const override { return 0; }
    int AveCharWidth() const override { return w_; }
    int MaxCharWidth() const override { return 2 * w_; }
    int CharWidth(std::string_view ch) const override { return ch.size() > 1 ? 2 * w_ : w_; }

private:
    int w_, h_, descent_;
};

using TFontMetricsFactory = std::function<std::shared_ptr<const TFontMetrics>(const TFont&)>;

// The metrics of a font, from the installed factory (the real fonts unless a test set one).
std::shared_ptr<const TFontMetrics> FontMetricsFor(const TFont& font);
// Installs a factory; an empty one restores the real fonts.
void SetFontMetricsFactory(TFontMetricsFactory factory);
// Counts the factories installed: what was measured under another count may differ now.
unsigned FontMetricsGeneration();
