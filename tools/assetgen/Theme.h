#pragma once
// The look and sound of each episode: palette, scenery and the tune's character.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace assetgen {

enum class Scenery {
    Tree,
    Bush,
    Flowers,
    Rocks,
    Pond,
    FruitTree,
    HayBale,
    Palm,
    Umbrella,
    Cactus,
    Skull,
    Mesa,
    Snowman,
    SnowPine,
    House,
    Lamp,
    Tower,
    Fountain,
    Crystal,
    StarLamp
};

enum class GroundTexture { Grass, Sand, Snow, Pavement, Stardust };

enum class Lead { Square, Pulse, Triangle, Saw, Fm, Pluck, SoftSaw, Arp };

struct MusicStyle {
    int bpm = 108;
    Lead lead = Lead::Square;
    int rootMidi = 60;        // key centre
    bool pentatonic = false;  // pentatonic melody instead of the major scale
    int bars = 8;             // loop length in 4/4 bars
    float swing = 0;          // delay of off-beat eighths, fraction of an eighth
    float echo = 0.25f;       // echo feedback
};

struct Theme {
    std::string id;  // episode id as stored, "1-1" … "6"
    std::string name;
    engine::Color ground, road, kerb, accent, skyTop, skyBottom;
    GroundTexture texture;
    bool night = false;
    std::vector<Scenery> scenery;  // one per scenery variant
    MusicStyle music;
};

class Themes {
  public:
    // The ten episodes in game order.
    static const std::vector<Theme>& All();
    static const Theme* Find(const std::string& id);
};

}  // namespace assetgen
