// The processor's vector registers as the event loop leaves them.
#pragma once

// Some code in the libraries under the event loop leaves the upper halves of the vector
// registers in use (no vzeroupper after it); until they are cleared, every plain SSE
// instruction that follows pays for that on recent Intel processors: the doubles of a
// million-row fetch, read and stored after each message pump, took a quarter longer.
// Clears them where the processor has them; nothing otherwise.
void ClearUpperVectorState();

// Whether the upper halves are in use (false where the processor cannot tell).
bool UpperVectorStateInUse();
