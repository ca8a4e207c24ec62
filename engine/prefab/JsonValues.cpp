/*
 * Converts JSON values into the engine's numbers, vectors and colours, returning false for a wrong
 * form. ToFloat is the gate for array elements, scales and ranges, so its finiteness and range
 * checks hold there too. The vector forms go through Floats, which fills a local array that is
 * copied out only on success. IsKind runs the same conversions and drops the result, so checking
 * and reading agree on what is valid.
 */
#include "engine/prefab/JsonValues.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool HexColor(const std::string& s, Color& out) {
    // Seven or nine characters leave whole pairs after the '#', so s[i + 1] below stays inside the
    // string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        // With six digits parts[3] keeps its 1, so the colour is opaque.
        parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// `out` needs room for maxCount values. Entries beyond the array's length keep what the caller put
// there, which is how defaults work; a failure midway leaves the earlier ones written.
bool Floats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!JsonValues::ToFloat(j[i], out[i])) return false;
    return true;
}
}  // namespace

bool JsonValues::ToFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Tested before narrowing, since converting a double beyond float's range is undefined; 1e39
    // is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonValues::ToInt(const nlohmann::json& j, int& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

bool JsonValues::ToInt64(const nlohmann::json& j, int64_t& out) {
    // The library counts unsigned values as integers too, so they are excluded here and get their
    // own upper bound below.
    if (j.is_number_integer() && !j.is_number_unsigned()) return out = j.get<int64_t>(), true;
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        return out = static_cast<int64_t>(u), true;
    }
    if (!j.is_number_float()) return false;
    // 2^63 is exact as a double; every double below it converts.
    const double d = j.get<double>();
    // The limit is exclusive because the largest int64 is 2^63 - 1, which a double would round up
    // to 2^63; -2^63 itself fits and is accepted.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(d) || std::floor(d) != d || d < -kLimit || d >= kLimit) return false;
    out = static_cast<int64_t>(d);
    return true;
}

bool JsonValues::ToVec2(const nlohmann::json& j, Vec2& out) {
    float v[2];
    if (!Floats(j, 2, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool JsonValues::ToVec3(const nlohmann::json& j, Vec3& out, float z) {
    // With [5, 6] only two entries are overwritten, and the result is {5, 6, z}.
    float v[3] = {0, 0, z};
    if (!Floats(j, 2, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool JsonValues::ToColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return HexColor(j.get_ref<const std::string&>(), out);
    float v[4] = {1, 1, 1, 1};
    if (!Floats(j, 3, 4, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool JsonValues::ToScale(const nlohmann::json& j, Vec3& out) {
    float s;
    if (ToFloat(j, s)) {
        out = {s, s, 1};
        return true;
    }
    return ToVec3(j, out, 1);
}

bool JsonValues::ToRange(const nlohmann::json& j, float& min, float& max) {
    if (ToFloat(j, min)) {
        max = min;
        return true;
    }
    float v[2];
    if (!Floats(j, 2, 2, v)) return false;
    min = v[0];
    max = v[1];
    return true;
}

bool JsonValues::IsKind(const nlohmann::json& j, FieldKind kind) {
    float f;
    Vec2 v2;
    Vec3 v3;
    Color c;
    switch (kind) {
        case FieldKind::Any:
            return true;
        case FieldKind::Bool:
            return j.is_boolean();
        case FieldKind::Number:
            return ToFloat(j, f);
        case FieldKind::Integer: {
            int i;
            return ToInt(j, i);
        }
        case FieldKind::String:
            return j.is_string();
        case FieldKind::Vec2:
            return ToVec2(j, v2);
        case FieldKind::Vec3:
            return ToVec3(j, v3);
        case FieldKind::Color:
            return ToColor(j, c);
        case FieldKind::Array:
            return j.is_array();
        case FieldKind::Object:
            return j.is_object();
        case FieldKind::Sprite:
        case FieldKind::AudioClip:
        case FieldKind::Controller:
        case FieldKind::Font:
            // Null passes as "no resource", while an array or number fails.
            return j.is_string() || j.is_null();
    }
    return false;
}

}  // namespace engine
