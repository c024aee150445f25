// What the control set asks of the display: the screen's colour depth (read once at start-up
// to decide whether gradients can be shown) and whether a font is an outline font.
#pragma once

class TFont;

// Bits per pixel of the primary screen; 32 while no screen is known (no application yet).
int ScreenColorDepth();
// True for an outline (TrueType or OpenType) font, which can be drawn rotated.
bool IsOutlineFont(const TFont& font);
