#include "platform/graphics/Bitmap.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

// A row of tokens as the editor paints one: each filled with its background and its text
// clipped to its cells; some start left of their rectangle, as a token cut by the left
// edge or a selection does, and the last runs past the canvas's own clip.
struct TToken {
    std::string text;
    TRect rect;
    int x;
    TColor fg, bg;
};

std::vector<TToken> RowOfTokens(const std::string& text, int top, int height, int cell)
{
    const TColor fgs[] = {clBlack, clRed, clBlue}, bgs[] = {clWhite, clWhite, clYellow, clWhite};
    std::vector<TToken> tokens;
    size_t i = 0;
    for (int k = 0; i < text.size(); ++k) {
        size_t n = 0;
        for (int chars = 0; chars < 1 + k % 3 && i + n < text.size(); ++chars)
            n += IsLeadByte(static_cast<unsigned char>(text[i + n])) && i + n + 1 < text.size() ? 2 : 1;
        const int left = 4 + static_cast<int>(i) * cell;
        // Every fifth token shows from its second cell only.
        const int shown = k % 5 == 4 && n > 1 ? cell : 0;
        tokens.push_back({text.substr(i, n), {left + shown, top, left + static_cast<int>(n) * cell, top + height}, left,
                          fgs[k % 3], bgs[k % 4]});
        i += n;
    }
    return tokens;
}

}  // namespace

// Holding a row's fills and text back and sending them together paints what filling and
// drawing each token at once, clipped to its rectangle, paints: for every printable ASCII
// character and double-byte characters (whose fallback face may reach past the row), in the
// editor's styles, with and without a canvas clip and an origin of its own, with other drawing
// between the held tokens, and rows held together (blank ones fill as one).
TEST(TCanvas, HeldFillsAndCellsPaintWhatEachTokenClippedPaints)
{
    const TCellCase cases[] = {
        {"DejaVu Sans Mono", -13, {}, cellOfM},         {"DejaVu Sans Mono", -13, {fsBold}, cellOfM},
        {"DejaVu Sans Mono", -16, {fsItalic}, cellOfM}, {"DejaVu Sans Mono", -13, {fsUnderline}, cellOfM},
        {"DejaVu Sans", -14, {}, cellOfM},
    };
    std::string ascii;
    for (char c = '!'; c <= '~'; ++c)
        ascii += c;
    // A row's tokens may be cut above and below (their rectangles shorter than the text): held
    // or not, no ink leaves them.
    const std::string chinese = Ansi("'王小明' 台北市信義區 備註：許功蓋也亡 (一、二) 「引號」 ﹏＿￣");
    const struct {
        std::string text;
        int cut;
    } rows[] = {{ascii, 0}, {chinese, 0}, {Ansi("gjpqy|[]{}()_ 王j 王_ ｇ''"), 0}, {"", 0}, {"", 0},
                {chinese, 3},   {ascii, 4},   {chinese, 2}};
    for (const TCellCase& k : cases) {
        for (const bool ownClip : {false, true}) {
            SCOPED_TRACE(std::string(k.face) + " " + std::to_string(k.height) + " style " + std::to_string(k.style.Bits()) +
                         (ownClip ? " with a clip and an origin of its own" : ""));
            TBitmap held(900, 180), each(900, 180);
            Prepare(*held.Canvas(), k);
            Prepare(*each.Canvas(), k);
            for (TBitmap* b : {&held, &each}) {
                b->Canvas()->Brush()->SetColor(clGray);
                b->Canvas()->FillRect({0, 0, 900, 180});
                if (!ownClip)
                    continue;
                const TRegion clip(Rect(0, 0, 700, 170));
                b->Canvas()->SelectClipRgn(&clip);
                b->Canvas()->SetViewportOrg({2, 1});
            }
            const int cell = held.Canvas()->TextWidth("M"), height = held.Canvas()->TextHeight("M");
            int top = 0, t = 0;
            held.Canvas()->HoldFillsAndCells();
            for (const auto& [text, cut] : rows) {
                // The row's own background first, as wide as the page: blank rows' join.
                for (TBitmap* b : {&held, &each}) {
                    b->Canvas()->Brush()->SetColor(clWhite);
                    b->Canvas()->FillRect({0, top + cut, 700, top + height - cut});
                }
                for (const TToken& token : RowOfTokens(text, top + cut, height - 2 * cut, cell)) {
                    const bool lineOver = ++t % 17 == 0;
                    for (TBitmap* b : {&held, &each}) {
                        TCanvas& c = *b->Canvas();
                        c.Brush()->SetStyle(bsSolid);
                        c.Brush()->SetColor(token.bg);
                        c.Font()->SetColor(token.fg);
                        if (b == &each) {
                            c.FillRect(token.rect);
                            c.Save();
                            c.IntersectClipRect(token.rect);
                            c.TextOutCells(token.x, top, token.text, cell);
                            c.Restore();
                        } else {
                            c.FillRect(token.rect);
                            c.TextOutCells(token.x, top, token.text, cell, &token.rect);
                        }
                        // Something else drawn over the row now and then goes over what was held.
                        if (lineOver) {
                            c.Pen()->SetColor(clGreen);
                            c.MoveTo(token.rect.Left, top + height / 2);
                            c.LineTo(token.rect.Left + 3 * cell, top + height / 2);
                        }
                    }
                }
                top += height;
            }
            held.Canvas()->ReleaseHeld();
            int ink = 0, differing = 0;
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 900; ++x) {
                    const TColor a = held.Canvas()->Pixel(x, y);
                    ink += a == clBlack || a == clRed || a == clBlue;
                    differing += a != each.Canvas()->Pixel(x, y);
                }
            EXPECT_GT(ink, 500);
            EXPECT_EQ(differing, 0);
        }
    }
}
