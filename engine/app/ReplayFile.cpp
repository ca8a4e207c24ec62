/*
 * Turns a run into JSON text lines and back. Going out, Capture snapshots a Runtime as a
 * ReplayStart, and StartLine, InputLine, HashLine and EndLine each build one record as text
 * without a line break. Coming in, Read walks a file line by line, passes each record to the
 * helpers above it and fills a ReplayFile. The inputs and hashes gathered so far are what later
 * lines are checked against, so order matters: a frame's inputs come before its hash. The pointer
 * and button tables serve both directions, which keeps the written and the accepted names the
 * same.
 */
#include "engine/app/ReplayFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/RunClock.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/JsonValues.h"

namespace engine {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;  // lines keep their keys in the documented order

// Pointer events are written under these keys, their screen point as [x, y].
struct PointerKey {
    const char* key;
    InputEvent::Kind kind;
    // For a move this plays no part in choosing the key when writing; it only sets the event's
    // field when reading.
    bool pressed;
};
constexpr PointerKey kPointerKeys[] = {
    {"press", InputEvent::Pointer, true},
    {"release", InputEvent::Pointer, false},
    {"move", InputEvent::Move, false},
};

// A press or release of a mouse button other than the left one names it under "button"; a line
// without it is the primary pointer.
struct ButtonName {
    const char* name;
    MouseButton button;
};
constexpr ButtonName kButtonNames[] = {
    {"right", MouseButton::Right},
    {"middle", MouseButton::Middle},
};

// Without the key, `out` keeps the value the event was built with. The left button is not a legal
// name here, so {"button":"left"} is refused rather than taken as the default.
bool ReadButton(JsonDocument& doc, const json& line, MouseButton& out) {
    if (!line.contains("button")) return true;
    if (!doc.Check(line, "", "button", FieldKind::String, true)) return false;
    const std::string name = line.at("button").get<std::string>();
    for (const ButtonName& b : kButtonNames)
        if (name == b.name) {
            out = b.button;
            return true;
        }
    return doc.Fail("button", "expected \"right\" or \"middle\"");
}

// The accepted range of the fixed step in seconds, both ends included; the message in ReadStart
// spells out the same numbers, so change them together.
constexpr double kMinStep = 1e-4, kMaxStep = 1.0;
constexpr int kMaxScreenSide = 16384;

std::string HexHash(uint64_t h) {
    // Sixteen digits and the terminating zero. The padding to full width matters, because
    // ParseHexHash refuses anything shorter: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool ParseHexHash(const std::string& text, uint64_t& out) {
    if (text.size() != 16) return false;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 16);
    // strtoull alone would also take leading spaces, a sign, a 0x prefix and capitals. Searching
    // for any character outside the lower-case digits rules these out, so a hash has exactly one
    // accepted spelling.
    return end && *end == 0 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Reads the frame number under `key`, which is "f" for inputs and hashes and "end" for the end
// record. Frames count from 1, so 0 and negative numbers are refused before the cast to unsigned
// could turn -1 into a huge frame. `out` is written only on success.
bool ReadFrame(JsonDocument& doc, const json& line, const char* key, uint64_t& out) {
    int64_t f = 0;
    if (!doc.Check(line, "", key, FieldKind::Integer, true)) return false;
    if (!JsonValues::ToInt64(line.at(key), f) || f < 1)
        return doc.Fail(key, "expected a frame number from 1");
    out = static_cast<uint64_t>(f);
    return true;
}

// Checks that the keys and their kinds are right before taking values out, then narrows the
// numbers by range. `s` is filled as the checks pass, so after a failure it may be partly set.
bool ReadStart(JsonDocument& doc, const json& line, ReplayStart& s) {
    if (!doc.OnlyKeys(line, "",
                      {"replay", "version", "seed", "clock", "scene", "step", "online", "screen",
                       "environment", "settings"}))
        return false;
    int format = 0;
    if (!JsonValues::ToInt(line.at("replay"), format) || format != ReplayFile::kFormat)
        return doc.Fail("replay", "unknown format (this program reads format " +
                                      std::to_string(ReplayFile::kFormat) + ")");
    for (const char* k : {"version", "scene"})
        if (!doc.Check(line, "", k, FieldKind::String, true)) return false;
    for (const char* k : {"seed", "clock", "step"})
        if (!doc.Check(line, "", k, FieldKind::Number, true)) return false;
    if (!doc.Check(line, "", "online", FieldKind::Bool, true) ||
        !doc.Check(line, "", "screen", FieldKind::Vec2, true) ||
        !doc.Check(line, "", "environment", FieldKind::Object, true) ||
        !doc.Check(line, "", "settings", FieldKind::Object, true))
        return false;
    s.version = line.at("version").get<std::string>();
    s.scene = line.at("scene").get<std::string>();
    s.online = line.at("online").get<bool>();
    int64_t seed = 0;
    // Read as 64 bits first, so that 4294967296 is refused here instead of wrapping to 0 in the
    // cast below.
    if (!JsonValues::ToInt64(line.at("seed"), seed) || seed < 0 || seed > UINT32_MAX)
        return doc.Fail("seed", "expected a whole number from 0 to 4294967295");
    s.seed = static_cast<uint32_t>(seed);
    if (!JsonValues::ToInt64(line.at("clock"), s.clock))
        return doc.Fail("clock", "expected whole microseconds since 1970");
    s.step = line.at("step").get<double>();
    // Written as a negated range so that a NaN, which fails both comparisons, would be refused
    // too.
    if (!(s.step >= kMinStep && s.step <= kMaxStep))
        return doc.Fail("step", "expected seconds from 0.0001 to 1");
    const json& screen = line.at("screen");
    if (!JsonValues::ToInt(screen[0], s.screenWidth) ||
        !JsonValues::ToInt(screen[1], s.screenHeight) || s.screenWidth < 1 || s.screenHeight < 1 ||
        s.screenWidth > kMaxScreenSide || s.screenHeight > kMaxScreenSide)
        return doc.Fail("screen", "expected a width and height in whole pixels");
    for (auto& [name, value] : line.at("environment").items()) {
        if (!value.is_string())
            return doc.Fail(JsonDocument::Key("environment", name), "expected a string");
        s.environment[name] = value.get<std::string>();
    }
    for (auto& [key, value] : line.at("settings").items()) {
        // A setting is either text or an int, the same two kinds StartLine writes. A fraction or a
        // boolean has no place in the store's value and is refused with the setting's key in the
        // message.
        int i = 0;
        if (value.is_string())
            s.settings[key] = value.get<std::string>();
        else if (JsonValues::ToInt(value, i))
            s.settings[key] = i;
        else
            return doc.Fail(JsonDocument::Key("settings", key),
                            "expected a string or a whole number within the range of an int");
    }
    return true;
}

bool ReadPoint(JsonDocument& doc, const json& line, const char* key, Vec2& out) {
    if (!doc.Check(line, "", key, FieldKind::Vec2, true)) return false;
    if (!JsonValues::ToVec2(line.at(key), out)) return doc.Fail(key, "expected [x, y]");
    return true;
}

// The first known key found decides the kind of input, and OnlyKeys then refuses whatever does not
// belong to that kind. A line with both "press" and "release" matches "press" first and fails on
// the extra key, so one line can't hold two inputs.
bool ReadInput(JsonDocument& doc, const json& line, ReplayInput& in) {
    if (!ReadFrame(doc, line, "f", in.frame)) return false;
    InputEvent& e = in.event;
    for (const PointerKey& p : kPointerKeys)
        if (line.contains(p.key)) {
            // Only a press or release may name a button; "button" on a move is refused as an
            // unknown key.
            const bool pressOrRelease = p.kind == InputEvent::Pointer;
            if (!(pressOrRelease ? doc.OnlyKeys(line, "", {"f", p.key, "button"})
                                 : doc.OnlyKeys(line, "", {"f", p.key})))
                return false;
            e.kind = p.kind;
            e.pressed = p.pressed;
            if (pressOrRelease && !ReadButton(doc, line, e.button)) return false;
            return ReadPoint(doc, line, p.key, e.pos);
        }
    if (line.contains("key")) {
        if (!doc.OnlyKeys(line, "", {"f", "key", "down"}) ||
            !doc.Check(line, "", "key", FieldKind::String, true) ||
            !doc.Check(line, "", "down", FieldKind::Bool, true))
            return false;
        e.kind = InputEvent::KeyEv;
        e.name = line.at("key").get<std::string>();
        e.pressed = line.at("down").get<bool>();
        return true;
    }
    if (line.contains("text")) {
        if (!doc.OnlyKeys(line, "", {"f", "text"}) ||
            !doc.Check(line, "", "text", FieldKind::String, true))
            return false;
        e.kind = InputEvent::Text;
        e.name = line.at("text").get<std::string>();
        return true;
    }
    if (line.contains("scroll")) {
        if (!doc.OnlyKeys(line, "", {"f", "scroll"})) return false;
        e.kind = InputEvent::Scroll;
        if (!JsonValues::ToFloat(line.at("scroll"), e.amount))
            return doc.Fail("scroll", "expected a number");
        return true;
    }
    if (line.contains("click")) {
        if (!doc.OnlyKeys(line, "", {"f", "click"}) ||
            !doc.Check(line, "", "click", FieldKind::String, true))
            return false;
        // A click carries no event: `in.event` keeps its defaults, so code using a ReplayInput
        // must look at isClick first, as InputLine does.
        in.isClick = true;
        in.clickPath = line.at("click").get<std::string>();
        return true;
    }
    return doc.Fail("",
                    "expected an input (press, release, move, key, text, scroll, click), "
                    "a hash or the end record");
}

// Sorts a record by its telling key and adds it to `out`. "hash" must be tested before the inputs,
// since both kinds carry "f" and ReadInput knows no "hash" key.
bool ReadLine(JsonDocument& doc, const json& line, ReplayFile& out) {
    if (line.contains("end")) {
        if (!doc.OnlyKeys(line, "", {"end", "dump"}) ||
            !doc.Check(line, "", "dump", FieldKind::String, true) ||
            !ReadFrame(doc, line, "end", out.endFrame))
            return false;
        // Hashes have no gaps, so their count is also the last hashed frame: after 240 hashes an
        // end at 239 is refused and one at 240 is accepted.
        if (out.endFrame < out.hashes.size())
            return doc.Fail("end", "ends before its last hashed frame");
        if (!out.inputs.empty() && out.endFrame < out.inputs.back().frame)
            return doc.Fail("end", "ends before the frame of its last input");
        out.endDump = line.at("dump").get<std::string>();
        out.ended = true;
        return true;
    }
    if (line.contains("hash")) {
        uint64_t frame = 0, hash = 0;
        if (!doc.OnlyKeys(line, "", {"f", "hash"}) || !ReadFrame(doc, line, "f", frame) ||
            !doc.Check(line, "", "hash", FieldKind::String, true))
            return false;
        // Keeps hashes[i] equal to the hash after frame i + 1. With 11 hashes read, only frame 12
        // may follow, and it lands at index 11; a skipped or repeated frame is refused.
        if (frame != out.hashes.size() + 1)
            return doc.Fail("f",
                            "expected the hash of frame " + std::to_string(out.hashes.size() + 1));
        if (!ParseHexHash(line.at("hash").get<std::string>(), hash))
            return doc.Fail("hash", "expected 16 lower-case hexadecimal digits");
        out.hashes.push_back(hash);
        return true;
    }
    ReplayInput in;
    if (!ReadInput(doc, line, in)) return false;
    // A hash closes its frame. Once 12 hashes are in, input for frame 12 is too late, while frame
    // 13 or later is still open.
    if (in.frame <= out.hashes.size())
        return doc.Fail(
            "f", "input for frame " + std::to_string(in.frame) + " comes after that frame's hash");
    // Inputs are fed in file order as their frames come: one from an earlier frame would be late.
    if (!out.inputs.empty() && in.frame < out.inputs.back().frame)
        return doc.Fail("f", "input for frame " + std::to_string(in.frame) +
                                 " comes after an input for frame " +
                                 std::to_string(out.inputs.back().frame) +
                                 "; frames may not go backwards");
    out.inputs.push_back(std::move(in));
    return true;
}
}  // namespace

