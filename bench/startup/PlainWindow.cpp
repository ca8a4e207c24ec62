/*
 * Opens a 540 x 960 window and serves its events in an endless loop, returning (with 1) only when
 * no display opens.
 */
#include "bench/startup/PlainWindow.h"

#include <X11/Xlib.h>

namespace startup {

int RunPlainWindow() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const int screen = DefaultScreen(d);
    Window w =
        XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 540, 960, 0, 0, WhitePixel(d, screen));
    // Selected before the map, or the first Expose could be missed.
    XSelectInput(d, w, ExposureMask);
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == Expose) {
            XFillRectangle(d, w, DefaultGC(d, screen), 0, 0, 540, 960);
            XFlush(d);
        }
    }
}

}  // namespace startup
