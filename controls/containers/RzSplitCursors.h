// The splitter's own cursors: over the bar a double bar with arrows, over the hot spot the
// arrow pointer with a small double bar. Registered once per process under these numbers.
#pragma once

#include "platform/classes/Keys.h"

constexpr TCursor crRzSplitHorz = 601;
constexpr TCursor crRzSplitVert = 602;
constexpr TCursor crRzSplitHorzHotSpot = 603;
constexpr TCursor crRzSplitVertHotSpot = 604;

// Registers the four cursors the first time it is called.
void RegisterSplitterCursors();
