// The colour depth of the screen, as the control set asks it once at start-up to decide
// whether gradients can be shown.
#pragma once

// Bits per pixel of the primary screen; 32 while no screen is known (no application yet).
int ScreenColorDepth();
