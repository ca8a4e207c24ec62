/*
 * Compares a window's SDL surface with the pixels the X server holds for it and counts those that
 * differ. Without X11 support compiled in, a stub reports -1, which callers must tell apart from
 * 0, a perfect match.
 */
#include "tests/engine/backend/sdl/window/ScreenReadback.h"

#if defined(ROADMEND_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#endif

namespace testsupport {

#if !defined(ROADMEND_HAVE_X11)
int DifferingOnScreen(SDL_Window*) {
    return -1;
}
#else
int DifferingOnScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    SDL_Surface* drawn = SDL_GetWindowSurface(window);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !drawn) return -1;
    // Waits until the server has handled the drawing requests already sent, so the image is not an
    // older frame.
    XSync(info.info.x11.display, False);
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, drawn->w,
                              drawn->h, AllPlanes, ZPixmap);
    if (!shown) return -1;
    // Shifts a channel down by its mask's trailing zeros: with mask 0xFF00, 0x123456 gives 0x34.
    auto channel = [](unsigned long v, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        return static_cast<int>((v >> shift) & 0xFF);
    };
    int differing = 0;
    for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(v, drawn->format, &r, &g, &b);
            const unsigned long p = XGetPixel(shown, x, y);
            // A pixel counts once, however many channels differ.
            differing += channel(p, shown->red_mask) != r || channel(p, shown->green_mask) != g ||
                         channel(p, shown->blue_mask) != b;
        }
    XDestroyImage(shown);
    return differing;
}
#endif

}  // namespace testsupport
