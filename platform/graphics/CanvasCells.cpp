// TCanvas::TextOutCells: the editor's grid text without shaping or a drawing call per
// character. Each character is shaped once per font, as a TextOut of it alone would shape it,
// and its glyphs are kept; a stretch then goes out as positioned glyphs, one call per real
// font (the primary face and the fallbacks of double-byte characters), every character
// placed on its own cell whatever the face advances it by.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/CanvasHeld.h"

#include "platform/graphics/FontMetrics.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

struct TCanvas::CellGlyphs {
    using Key = std::tuple<AnsiString, int, uint64_t, int, unsigned>;  // name, height, style, pitch, metrics
    struct Glyph {
        quint32 index;
        QPointF offset;  // from the character's cell at the baseline
        int font;        // into fonts
    };
    struct Shape {
        int first = 0, count = 0;  // into glyphs
        QRect ink;                 // from the cell at the baseline
    };
    // Glyphs of one stretch for one real font; kept to reuse their storage.
    struct Batch {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    QFont qfont;
    int ascent = 0;
    std::vector<QRawFont> fonts;
    std::vector<Glyph> glyphs;
    std::array<std::optional<Shape>, 256> single;
    std::unordered_map<uint16_t, Shape> wide;
    std::vector<Batch> batches;

    CellGlyphs(const TFont& font, int fontAscent) : qfont(ToQFont(font)), ascent(fontAscent) {}

    const Shape& ShapeOf(std::string_view ch)
    {
        if (ch.size() == 1) {
            std::optional<Shape>& s = single[static_cast<unsigned char>(ch[0])];
            if (!s)
                s = Make(ch);
            return *s;
        }
        const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]));
        auto it = wide.find(code);
        if (it == wide.end())
            it = wide.emplace(code, Make(ch)).first;
        return it->second;
    }

    Shape Make(std::string_view ch)
    {
        QTextLayout layout(ToQString(ch), qfont);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        Shape shape{static_cast<int>(glyphs.size()), 0, {}};
        QRectF ink;
        if (!line.isValid())
            return shape;
        const qreal baseline = line.ascent();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            auto f = std::find(fonts.begin(), fonts.end(), raw);
            const int font = static_cast<int>(f - fonts.begin());
            if (f == fonts.end()) {
                fonts.push_back(raw);
                batches.emplace_back();
            }
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                glyphs.push_back({indexes[g], positions[g] - QPointF(0, baseline), font});
                ink |= raw.boundingRect(indexes[g]).translated(glyphs.back().offset);
            }
        }
        shape.count = static_cast<int>(glyphs.size()) - shape.first;
        shape.ink = ink.toAlignedRect();
        return shape;
    }
};

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TCanvas::CellGlyphs& TCanvas::CellGlyphsFor()
{
    const unsigned generation = FontMetricsGeneration();
    const auto& [name, height, style, pitch, lastGeneration] = lastCellGlyphsKey_;
    if (lastCellGlyphs_ && name == font_.Name() && height == font_.Height() && style == font_.Style().Bits() &&
        pitch == static_cast<int>(font_.Pitch()) && lastGeneration == generation)
        return *lastCellGlyphs_;
    CellGlyphs::Key key{font_.Name(), font_.Height(), font_.Style().Bits(), static_cast<int>(font_.Pitch()), generation};
    // Shared by every canvas: fonts and their glyphs do not change while the program runs.
    // Tests may install other metrics for a font, hence the metrics' generation in the key.
    static std::map<CellGlyphs::Key, std::unique_ptr<CellGlyphs>> shaped;
    auto it = shaped.find(key);
    if (it == shaped.end())
        it = shaped.emplace(key, std::make_unique<CellGlyphs>(font_, FontMetricsFor(font_)->Ascent())).first;
    lastCellGlyphsKey_ = std::move(key);
    return *(lastCellGlyphs_ = it->second.get());
}

