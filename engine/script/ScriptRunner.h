#pragma once
// Drives a run from a plain-text script, one step per line, as a person would play:
//
//   wait S                  let S seconds of game time pass
//   frames N                run N frames
//   tap X Y [right|middle]  press and release the pointer (or that mouse button) at world point
//                           (X, Y)
//   click PATH              click the UI object at PATH ("Canvas/Panel/Button")
//   key NAME [down|up|press]
//   text STRING             type text into the focused input
//   screenshot FILE.png     save the next drawn frame
//   dump FILE.json          write the state dump
//   expect KEY.PATH VALUE   compare a value of the state dump (an array passes when it holds VALUE)
//   until KEY.PATH VALUE [S] run frames until the dump value matches, for at most S seconds of
//                           game time (default 30)
//
// Blank lines and lines starting with '#' are ignored. Programs add their own commands
// (e.g. `tapcell ROW COL`) that expand into the steps above.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class Runtime;

struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, Click, Key, Text, Screenshot, Dump, Expect, Until };
    Kind kind;
    int line = 0;
    std::string source;  // the line as written
    double seconds = 0;  // a wait, or the time-out of an until
    int frames = 0;
    Vec2 point;
    MouseButton button = MouseButton::Left;  // of a tap
    std::string text;                        // path, key name, file, expected value
    std::string extra;                       // key mode, or the dump path of an expect or until
};

class ScriptRunner {
  public:
    // An extension turns its arguments into steps; it returns false with `error` set on bad
    // arguments.
    using Extension = std::function<bool(const std::vector<std::string>& args,
                                         std::vector<ScriptStep>& out, std::string& error)>;

    void AddCommand(const std::string& name, Extension extension) {
        _extensions[name] = std::move(extension);
    }

    // False with `error` = "script:LINE: message" on the first malformed line.
    bool Parse(const std::string& text, std::string& error);
    bool ParseFile(const std::string& path, std::string& error);

    // Runs every step; `stepFrame` advances one frame and returns false once the program quits.
    // False with `error` naming the failing step.
    bool Run(Runtime& runtime, const std::function<bool()>& stepFrame, std::string& error);

    const std::vector<ScriptStep>& steps() const { return _steps; }

    // Clicks the UI object at `path` as the `click` step does: empty when it was clicked,
    // otherwise why not.
    static std::string Click(Runtime& runtime, const std::string& path);
    // Learns of each click of a script, before the frame after it runs (a recording needs them).
    void SetClickObserver(std::function<void(const std::string& path)> observer) {
        _clickObserver = std::move(observer);
    }

    // Reads KEY.PATH out of a dump (dots separate keys; numbers index arrays). False when absent.
    static bool Lookup(const std::string& dumpJson, const std::string& path, std::string& actual,
                       const std::string& expected, bool& matches);

  private:
    static constexpr double kUntilTimeout = 30;
    bool ParseLine(const std::string& line, int number, std::string& error);
    std::map<std::string, Extension> _extensions;
    std::vector<ScriptStep> _steps;
    std::function<void(const std::string&)> _clickObserver;
};

}  // namespace engine
