/*
 * Turns script text into a list of steps and plays them against a runtime. Parsing checks the
 * arguments of the built-in commands up front, so a malformed line is reported before anything
 * runs, and commands added by the program expand into the same steps. Run then takes the steps in
 * order, feeding input and calling stepFrame whenever the game must advance, and stops at the
 * first failure. Checks on state go through Lookup, which reads a fresh JSON dump each time.
 */
#include "engine/script/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {
// What expect and until read: the runtime's dump and how many frames were drawn (kept out of the
// runtime's own dump, which replays compare frame by frame: drawing is not game state).
std::string ScriptDump(Runtime& rt) {
    nlohmann::json dump = nlohmann::json::parse(rt.DumpJson(-1), nullptr, false);
    // A dump that does not parse to an object is returned plain, without the frame count.
    if (!dump.is_object()) return rt.DumpJson();
    dump["framesDrawn"] = rt.backend() ? rt.backend()->framesDrawn() : 0;
    // Invalid UTF-8 is replaced, since the default handler would throw.
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Splits on runs of whitespace with no quoting, so a single argument such as a click path cannot
// contain a space.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Bounds of the numbers a step takes: far beyond any board or screen, well inside a float (a tap
// goes through the camera in floats), and a wait that a run can still reach.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxWaitSeconds = 86400;

// A finite decimal number within +-`limit`; anything else makes the line malformed.
bool ToDouble(const std::string& s, double& v, double limit) {
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        // stod stops at the first character it cannot use, so comparing the count rejects "12px";
        // isfinite rejects "nan" and "inf". Note that v may be changed even when the result is
        // false.
        return used == s.size() && std::isfinite(v) && std::fabs(v) <= limit;
    } catch (...) {
        return false;
    }
}

// The mouse button a tap names after its point; the left one is the tap without a name.
bool ToButton(const std::string& s, MouseButton& button) {
    if (s == "right")
        button = MouseButton::Right;
    else if (s == "middle")
        button = MouseButton::Middle;
    else
        return false;
    return true;
}

bool ToInt(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        // "1.5" fails here: stoi uses one of its three characters.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// The rest of the line after the first `skip` words, as written.
std::string RestAfter(const std::string& line, int skip) {
    // Each pass skips the blanks and then one word. For "expect a.b two  words" with skip 2 the
    // result is "two  words", inner spacing kept and the ends trimmed.
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    auto end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}
}  // namespace

bool ScriptRunner::ParseFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), error)) {
        // Parse begins its error with the line number, so the whole reads path:LINE: message.
        error = path + ":" + error;
        return false;
    }
    return true;
}

bool ScriptRunner::Parse(const std::string& text, std::string& error) {
    // Each parse replaces the earlier steps. After a failure the steps from the lines before the
    // bad one are still in the list.
    _steps.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // getline removes only the newline, so a script with CRLF endings would otherwise keep a
        // carriage return in its source text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!ParseLine(line, number, error)) {
            error = std::to_string(number) + ": " + error + " (" + Log::Quote(line) + ")";
            return false;
        }
    }
    return true;
}

