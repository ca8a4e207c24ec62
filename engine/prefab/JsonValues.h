#pragma once
// The value forms shared by prefabs, controllers and sprite metas: vectors, colours, scales and
// ranges, read without throwing.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/prefab/ComponentRegistry.h"

namespace engine {

class JsonValues {
  public:
    static bool ToFloat(const nlohmann::json& j, float& out);  // finite numbers only
    // Whole numbers within the range of an int, written as 3 or 3.0; range-checked before the
    // conversion (1e300 and 4294967296 are refused, not wrapped).
    static bool ToInt(const nlohmann::json& j, int& out);
    // The same for 64-bit whole numbers (within +-2^63, as a double can tell).
    static bool ToInt64(const nlohmann::json& j, int64_t& out);
    static bool ToVec2(const nlohmann::json& j, Vec2& out);
    // [x, y, z], or [x, y] with z = `z`.
    static bool ToVec3(const nlohmann::json& j, Vec3& out, float z = 0);
    // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1.
    static bool ToColor(const nlohmann::json& j, Color& out);
    // A number (x and y; z = 1) or a vec2/vec3.
    static bool ToScale(const nlohmann::json& j, Vec3& out);
    // A number (min = max) or [min, max].
    static bool ToRange(const nlohmann::json& j, float& min, float& max);
    // Whether `j` has the form a field of `kind` takes (resource paths: a string or null).
    static bool IsKind(const nlohmann::json& j, FieldKind kind);
};

}  // namespace engine
