// A shown widget grabbed as an ASCII picture, one character per pixel: the legend's character
// for its colours, '?' for anything else, ' ' inside Skip (where Qt paints what the test
// does not fix, such as a text area).
#pragma once

#include "platform/controls/Controls.h"
#include "platform/graphics/Colors.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <string>

inline std::string Picture(TWinControl* c, const std::map<TColor, char>& names, TRect skip = {})
{
    const QImage image = c->Handle()->grab().toImage();
    std::map<QRgb, char> legend;
    for (auto [color, ch] : names) {
        const TColor rgb = ColorToRGB(color);
        legend[qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF)] = ch;
    }
    std::string s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x >= skip.Left && x < skip.Right && y >= skip.Top && y < skip.Bottom) {
                s += ' ';
                continue;
            }
            auto it = legend.find(image.pixel(x, y) | 0xFF000000u);
            s += it == legend.end() ? '?' : it->second;
        }
        s += "\n";
    }
    return s;
}
