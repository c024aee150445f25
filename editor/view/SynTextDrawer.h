// The editor's text drawer: text on a fixed character grid, where every byte takes one cell,
// a double-byte character two, and bold or italic runs never shift the columns. The sixteen
// style variants of a base font are made once per process and shared by every editor
// (TheFontsInfoManager); each drawer borrows them through its font stock.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/text/Exceptions.h"

#include <array>
#include <climits>
#include <memory>
#include <string_view>
#include <vector>

VESK_DECLARE_EXCEPTION(EheFontStockException, Exception)
VESK_DECLARE_EXCEPTION(EheTextDrawerException, Exception)

// Styles are numbered 0 to 15: 1 bold, 2 italic, 4 underline, 8 strike-out.
inline constexpr int kTextDrawerStyleCount = 16;

// Options of ExtTextOut.
inline constexpr unsigned ETO_OPAQUE = 2;
inline constexpr unsigned ETO_CLIPPED = 4;

struct TheStyleEntry {
    std::unique_ptr<TFont> Handle;  // made on first need, dropped when no stock holds a lock
    int CellWidth = 0;
    int DoubleCellWidth = INT_MAX;  // the advance of a double-byte character, when determined
    int CellHeight = 0;
    bool Measured = false;
};

// What makes two base fonts share their variants: face, height, weight, character set and
// pitch. Italic, underline and strike-out are variants, not part of the key.
struct TheFontKey {
    AnsiString Name;
    int Height = 0;
    bool Bold = false;
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
    bool operator==(const TheFontKey&) const = default;
};

struct TheSharedFontsInfo {
    int RefCount = 0;
    int LockCount = 0;  // stocks currently using the handles
    TFont BaseFont;
    TheFontKey Key;
    bool DoubleByteFont = false;
    std::array<TheStyleEntry, kTextDrawerStyleCount> StyleEntries;
};

class TheFontsInfoManager {
public:
    static TheFontsInfoManager& SharedFontsManager();
    TheSharedFontsInfo* AcquireFontsInfo(const TFont& font);
    void ReleaseFontsInfo(TheSharedFontsInfo* info);
    void ActivateFontsInfo(TheSharedFontsInfo* info) { ++info->LockCount; }
    void DeactivateFontsInfo(TheSharedFontsInfo* info);
    int Count() const { return static_cast<int>(records_.size()); }

private:
    std::vector<std::unique_ptr<TheSharedFontsInfo>> records_;
};

class TheFontStock {
public:
    explicit TheFontStock(const TFont* baseFont);
    ~TheFontStock();
    TheFontStock(const TheFontStock&) = delete;
    TheFontStock& operator=(const TheFontStock&) = delete;

    void SetBaseFont(const TFont* font);
    void SetStyle(int style);
    const TFont& CurrentFont() const { return *entry_->Handle; }
    int CurrentCellWidth() const { return entry_->CellWidth; }
    int CurrentCellHeight() const { return entry_->CellHeight; }
    int CurrentDoubleCellWidth() const { return entry_->DoubleCellWidth; }
    void UnlockHandles();
    const TheSharedFontsInfo* FontsInfo() const { return info_; }

private:
    void ReleaseFontsInfo();
    std::unique_ptr<TFont> MakeStyleFont(int style) const;
    void MeasureCell(TheStyleEntry& entry) const;

    TheSharedFontsInfo* info_ = nullptr;
    bool holdsLock_ = false;
    TheStyleEntry* entry_ = nullptr;
};

class TheTextDrawer {
public:
    TheTextDrawer(int measureStyle, const TFont& baseFont);
    ~TheTextDrawer();
    TheTextDrawer(const TheTextDrawer&) = delete;
    TheTextDrawer& operator=(const TheTextDrawer&) = delete;

    void SetBaseFont(const TFont* font);
    void SetBaseStyle(int style);
    void SetStyle(int style);
    int GetCharWidth() const { return baseCellWidth_ + charExtra_; }
    int GetCharHeight() const { return baseCellHeight_; }
    void SetForeColor(TColor color);
    void SetBackColor(TColor color);
    void SetCharExtra(int value);
    int CharExtra() const { return charExtra_; }

    // Drawing nests on one canvas; the canvas's state is saved at the outermost begin and
    // restored at the outermost end.
    void BeginDrawing(TCanvas& canvas);
    void EndDrawing();
    void TextOut(int x, int y, std::string_view text);
    // Every byte advances one cell (GetCharWidth), so a double-byte character takes two;
    // ETO_OPAQUE fills Rect with the back colour, ETO_CLIPPED clips the text to it.
    void ExtTextOut(int x, int y, unsigned options, const TRect& rect, std::string_view text);
    // One character that code page 950 lacks (the special-character glyphs), drawn
    // transparently in the current font and colour with its top-left at (X, Y), clipped to Rect.
    void GlyphOut(int x, int y, const TRect& rect, char16_t glyph);
    // The fills and clipped text of rows go out together in few calls (the rectangles of the
    // rows' tokens never overlap); see TCanvas::HoldFillsAndCells.
    void HoldRows();
    void ReleaseRows();
    void FreeTemporaryHandles() { stock_->UnlockHandles(); }

    size_t AdvanceCount() const { return advances_.size(); }
    const TheFontStock& FontStock() const { return *stock_; }

private:
    void SelectCurrentFont();

    TCanvas* canvas_ = nullptr;
    std::unique_ptr<TheFontStock> stock_;
    int measureStyle_;
    int baseCellWidth_ = 0;
    int baseCellHeight_ = 0;
    std::vector<int> advances_;
    TColor foreColor_ = clWindowText;
    TColor backColor_ = clWindow;
    int charExtra_ = 0;
    int drawingCount_ = 0;
};

// Drawing on a canvas for the lifetime of the scope, ended also when painting code throws.
class TheDrawingScope {
public:
    TheDrawingScope(TheTextDrawer& drawer, TCanvas& canvas) : drawer_(drawer) { drawer_.BeginDrawing(canvas); }
    ~TheDrawingScope() { drawer_.EndDrawing(); }
    TheDrawingScope(const TheDrawingScope&) = delete;
    TheDrawingScope& operator=(const TheDrawingScope&) = delete;

private:
    TheTextDrawer& drawer_;
};

class TheHeldRowsScope {
public:
    explicit TheHeldRowsScope(TheTextDrawer& drawer) : drawer_(drawer) { drawer_.HoldRows(); }
    ~TheHeldRowsScope() { drawer_.ReleaseRows(); }
    TheHeldRowsScope(const TheHeldRowsScope&) = delete;
    TheHeldRowsScope& operator=(const TheHeldRowsScope&) = delete;

private:
    TheTextDrawer& drawer_;
};
