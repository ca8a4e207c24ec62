#pragma once
// Everything one run generates, keyed by resource path, filled by the painters from several
// threads.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/Image.h"

namespace assetgen {

struct SpriteAsset {
    Image image;
    float pixelsPerUnit = 100;
    engine::Vec2 pivot{0.5f, 0.5f};  // normalised, (0, 0) bottom-left
    float border[4] = {0, 0, 0, 0};  // slice border left, bottom, right, top in pixels
};

// Effects stay WAV (decoded whole, played at once); music is Ogg Vorbis, streamed as it plays.
enum class SoundFile { Wav, Vorbis };

struct SoundAsset {
    std::vector<float> samples;
    int sampleRate = 44100;
    SoundFile file = SoundFile::Wav;
};

class AssetList {
  public:
    // `path` is the game's resource path without extension ("Art/Sprites/lock").
    void AddSprite(const std::string& path, SpriteAsset sprite);
    void AddSound(const std::string& path, SoundAsset sound);
    // `file` is the path with its extension ("Art/Prefabs/X.prefab.json").
    void AddText(const std::string& file, std::string text);

    const std::map<std::string, SpriteAsset>& sprites() const { return _sprites; }
    const std::map<std::string, SoundAsset>& sounds() const { return _sounds; }
    const std::map<std::string, std::string>& texts() const { return _texts; }

  private:
    std::mutex _mutex;
    std::map<std::string, SpriteAsset> _sprites;
    std::map<std::string, SoundAsset> _sounds;
    std::map<std::string, std::string> _texts;
};

}  // namespace assetgen
