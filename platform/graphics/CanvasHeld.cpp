// A painter of many small stretches (the editor's rows of tokens) has them held back with
// their fills and sent in few calls: the per-call cost of a fill or a run of glyphs is most
// of what such a row costs.
#include "platform/graphics/CanvasHeld.h"

#include "platform/graphics/QtBridge.h"

#include <QGlyphRun>
#include <QPainter>

void TCanvas::HoldFillsAndCells()
{
    if (!held_)
        held_ = std::make_unique<HeldOutput>();
    holding_ = true;
}

void TCanvas::ReleaseHeld()
{
    if (!holding_)
        return;
    SendHeld();
    holding_ = false;
}

bool TCanvas::HoldFill(const TRect& r)
{
    if (brush_.Bitmap() || brush_.Style() != bsSolid || brush_.Color() == clNone)
        return false;
    if (IsRectEmpty(r))
        return true;
    const QColor color = ToQColor(brush_.Color());
    std::vector<HeldOutput::Fill>& fills = held_->fills;
    if (!fills.empty()) {
        QRect& last = fills.back().rect;
        if (fills.back().color == color && last.top() == r.Top && last.bottom() == r.Bottom - 1 &&
            last.right() + 1 == r.Left) {
            last.setRight(r.Right - 1);
            return true;
        }
    }
    fills.push_back({ToQRect(r), color});
    return true;
}

void TCanvas::SendHeld(bool cells)
{
    HeldOutput& h = *held_;
    if (h.fills.empty() && (!cells || h.usedRuns == 0))
        return;
    QPainter* p = AcquirePainter();
    // A fill right under the last one, as wide and of its colour, joins it: rows of one colour
    // go out as one.
    for (size_t i = 0; i < h.fills.size(); ++i) {
        QRect r = h.fills[i].rect;
        for (; i + 1 < h.fills.size(); ++i) {
            const HeldOutput::Fill& next = h.fills[i + 1];
            if (next.color != h.fills[i].color || next.rect.left() != r.left() || next.rect.right() != r.right() ||
                next.rect.top() != r.bottom() + 1)
                break;
            r.setBottom(next.rect.bottom());
        }
        if (p)
            p->fillRect(r, h.fills[i].color);
    }
    h.fills.clear();
    if (!cells)
        return;
    QGlyphRun run;
    for (size_t i = 0; i < h.usedRuns; ++i) {
        HeldOutput::Run& r = h.runs[i];
        if (p) {
            p->setPen(QColor(r.color));
            run.setRawFont(r.raw);
            run.setGlyphIndexes(r.indexes);
            run.setPositions(r.positions);
            p->drawGlyphRun(QPointF(0, 0), run);
        }
        r.indexes.clear();
        r.positions.clear();
    }
    h.usedRuns = 0;
}
