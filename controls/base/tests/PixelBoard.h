// A bitmap whose pixels read back as one character each, for pixel rules written as ASCII
// pictures. The legend names the colours of a test; white is '.', anything unnamed '?'.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <map>
#include <string>

struct PixelBoard {
    TBitmap bmp;
    std::map<TColor, char> legend;

    PixelBoard(int w, int h, std::map<TColor, char> names = {}, TColor background = clWhite) : bmp(w, h)
    {
        for (auto [color, ch] : names)
            legend[ColorToRGB(color)] = ch;
        legend.emplace(clWhite, '.');
        C().Brush()->SetColor(background);
        C().FillRect(Rect(0, 0, w, h));
    }
    TCanvas& C() { return *bmp.Canvas(); }
    TColor At(int x, int y) { return C().Pixel(x, y); }
    std::string Row(int y)
    {
        std::string s;
        for (int x = 0; x < bmp.Width(); ++x) {
            auto it = legend.find(C().Pixel(x, y));
            s += it == legend.end() ? '?' : it->second;
        }
        return s;
    }
    std::string Picture()
    {
        std::string s;
        for (int y = 0; y < bmp.Height(); ++y)
            s += Row(y) + "\n";
        return s;
    }
    int Count(TColor color)
    {
        int n = 0;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                n += C().Pixel(x, y) == ColorToRGB(color);
        return n;
    }
};
