// The line layout of DrawText: line breaks, word wrap, "&" mnemonics, tab expansion,
// alignment and the calculated rectangle. Qt-free; the canvas paints what this lays out.
#pragma once

#include "platform/graphics/FontMetrics.h"
#include "platform/graphics/Types.h"

#include <string_view>
#include <vector>

inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_TABSTOP = 0x80;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x200;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_INTERNAL = 0x1000;
inline constexpr unsigned DT_EDITCONTROL = 0x2000;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr unsigned DT_MODIFYSTRING = 0x10000;
inline constexpr unsigned DT_RTLREADING = 0x20000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
inline constexpr unsigned DT_HIDEPREFIX = 0x100000;
inline constexpr unsigned DT_PREFIXONLY = 0x200000;

// A piece of a line drawn at its own X: the line split at its tabs.
struct TTextRun {
    int X = 0;
    AnsiString Text;
};

struct TTextLayoutLine {
    AnsiString Text;       // mnemonic marks removed, tabs kept
    std::vector<TTextRun> Runs;  // X relative to the line's X
    int X = 0;             // left of the line's first character
    int Y = 0;             // top of the line's cell
    int Width = 0;
    int MnemonicX = -1;    // left of the underlined character, -1 for none
    int MnemonicWidth = 0;
};

struct TDrawTextLayout {
    std::vector<TTextLayoutLine> Lines;
    int LineHeight = 0;
    TRect Bounds;          // what DT_CALCRECT answers: Left and Top kept, Right and Bottom fitted
    int Result = 0;        // DrawText's answer: the text height (from Rect.Top to the text's bottom when centred or bottom-aligned)
};

// The prefix rules of menus and captions: "&&" is one "&", "&x" underlines x, a final "&" is dropped.
// Answers the text without marks and the byte index of the underlined character (npos for none).
AnsiString StripMnemonic(std::string_view text, size_t* mnemonicIndex = nullptr);

TDrawTextLayout LayoutDrawText(const TFontMetrics& metrics, std::string_view text, const TRect& rect, unsigned flags);