void TCanvas::TextOutCells(int x, int y, std::string_view text, int cellWidth, const TRect* clip)
{
    QPainter* p = holding_ ? AcquirePainter() : Begin();
    if (!p || text.empty() || font_.Color() == clNone)
        return;
    // The painter's own clip for this stretch alone, only where ink would leave the rectangle:
    // the same pixels as a Save, a clip of the canvas and a Restore, at a fraction of the cost.
    bool cut = false;
    const auto cutAt = [&] {
        cut = true;
        p->save();
        p->setClipRect(ToQRect(*clip), Qt::IntersectClip);
    };
    const TBrushStyle brushStyle = brush_.Style();
    brush_.BeginUpdate();
    brush_.SetStyle(bsClear);
    const TPoint pos = penPos_;
    // Lines under or through blanks, turned glyphs or aligned text are placed one by one.
    const TFontStyles style = font_.Style();
    if (style.Contains(fsUnderline) || style.Contains(fsStrikeOut) || font_.Orientation() != 0 ||
        textAlign_ != (TA_LEFT | TA_TOP)) {
        if (holding_)
            SendHeld();
        if (clip)
            cutAt();
        for (size_t i = 0; i < text.size();) {
            const size_t n = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            TextOut(x + static_cast<int>(i) * cellWidth, y, Blank(text[i]) ? std::string_view(" ") : text.substr(i, n));
            i += n;
        }
    } else {
        CellGlyphs& cells = CellGlyphsFor();
        for (CellGlyphs::Batch& b : cells.batches) {
            b.indexes.clear();
            b.positions.clear();
        }
        int inkLeft = INT_MAX, inkTop = INT_MAX, inkRight = INT_MIN, inkBottom = INT_MIN;
        for (size_t i = 0; i < text.size();) {
            const size_t n = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            if (!Blank(text[i])) {
                const CellGlyphs::Shape& shape = cells.ShapeOf(text.substr(i, n));
                const QPoint at(x + static_cast<int>(i) * cellWidth, y + cells.ascent);
                inkLeft = std::min(inkLeft, at.x() + shape.ink.left());
                inkTop = std::min(inkTop, at.y() + shape.ink.top());
                inkRight = std::max(inkRight, at.x() + shape.ink.right());
                inkBottom = std::max(inkBottom, at.y() + shape.ink.bottom());
                for (int g = shape.first; g < shape.first + shape.count; ++g) {
                    const CellGlyphs::Glyph& glyph = cells.glyphs[static_cast<size_t>(g)];
                    CellGlyphs::Batch& b = cells.batches[static_cast<size_t>(glyph.font)];
                    b.indexes.push_back(glyph.index);
                    b.positions.push_back(at + glyph.offset);
                }
            }
            i += n;
        }
        const bool inside = clip && inkLeft >= clip->Left && inkTop >= clip->Top && inkRight < clip->Right &&
                            inkBottom < clip->Bottom;
        const QRgb color = ToQColor(font_.Color()).rgba();
        if (holding_ && inside) {
            for (size_t f = 0; f < cells.batches.size(); ++f)
                if (const CellGlyphs::Batch& b = cells.batches[f]; !b.indexes.isEmpty()) {
                    HeldOutput::Run& r = held_->RunFor(&cells, static_cast<int>(f), color, cells.fonts[f]);
                    r.indexes.append(b.indexes);
                    r.positions.append(b.positions);
                }
        } else {
            // Drawn now, over the fills held under it.
            if (holding_)
                SendHeld(false);
            if (clip && !inside && inkLeft <= inkRight)
                cutAt();
            p->setPen(QColor(color));
            QGlyphRun run;
            for (size_t f = 0; f < cells.batches.size(); ++f) {
                const CellGlyphs::Batch& b = cells.batches[f];
                if (b.indexes.isEmpty())
                    continue;
                run.setRawFont(cells.fonts[f]);
                run.setGlyphIndexes(b.indexes);
                run.setPositions(b.positions);
                p->drawGlyphRun(QPointF(0, 0), run);
            }
        }
    }
    brush_.SetStyle(brushStyle);
    brush_.EndUpdate();
    penPos_ = pos;
    if (cut)
        p->restore();
}
