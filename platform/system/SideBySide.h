// Work cut into parts that touch nothing in common, run on threads of their own beside the
// caller's. The caller runs part 0 itself and any part no thread could be had for, and
// returns once every part is done: what the parts wrote is then the caller's again.
#pragma once

#include <functional>

// How many parts Count items make with at least PerPart items a part, no more than Most
// parts and no more than the machine runs at once; at least 1.
unsigned SideBySideParts(size_t count, size_t perPart, unsigned most);

// Runs Part(k) for k in 0..Parts-1, side by side.
void RunSideBySide(unsigned parts, const std::function<void(unsigned)>& part);
