// TCanvas::TextOutCells: the editor's grid text without a drawing call per character. The
// font's real advances decide, once per font and cell, which characters may share one call:
// where every advance is exactly the cell, Qt's own placement is the grid's.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/FontMetrics.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QFontMetricsF>
#include <QPainter>

#include <map>
#include <tuple>
#include <unordered_map>

struct TCanvas::CellFit {
    using Key = std::tuple<AnsiString, int, uint64_t, int, int>;
    Key key;
    QFont qfont;
    QFontMetricsF metrics;
    int ascent = 0;
    int cell = 0;
    bool asciiFits = false;  // every printable ASCII character advances exactly one cell
    std::unordered_map<uint16_t, bool> wideFits;  // double-byte characters seen, advancing two cells

    CellFit(Key k, const TFont& font, int cellWidth)
        : key(std::move(k)), qfont(ToQFont(font)), metrics(qfont), ascent(FontMetricsFor(font)->Ascent()), cell(cellWidth)
    {
        asciiFits = true;
        for (char16_t c = 0x20; c < 0x7F && asciiFits; ++c)
            asciiFits = metrics.horizontalAdvance(QChar(c)) == cell;
    }

    bool WideFits(std::string_view ch)
    {
        const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]));
        auto [it, added] = wideFits.try_emplace(code, false);
        if (added)
            it->second = metrics.horizontalAdvance(ToQString(ch)) == 2 * cell;
        return it->second;
    }
};

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool PrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

TCanvas::CellFit& TCanvas::CellFitFor(int cellWidth)
{
    CellFit::Key key{font_.Name(), font_.Height(), font_.Style().Bits(), static_cast<int>(font_.Pitch()), cellWidth};
    if (lastCellFit_ && lastCellFit_->key == key && lastCellFit_->ascent == FontMetricsFor(font_)->Ascent())
        return *lastCellFit_;
    // Shared by every canvas: fonts and their advances do not change while the program runs.
    // The ascent is part of the record since tests may install other metrics for a font.
    static std::multimap<CellFit::Key, std::unique_ptr<CellFit>> fits;
    const int ascent = FontMetricsFor(font_)->Ascent();
    auto [first, last] = fits.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second->ascent == ascent)
            return *(lastCellFit_ = it->second.get());
    auto fit = std::make_unique<CellFit>(key, font_, cellWidth);
    lastCellFit_ = fit.get();
    fits.emplace(std::move(key), std::move(fit));
    return *lastCellFit_;
}

void TCanvas::TextOutCells(int x, int y, std::string_view text, int cellWidth)
{
    QPainter* p = Begin();
    if (!p || text.empty() || font_.Color() == clNone)
        return;
    // Lines under or through blanks, turned glyphs or aligned text are placed one by one.
    const TFontStyles style = font_.Style();
    const bool whole = !style.Contains(fsUnderline) && !style.Contains(fsStrikeOut) && font_.Orientation() == 0 &&
                       textAlign_ == (TA_LEFT | TA_TOP);
    CellFit* fit = whole ? &CellFitFor(cellWidth) : nullptr;
    const TBrushStyle brushStyle = brush_.Style();
    brush_.BeginUpdate();
    brush_.SetStyle(bsClear);
    const TPoint pos = penPos_;
    bool fontSet = false;
    size_t runStart = 0, i = 0;
    const auto flush = [&](size_t end) {
        if (end > runStart) {
            if (!fontSet) {
                p->setFont(fit->qfont);
                p->setPen(ToQColor(font_.Color()));
                fontSet = true;
            }
            p->drawText(QPointF(x + static_cast<int>(runStart) * cellWidth, y + fit->ascent),
                        ToQString(text.substr(runStart, end - runStart)));
        }
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = IsLeadByte(c) && i + 1 < text.size() ? 2 : 1;
        const bool fits = fit && (n == 2 ? fit->WideFits(text.substr(i, 2)) : (PrintableAscii(c) && fit->asciiFits));
        if (!fits) {
            if (fit) {
                flush(i);
                fontSet = false;  // TextOut sets its own font
            }
            if (!Blank(text[i]) || !fit)
                TextOut(x + static_cast<int>(i) * cellWidth, y,
                        n == 2 ? text.substr(i, 2) : (Blank(text[i]) ? std::string_view(" ") : text.substr(i, 1)));
            runStart = i + n;
        }
        i += n;
    }
    if (fit)
        flush(text.size());
    brush_.SetStyle(brushStyle);
    brush_.EndUpdate();
    penPos_ = pos;
}