// Call it once the start scene is loaded, as the scene's name comes from the active one and is
// empty without it. The settings are copied, so later changes in the store do not reach the
// record.
ReplayStart ReplayStart::Capture(Runtime& rt, uint32_t seed,
                                 const std::vector<std::string>& environmentNames) {
    ReplayStart s;
    s.version = Application::version();
    s.seed = seed;
    s.clock = RunClock::SystemMicros();
    s.scene = rt.world().active() ? rt.world().active()->name() : "";
    s.step = rt.options().fixedStep;
    // Reachability is reduced to yes or no: which kind of connection it was is not kept.
    s.online = rt.reachability() != Reachability::NotReachable;
    s.screenWidth = rt.screenWidth();
    s.screenHeight = rt.screenHeight();
    for (const std::string& name : environmentNames)
        if (const char* v = std::getenv(name.c_str())) s.environment[name] = v;
    s.settings = rt.settings().values();
    return s;
}

bool ReplayFile::Read(const std::string& path, ReplayFile& out, std::string& error) {
    // Clears what an earlier read left, because the order checks in ReadLine count on `out`
    // starting without inputs or hashes. If reading fails later, `out` holds the records up to
    // that point.
    out = ReplayFile{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the replay";
        return false;
    }
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.empty()) continue;
        // Tested after blank lines are skipped, so empty lines at the end of the file do no harm
        // but any further record is an error.
        if (out.ended) {
            error = path + ":" + std::to_string(number) + ": nothing may follow the end record";
            return false;
        }
        // Each line is its own document named "path:line", which is how a fault gets its place in
        // the file.
        JsonDocument doc(path + ":" + std::to_string(number));
        json line;
        // The record is read inside Guard because json calls such as `at` and `get` throw on a
        // missing key or a wrong type, while Read reports faults through its result. Text that
        // does not parse never gets to the readers.
        bool ok = doc.Parse(text, line) && doc.Guard("", [&] {
            if (number == 1) {
                if (!line.contains("replay"))
                    return doc.Fail("", "not a replay (its first line has no \"replay\")");
                return ReadStart(doc, line, out.start);
            }
            return ReadLine(doc, line, out);
        });
        if (!ok) {
            error = doc.error();
            return false;
        }
    }
    if (number == 0) {
        error = path + ": empty, not a replay";
        return false;
    }
    return true;
}

