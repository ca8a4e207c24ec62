#pragma once
// What the X server shows of a window, read back from it.

#include <SDL.h>

namespace testsupport {

// Pixels of the X server's copy of `window` whose colour differs from the window's surface, what
// the software renderer drew; -1 when it cannot be read (not an X11 window).
int DifferingOnScreen(SDL_Window* window);

}  // namespace testsupport
