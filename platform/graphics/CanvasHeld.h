// The fills and cell text a canvas holds back (TCanvas::HoldFillsAndCells), shared by the
// canvas and its cell text.
#pragma once

#include "platform/graphics/Canvas.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>

#include <vector>

// Fills and cell text held back, with their storage kept between rows.
struct TCanvas::HeldOutput {
    struct Fill {
        QRect rect;
        QColor color;
    };
    // The glyphs of one real font in one colour.
    struct Run {
        const void* cells;
        int font;
        QRgb color;
        QRawFont raw;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<Fill> fills;
    std::vector<Run> runs;
    size_t usedRuns = 0;

    Run& RunFor(const void* cells, int font, QRgb color, const QRawFont& raw)
    {
        for (size_t i = 0; i < usedRuns; ++i)
            if (runs[i].cells == cells && runs[i].font == font && runs[i].color == color)
                return runs[i];
        if (usedRuns == runs.size())
            runs.emplace_back();
        Run& r = runs[usedRuns++];
        r.cells = cells;
        r.font = font;
        r.color = color;
        r.raw = raw;
        return r;
    }
};

