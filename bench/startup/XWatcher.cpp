#include "bench/startup/XWatcher.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>

namespace startup {

namespace {
// Windows of the measured program come and go while we ask about them (their damage objects go
// with them): such errors are expected, not fatal.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}
}  // namespace

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

XWatcher::XWatcher() {
    XSetErrorHandler(IgnoreErrors);
    _display = XOpenDisplay(nullptr);
    if (!_display) {
        _error = "cannot open the X display (is DISPLAY set?)";
        return;
    }
    if (!XDamageQueryExtension(_display, &_damageEvent, &_damageError)) {
        _damageEvent = -1;
        _error = "the X server has no DAMAGE extension";
        return;
    }
    // Top-level windows are children of the root: their creation and maps arrive here.
    XSelectInput(_display, DefaultRootWindow(_display), SubstructureNotifyMask);
    XSync(_display, False);
}

XWatcher::~XWatcher() {
    if (!_display) return;
    for (unsigned long d : _damages) XDamageDestroy(_display, d);
    XCloseDisplay(_display);
}

void XWatcher::Reset() {
    if (!_display) return;
    XSync(_display, False);
    while (XPending(_display)) {
        XEvent e;
        XNextEvent(_display, &e);
    }
    for (unsigned long d : _damages) XDamageDestroy(_display, d);
    _damages.clear();
    _seen = {};
    _lastMapped = 0;
}

void XWatcher::Track(Window w) {
    // Damage reported while the region is non-empty; subtracting after each report re-arms it.
    _damages.push_back(XDamageCreate(_display, w, XDamageReportNonEmpty));
}

void XWatcher::Handle(XEvent& e) {
    const double t = Now();
    if (e.type == CreateNotify) {
        Track(e.xcreatewindow.window);
    } else if (e.type == MapNotify) {
        XWindowAttributes a{};
        XGetWindowAttributes(_display, e.xmap.window, &a);
        ++_seen.maps;
        if (_seen.firstMap < 0) _seen.firstMap = t;
        _seen.lastMap = t;
        _seen.firstDamage = -1;
        _lastMapped = e.xmap.window;
        const int area = a.width * a.height;
        if (_seen.smallestMapped == 0 || area < _seen.smallestMapped) _seen.smallestMapped = area;
    } else if (e.type == _damageEvent + XDamageNotify) {
        auto& d = reinterpret_cast<XDamageNotifyEvent&>(e);
        XDamageSubtract(_display, d.damage, None, None);
        if (d.drawable == _lastMapped && _seen.firstDamage < 0) _seen.firstDamage = t;
    }
}

void XWatcher::Pump(double seconds) {
    if (!_display) return;
    const double end = Now() + seconds;
    pollfd fd{ConnectionNumber(_display), POLLIN, 0};
    for (;;) {
        while (XPending(_display)) {
            XEvent e;
            XNextEvent(_display, &e);
            Handle(e);
        }
        const double left = end - Now();
        if (left <= 0) return;
        poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
}

}  // namespace startup
