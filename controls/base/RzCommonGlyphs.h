// Small pictures and text helpers of the control set: bitmaps drawn with a transparent
// colour, the drop-down, arrow and close glyphs of buttons and tab strips, rotated fonts,
// caption and rectangle routines. Like the frame routines they draw on the caller's canvas
// and keep no state.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// SourceRect of Bitmap stretched into DestRect, pixels of TransparentColor left out.
void DrawBitmapTransparent(TCanvas& canvas, TBitmap& bitmap, const TRect& destRect, const TRect& sourceRect,
                           TColor transparentColor);
// The same picture made with raster operations (mask AND, then colour OR).
void DrawBitmapTransparentMasked(TCanvas& canvas, TBitmap& bitmap, const TRect& destRect, const TRect& sourceRect,
                                 TColor transparentColor);
void FlipBitmapVertical(TBitmap& bitmap);

// Style 1 is the themed look; any other value the classic one. A disabled glyph is drawn in
// clBtnShadow and does not move when Down.
void DrawDropDownGlyph(TCanvas& canvas, const TRect& rect, int style, bool down, bool enabled);
enum : int { adUp, adDown, adLeft, adRight };
void DrawArrowGlyph(TCanvas& canvas, const TRect& rect, int style, int direction, bool down, bool enabled);
void DrawCloseGlyph(TCanvas& canvas, const TRect& rect, int style, bool down, bool enabled);

// A copy of Font turned by Angle degrees (counter-clockwise); weight, style, charset and pitch kept.
TFont CreateRotatedFont(const TFont& font, int angle);
bool IsTrueTypeFont(const TFont& font);
// "&File" -> "File", "A&&B" -> "A&B"; the last character is always kept.
AnsiString StripAccelerators(std::string_view caption);
// Width x Height centred in Rect (halves rounded towards zero).
TRect CenterRect(const TRect& rect, int width, int height);
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