std::string ReplayFile::StartLine(const ReplayStart& s) {
    // Begun as an object so that an empty store is written as {} and not as null, which ReadStart
    // would refuse.
    ordered_json settings = ordered_json::object();
    for (auto& [k, v] : s.settings) {
        if (auto* i = std::get_if<int>(&v))
            settings[k] = *i;
        else
            settings[k] = std::get<std::string>(v);
    }
    ordered_json line = {{"replay", kFormat},
                         {"version", s.version},
                         {"seed", s.seed},
                         {"clock", s.clock},
                         {"scene", s.scene},
                         {"step", s.step},
                         {"online", s.online},
                         {"screen", {s.screenWidth, s.screenHeight}},
                         {"environment", s.environment},
                         {"settings", settings}};
    // An indent of -1 keeps the record on one line, with line breaks inside strings escaped. The
    // `replace` handler swaps bytes that are not valid UTF-8 for a replacement character; the
    // default handler would throw.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ReplayFile::InputLine(const ReplayInput& in) {
    ordered_json line = {{"f", in.frame}};
    const InputEvent& e = in.event;
    // Comes first because a click's event still has its default kind and would otherwise be
    // written as if it were real input.
    if (in.isClick) {
        line["click"] = in.clickPath;
    } else if (e.kind == InputEvent::KeyEv) {
        line["key"] = e.name;
        line["down"] = e.pressed;
    } else if (e.kind == InputEvent::Text) {
        line["text"] = e.name;
    } else if (e.kind == InputEvent::Scroll) {
        line["scroll"] = e.amount;
    } else {
        for (const PointerKey& p : kPointerKeys)
            if (p.kind == e.kind && (p.kind == InputEvent::Move || p.pressed == e.pressed))
                line[p.key] = {e.pos.x, e.pos.y};
        if (e.kind == InputEvent::Pointer)
            for (const ButtonName& b : kButtonNames)
                if (b.button == e.button) line["button"] = b.name;
    }
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ReplayFile::HashLine(uint64_t frame, uint64_t hash) {
    return ordered_json{{"f", frame}, {"hash", HexHash(hash)}}.dump();
}

// The dump goes in as a string, not as nested JSON, so its quotes are escaped and its text is kept
// as it was laid out.
std::string ReplayFile::EndLine(uint64_t frame, const std::string& dump) {
    return ordered_json{{"end", frame}, {"dump", dump}}.dump(-1, ' ', false,
                                                             json::error_handler_t::replace);
}

uint64_t ReplayFile::Hash(const std::string& dump) {
    uint64_t h = 14695981039346656037ull;
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be sign-extended and
    // change the upper bits of the hash. The multiplication wraps at 64 bits by design of FNV-1a.
    // An empty dump returns the start value unchanged.
    for (unsigned char c : dump) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string ReplayFile::Describe(const ReplayInput& in) {
    std::string line = InputLine(in);
    // Long inputs are cut to 120 bytes plus three dots, so the result is at most 123 bytes; a line
    // of exactly 120 stays whole.
    return line.size() > 120 ? line.substr(0, 120) + "..." : line;
}

}  // namespace engine
