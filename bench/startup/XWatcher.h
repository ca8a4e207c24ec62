#pragma once
// An X client that watches the top-level windows of one display: when each is mapped and when
// anything is first drawn into it after its map (XDamage). Times are seconds on the steady clock.

#include <X11/Xlib.h>

#include <vector>

namespace startup {

struct WindowEvents {
    int maps = 0;
    double firstMap = -1;     // -1: not seen
    double lastMap = -1;      // the map of the window that stays
    double firstDamage = -1;  // first drawing into the last mapped window after its map
    int smallestMapped = 0;   // the smallest width x height mapped (a throw-away window shows here)
};

class XWatcher {
  public:
    XWatcher();
    ~XWatcher();
    XWatcher(const XWatcher&) = delete;
    XWatcher& operator=(const XWatcher&) = delete;

    // False when no display or no DAMAGE extension; `error` says which.
    bool ok() const { return _display && _damageEvent >= 0; }
    const char* error() const { return _error; }

    // Forgets what was seen; windows mapped from now on count.
    void Reset();
    // Handles the events that arrive within `seconds`.
    void Pump(double seconds);
    const WindowEvents& seen() const { return _seen; }

  private:
    void Handle(XEvent& e);
    void Track(Window w);

    Display* _display = nullptr;
    int _damageEvent = -1, _damageError = 0;
    const char* _error = "";
    WindowEvents _seen;
    Window _lastMapped = 0;
    std::vector<unsigned long> _damages;
};

double Now();

}  // namespace startup
