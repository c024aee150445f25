#include "platform/graphics/Bitmap.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum TCell { cellOfM, halfOfWide, oneMore };

struct TCellCase {
    const char* face;
    int height;
    TFontStyles style;
    TCell cell;
};

void Prepare(TCanvas& c, const TCellCase& k)
{
    c.Brush()->SetColor(clWhite);
    c.FillRect({0, 0, 480, 24});
    c.Font()->SetName(k.face);
    c.Font()->SetHeight(k.height);
    c.Font()->SetStyle(k.style);
    c.Font()->SetColor(clBlack);
}

// One TextOut per character at its cell, blanks left out unless a line runs under or through them.
void PerCharacter(TCanvas& c, int x, int y, const std::string& text, int cell)
{
    c.Brush()->SetStyle(bsClear);
    const bool inked = c.Font()->Style().Contains(fsUnderline) || c.Font()->Style().Contains(fsStrikeOut);
    for (size_t i = 0; i < text.size();) {
        const size_t n = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        const bool blank = text[i] == ' ' || text[i] == '\t';
        if (inked || !blank)
            c.TextOut(x + static_cast<int>(i) * cell, y, blank ? std::string(" ") : text.substr(i, n));
        i += n;
    }
}

}  // namespace

// Whether a stretch goes out as positioned glyphs or character by character, the pixels are the
// same: monospaced ASCII, double-byte characters whose fallback face advances them by other
// than two cells or by exactly two, proportional text, cells wider than the font's, and the
// lined styles that always go one by one.
TEST(TCanvas, TextOutCellsPaintsWhatOneTextOutPerCharacterPaints)
{
    const TCellCase cases[] = {
        {"DejaVu Sans Mono", -13, {}, cellOfM},         {"DejaVu Sans Mono", -13, {fsBold}, cellOfM},
        {"DejaVu Sans Mono", -16, {fsItalic}, cellOfM}, {"DejaVu Sans Mono", -13, {}, halfOfWide},
        {"DejaVu Sans", -14, {}, cellOfM},              {"DejaVu Sans Mono", -13, {}, oneMore},
        {"DejaVu Sans Mono", -13, {fsUnderline}, cellOfM},
    };
    // Ends in a control byte and a lead byte without its trail byte.
    const std::string line = Ansi("INSERT INTO t VALUES (1, '王小明', '台北市');\t-- 備註：許功蓋 x") + "\x01\xA4";
    for (const TCellCase& k : cases) {
        SCOPED_TRACE(std::string(k.face) + " " + std::to_string(k.height) + " cell kind " + std::to_string(k.cell));
        TBitmap fast(480, 24), slow(480, 24);
        Prepare(*fast.Canvas(), k);
        Prepare(*slow.Canvas(), k);
        const int m = fast.Canvas()->TextWidth("M");
        const int cell = k.cell == cellOfM ? m : k.cell == oneMore ? m + 1 : fast.Canvas()->TextWidth(Ansi("王")) / 2;
        if (k.cell == cellOfM && k.face == std::string("DejaVu Sans Mono") && k.style.Bits() == 0) {
            EXPECT_NE(fast.Canvas()->TextWidth(Ansi("王")), 2 * cell) << "the fallback face's advance is off the grid";
        }
        fast.Canvas()->TextOutCells(3, 2, line, cell);
        PerCharacter(*slow.Canvas(), 3, 2, line, cell);
        int ink = 0, differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 480; ++x) {
                const TColor a = fast.Canvas()->Pixel(x, y);
                ink += a != clWhite;
                differing += a != slow.Canvas()->Pixel(x, y);
            }
        EXPECT_GT(ink, 100);
        EXPECT_EQ(differing, 0);
    }
}
