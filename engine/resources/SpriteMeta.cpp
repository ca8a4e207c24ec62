/*
 * Validates sprite metadata given as JSON text and copies it into a sprite. Each key is optional,
 * and an absent one leaves the sprite's current value alone. Keys are applied one after another,
 * so a failure part way leaves those already read in place. The rectangle is handled before the
 * border because the border is measured against it.
 */
#include "engine/resources/SpriteMeta.h"

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/JsonValues.h"
#include "engine/resources/Sprite.h"

namespace engine {

namespace {
// Fills `out` as it converts, so a false return may leave the first few entries written.
bool Four(const nlohmann::json& j, float out[4]) {
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!JsonValues::ToFloat(j[i], out[i])) return false;
    return true;
}
}  // namespace

bool SpriteMeta::Apply(const std::string& text, const std::string& file, Sprite& sprite,
                       std::string& error) {
    JsonDocument doc(file);
    nlohmann::json j;
    auto fail = [&] {
        error = doc.error();
        return false;
    };
    if (!doc.Parse(text, j) || !doc.OnlyKeys(j, "", {"pixelsPerUnit", "pivot", "border", "rect"}))
        return fail();
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        if (!JsonValues::ToFloat(*it, sprite.pixelsPerUnit) || !(sprite.pixelsPerUnit > 0))
            return doc.Fail("pixelsPerUnit", "expected a number above 0"), fail();
    }
    if (auto it = j.find("pivot"); it != j.end() && !JsonValues::ToVec2(*it, sprite.pivot))
        return doc.Fail("pivot", "expected [x, y]"), fail();
    // Without a texture both sizes are 0, so any `rect` is refused.
    const float w = sprite.texture ? static_cast<float>(sprite.texture->width()) : 0;
    const float h = sprite.texture ? static_cast<float>(sprite.texture->height()) : 0;
    if (auto it = j.find("rect"); it != j.end()) {
        float r[4];
        if (!Four(*it, r)) return doc.Fail("rect", "expected [x, y, width, height]"), fail();
        // Touching the far edge is allowed: in a 64 wide image, x 48 with width 16 gives 64 and
        // passes, width 17 fails.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > w || r[1] + r[3] > h)
            return doc.Fail("rect", "must lie inside the " + std::to_string(int(w)) + "x" +
                                        std::to_string(int(h)) + " image"),
                   fail();
        sprite.rect = {r[0], r[1], r[2], r[3]};
    }
    if (auto it = j.find("border"); it != j.end()) {
        float b[4];
        if (!Four(*it, b) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0)
            return doc.Fail("border", "expected [left, bottom, right, top], none negative"), fail();
        // Uses the rectangle set above, or the one the sprite already had when the document has no
        // `rect`.
        if (b[0] + b[2] > sprite.rect.width || b[1] + b[3] > sprite.rect.height)
            return doc.Fail("border", "is wider or taller than the sprite"), fail();
        sprite.border = {b[0], b[1], b[2], b[3]};
    }
    return true;
}

}  // namespace engine
