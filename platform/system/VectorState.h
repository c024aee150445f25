// The processor's vector registers as the event loop leaves them.
#pragma once

// Qt's raster engine leaves the upper halves of the vector registers in use after it fills
// (no vzeroupper after its vector code), so every message pump that paints does; until they
// are cleared, every plain SSE instruction that follows pays for that on recent Intel
// processors: the doubles of a million-row fetch, read and stored after each pump, took a
// quarter longer.
// Clears them where the processor has them; nothing otherwise.
void ClearUpperVectorState();

// Whether the upper halves are in use (false where the processor cannot tell).
bool UpperVectorStateInUse();
