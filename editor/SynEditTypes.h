// Positions in the editor. Both are 1-based: TBufferCoord counts bytes of a line's text,
// TDisplayCoord counts screen cells after tab expansion and rows after word wrap.
#pragma once

#include <cstdint>

struct TBufferCoord {
    int32_t Char = 0;
    int32_t Line = 0;
    bool operator==(const TBufferCoord&) const = default;
};

struct TDisplayCoord {
    int32_t Column = 0;
    int32_t Row = 0;
    bool operator==(const TDisplayCoord&) const = default;
};

enum TSynSelectionMode : uint8_t { smNormal, smLine, smColumn };

inline TBufferCoord MakeBufferPoint(int32_t aChar, int32_t aLine) { return {aChar, aLine}; }
inline TDisplayCoord MakeDisplayPoint(int32_t aColumn, int32_t aRow) { return {aColumn, aRow}; }

// A highlighter's scanner state at the end of a line, as the line store keeps it.
using TSynEditRange = intptr_t;
inline constexpr TSynEditRange NullRange = -1;  // the line was never scanned