bool ScriptRunner::ParseLine(const std::string& line, int number, std::string& error) {
    auto words = Split(line);
    // Indexing the first character is fine because Split yields no empty words.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& cmd = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    ScriptStep step{};
    step.line = number;
    step.source = line;
    // Checks for an exact argument count and fills in the usage message when it differs.
    auto need = [&](size_t n, const char* usage) {
        if (args.size() == n) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    if (cmd == "wait") {
        if (!need(1, "wait SECONDS")) return false;
        step.kind = ScriptStep::Kind::Wait;
        if (!ToDouble(args[0], step.seconds, kMaxWaitSeconds) || step.seconds < 0)
            return error = "wait needs a number of seconds from 0 to 86400", false;
    } else if (cmd == "frames") {
        if (!need(1, "frames N")) return false;
        step.kind = ScriptStep::Kind::Frames;
        if (!ToInt(args[0], step.frames) || step.frames < 0)
            return error = "frames needs a whole number >= 0", false;
    } else if (cmd == "tap") {
        if (args.size() != 2 && args.size() != 3)
            return error = "usage: tap X Y [right|middle]", false;
        double x, y;
        if (!ToDouble(args[0], x, kMaxCoordinate) || !ToDouble(args[1], y, kMaxCoordinate))
            return error = "tap needs two numbers from -1000000 to 1000000 (a world point)", false;
        // "left" is rejected as a name; leaving the button out keeps the step's default, which is
        // left.
        if (args.size() == 3 && !ToButton(args[2], step.button))
            return error = "tap button must be right or middle", false;
        step.kind = ScriptStep::Kind::Tap;
        step.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (cmd == "click") {
        if (!need(1, "click PATH")) return false;
        step.kind = ScriptStep::Kind::Click;
        step.text = args[0];
    } else if (cmd == "key") {
        if (args.empty() || args.size() > 2)
            return error = "usage: key NAME [down|up|press]", false;
        step.kind = ScriptStep::Kind::Key;
        step.text = args[0];
        // Without a mode the key is pressed and released.
        step.extra = args.size() == 2 ? args[1] : "press";
        if (step.extra != "down" && step.extra != "up" && step.extra != "press")
            return error = "key mode must be down, up or press", false;
    } else if (cmd == "text") {
        if (args.empty()) return error = "usage: text STRING", false;
        step.kind = ScriptStep::Kind::Text;
        // Taken from the raw line instead of the words, so runs of spaces inside the text survive.
        step.text = RestAfter(line, 1);
    } else if (cmd == "screenshot" || cmd == "dump") {
        if (!need(1, cmd == "dump" ? "dump FILE.json" : "screenshot FILE.png")) return false;
        step.kind = cmd == "dump" ? ScriptStep::Kind::Dump : ScriptStep::Kind::Screenshot;
        step.text = args[0];
    } else if (cmd == "expect") {
        if (args.size() < 2) return error = "usage: expect KEY.PATH VALUE", false;
        step.kind = ScriptStep::Kind::Expect;
        step.extra = args[0];
        // The value may contain spaces; the first two words are the command and the dump path.
        step.text = RestAfter(line, 2);
    } else if (cmd == "until") {
        if (args.size() < 2) return error = "usage: until KEY.PATH VALUE [SECONDS]", false;
        step.kind = ScriptStep::Kind::Until;
        step.extra = args[0];
        step.seconds = kUntilTimeout;
        size_t valueWords = args.size() - 1;
        double limit = 0;
        // A trailing number is the time-out only if a value is left before it. "until score 5"
        // waits for 5 with the default limit, "until score 5 10" waits for 5 for at most 10
        // seconds, and "until msg level 2" waits for "level" for 2 seconds.
        if (args.size() >= 3 && ToDouble(args.back(), limit, kMaxWaitSeconds)) {
            if (limit <= 0) return error = "until needs a time-out in seconds > 0", false;
            step.seconds = limit;
            --valueWords;
        }
        step.text = args[1];
        // The words are rejoined with single spaces, so unlike expect, repeated spaces in the
        // value are lost.
        for (size_t i = 2; i < 1 + valueWords; ++i) step.text += " " + args[i];
    } else if (auto it = _extensions.find(cmd); it != _extensions.end()) {
        // Extensions are looked up after the built-in names, so they cannot replace one. Their
        // steps go into a separate list first, and nothing is added if the extension fails.
        std::vector<ScriptStep> out;
        if (!it->second(args, out, error)) return false;
        for (auto& s : out) {
            // Stamped with the script's own line, so a failure in an expanded step points at the
            // command that was written.
            s.line = number;
            s.source = line;
            _steps.push_back(s);
        }
        return true;
    } else {
        error = "unknown step '" + cmd + "'";
        return false;
    }
    _steps.push_back(step);
    return true;
}

bool ScriptRunner::Lookup(const std::string& dumpJson, const std::string& path, std::string& actual,
                          const std::string& expected, bool& matches) {
    // Bad JSON gives a discarded value instead of an exception; it is neither object nor array, so
    // the first path part then returns false.
    auto doc = nlohmann::json::parse(dumpJson, nullptr, false);
    const nlohmann::json* node = &doc;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        if (node->is_object() && node->contains(part)) {
            node = &(*node)[part];
        } else if (node->is_array()) {
            int i;
            // An index must be a whole number inside the array: "items.2" is absent when items
            // holds two elements.
            if (!ToInt(part, i) || i < 0 || i >= static_cast<int>(node->size())) return false;
            node = &(*node)[i];
        } else {
            return false;
        }
    }
    // Strings are compared and shown without their JSON quotes.
    auto text = [](const nlohmann::json& j) {
        return j.is_string() ? j.get<std::string>()
                             : j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    actual = text(*node);
    auto want = nlohmann::json::parse(expected, nullptr, false);
    auto same = [&](const nlohmann::json& j) {
        // Comparing as JSON lets an expected 5.0 match a stored 5. The text comparison covers a
        // bare word, which is not valid JSON, and a stored string "5", which differs in type from
        // the number 5.
        if (!want.is_discarded() && j == want) return true;
        return text(j) == expected;
    };
    matches = same(*node);
    // The whole array is tried first, then its elements: [3, 5, 8] passes for 5 as well as for [3,
    // 5, 8].
    if (!matches && node->is_array())
        for (auto& e : *node)
            if (same(e)) matches = true;
    return true;
}

std::string ScriptRunner::Click(Runtime& rt, const std::string& path) {
    SceneObject* o = rt.world().FindPath(path);
    if (!o) return "no object at " + path;
    if (!o->activeInHierarchy()) return path + " is hidden";
    ClickResult result = ClickResult::NotClickable;
    for (auto& c : o->components()) {
        // Disabled components are passed over, and the first one to answer anything but
        // NotClickable decides. A blocked or non-interactable component therefore ends the search,
        // even if a later one could be clicked.
        if (!c->enabled()) continue;
        result = c->ScriptClick();
        if (result != ClickResult::NotClickable) break;
    }
    switch (result) {
        case ClickResult::Clicked:
            return {};
        case ClickResult::NotClickable:
            return path + " has nothing to click";
        case ClickResult::NotInteractable:
            return path + " is not interactable";
        case ClickResult::Blocked:
            return path + " is covered by another object";
    }
    // Reached only for a value outside the four cases above.
    return path + " has nothing to click";
}

bool ScriptRunner::Run(Runtime& rt, const std::function<bool()>& stepFrame, std::string& error) {
    auto fail = [&](const ScriptStep& s, const std::string& why) {
        error = "script line " + std::to_string(s.line) + " (" + Log::Quote(s.source) + "): " + why;
        return false;
    };
    // Every frame of the script goes through here, so a program that quits during a step, even the
    // last one, makes the run fail.
    auto frame = [&](const ScriptStep& s) {
        if (stepFrame()) return true;
        error =
            "script line " + std::to_string(s.line) + ": the program quit before the script ended";
        return false;
    };
    for (const auto& s : _steps) {
        switch (s.kind) {
            case ScriptStep::Kind::Wait: {
                double until = rt.time() + s.seconds;
                // The small margin absorbs rounding in summed time: if ten steps of 0.1 add up to
                // 0.9999999999999999, a wait of 1 second ends there instead of running an extra
                // frame. A wait of 0 runs no frame.
                while (rt.time() + 1e-9 < until)
                    if (!frame(s)) return false;
                break;
            }
            case ScriptStep::Kind::Frames:
                for (int i = 0; i < s.frames; ++i)
                    if (!frame(s)) return false;
                break;
            case ScriptStep::Kind::Tap: {
                Camera* cam = Camera::main();
                if (!cam) return fail(s, "no main camera to tap through");
                // Converted once, so the release lands on the same screen point even if the camera
                // moves during the press. Press and release each get a frame of their own, so the
                // game sees both states.
                Vec2 screen = cam->WorldToScreen(s.point);
                rt.input().FeedMouseButton(screen, s.button, true);
                if (!frame(s)) return false;
                rt.input().FeedMouseButton(screen, s.button, false);
                if (!frame(s)) return false;
                break;
            }
            case ScriptStep::Kind::Click: {
                if (std::string why = Click(rt, s.text); !why.empty()) return fail(s, why);
                // Only a click that succeeded is reported.
                if (_clickObserver) _clickObserver(s.text);
                if (!frame(s)) return false;
                break;
            }
            case ScriptStep::Kind::Key:
                // "press" passes both tests and takes two frames. "down" takes one and leaves the
                // key held until a later "up".
                if (s.extra != "up") {
                    rt.input().FeedKey(s.text, true);
                    if (!frame(s)) return false;
                }
                if (s.extra != "down") {
                    rt.input().FeedKey(s.text, false);
                    if (!frame(s)) return false;
                }
                break;
            case ScriptStep::Kind::Text:
                rt.input().FeedText(s.text);
                if (!frame(s)) return false;
                break;
            case ScriptStep::Kind::Screenshot: {
                // Stays false unless the callback reports success during the next frame, so a
                // screenshot that was not taken by then fails the step.
                bool ok = false;
                rt.RequestScreenshot(s.text, [&](bool r) { ok = r; });
                if (!frame(s)) return false;
                if (!ok) return fail(s, "could not save the screenshot " + s.text);
                Log::Info("screenshot saved: " + s.text);
                break;
            }
            case ScriptStep::Kind::Dump: {
                // Writes the runtime's own dump, without framesDrawn, and runs no frame. A stream
                // that failed to open stays failed through the write, so the one check below
                // covers that case too.
                std::ofstream out(s.text);
                out << rt.DumpJson() << "\n";
                if (!out) return fail(s, "cannot write " + s.text);
                break;
            }
            case ScriptStep::Kind::Until: {
                const double limit = rt.time() + s.seconds;
                std::string actual = "(absent)";
                for (;;) {
                    bool matches = false;
                    // Checked before any frame runs, so a value that already matches costs no game
                    // time. The match is also tested before the time-out, so a value that arrives
                    // on the last allowed frame still passes.
                    if (!Lookup(ScriptDump(rt), s.extra, actual, s.text, matches))
                        actual = "(absent)";
                    if (matches) break;
                    if (rt.time() + 1e-9 >= limit) {
                        std::ostringstream why;
                        why << "waited " << s.seconds << " s for " << s.extra << " = " << s.text
                            << ", last value " << Log::Cut(actual);
                        return fail(s, why.str());
                    }
                    if (!frame(s)) return false;
                }
                break;
            }
            case ScriptStep::Kind::Expect: {
                std::string actual;
                bool matches = false;
                // Looks once at the current state without running a frame. A path that is not in
                // the dump gets a message of its own, which tells a wrong key from a wrong value.
                if (!Lookup(ScriptDump(rt), s.extra, actual, s.text, matches))
                    return fail(s, "expected " + s.extra + " = " + s.text +
                                       ", but the dump has no " + s.extra);
                if (!matches)
                    return fail(s, "expected " + s.extra + " = " + Log::Cut(s.text) + ", actual " +
                                       Log::Cut(actual));
                break;
            }
        }
    }
    return true;
}

}  // namespace engine
