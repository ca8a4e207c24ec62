/*
 * Holds the fixed table of episode themes and looks them up by id. Build fills the table row by
 * row through Make, which turns the packed hex colours into Color values. Themes::All builds it on
 * the first call and keeps it, and Find searches that same table, so both hand out the same
 * objects.
 */
#include "tools/assetgen/Theme.h"

#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// Sets every field of the theme; texture has no default in the struct, so it must be assigned
// here.
Theme Make(std::string id, std::string name, uint32_t ground, uint32_t road, uint32_t accent,
           uint32_t skyTop, uint32_t skyBottom, GroundTexture tex, bool night,
           std::vector<Scenery> scenery, MusicStyle music) {
    Theme t;
    t.id = std::move(id);
    t.name = std::move(name);
    t.ground = Hex(ground);
    t.road = Hex(road);
    // The kerb is the one colour shared by all themes, hence not a parameter.
    t.kerb = Hex(0xF4F6F8);
    t.accent = Hex(accent);
    t.skyTop = Hex(skyTop);
    t.skyBottom = Hex(skyBottom);
    t.texture = tex;
    t.night = night;
    t.scenery = std::move(scenery);
    t.music = music;
    return t;
}

std::vector<Theme> Build() {
    using S = Scenery;
    using G = GroundTexture;
    // Scenery counts match the game's per-episode variant counts (1 for the two snow episodes).
    return {
        Make("1-1", "meadow", 0x7CC46A, 0x4A4E5A, 0xFFD166, 0x8ED6FF, 0xD8F3FF, G::Grass, false,
             {S::Tree, S::Bush, S::Flowers, S::Pond}, {108, Lead::Square, 60, false, 8, 0, 0.25f}),
        Make("1-2", "orchard", 0x9BCB5B, 0x505462, 0xFF8C61, 0x9FD8F5, 0xE8F8FF, G::Grass, false,
             {S::FruitTree, S::HayBale, S::Flowers, S::Rocks},
             {112, Lead::Pluck, 62, true, 8, 0.15f, 0.3f}),
        Make("2-1", "coast", 0xF2D9A0, 0x55596A, 0x2EC4B6, 0x6CC8F0, 0xCFF1FF, G::Sand, false,
             {S::Palm, S::Umbrella, S::Rocks, S::Pond},
             {100, Lead::Triangle, 65, true, 8, 0.2f, 0.35f}),
        Make("3-1", "desert", 0xE8B66A, 0x5A4E48, 0xE76F51, 0xF7C873, 0xFFE9C2, G::Sand, false,
             {S::Cactus, S::Rocks, S::Skull, S::Pond}, {96, Lead::Fm, 57, true, 8, 0, 0.3f}),
        Make("3-2", "canyon", 0xD9844A, 0x4E4440, 0xF4A261, 0xF08A5D, 0xFFD3B0, G::Sand, false,
             {S::Mesa, S::Rocks, S::Cactus, S::Skull},
             {104, Lead::Pulse, 59, false, 8, 0.1f, 0.3f}),
        Make("4-1", "snow", 0xE9F2F7, 0x5C6470, 0x4D96FF, 0xB8D8F2, 0xF2F8FF, G::Snow, false,
             {S::Snowman}, {90, Lead::Fm, 67, false, 8, 0, 0.4f}),
        Make("4-2", "ice night", 0xC9DCEB, 0x3E4653, 0x9BF6FF, 0x1D2B53, 0x4A5C8C, G::Snow, true,
             {S::SnowPine}, {84, Lead::Triangle, 64, true, 8, 0, 0.45f}),
        Make("5-1", "city", 0xB8BCC6, 0x3F424C, 0xFFB703, 0xA7C7E7, 0xE6F0FA, G::Pavement, false,
             {S::House, S::Lamp, S::Tree, S::Fountain}, {116, Lead::Saw, 62, false, 8, 0, 0.2f}),
        Make("5-2", "city night", 0x4A4F68, 0x2B2E3A, 0xFF5D8F, 0x141A33, 0x2E3350, G::Pavement,
             true, {S::Tower, S::Lamp, S::House, S::Fountain},
             {92, Lead::SoftSaw, 58, true, 8, 0.12f, 0.4f}),
        Make("6", "finale", 0x3B2A5A, 0x2A2238, 0xFFD700, 0x2B1B4B, 0x6A3D9A, G::Stardust, true,
             {S::Crystal, S::StarLamp, S::Rocks, S::Tower},
             {128, Lead::Arp, 60, false, 8, 0, 0.3f}),
    };
}

}  // namespace

const std::vector<Theme>& Themes::All() {
    // Built once and never changed, so references and pointers into it stay valid until the
    // program exits.
    static const std::vector<Theme> themes = Build();
    return themes;
}

// The id must match exactly; an unknown one gives null, which callers have to check.
const Theme* Themes::Find(const std::string& id) {
    for (const Theme& t : All())
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace assetgen
