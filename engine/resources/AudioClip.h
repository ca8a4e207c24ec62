#pragma once
// A sound: its length and format, the file it plays from and, when decoded, its samples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

// How a backend plays a clip's file: decoded whole into memory first (short effects, started at
// once), or streamed from the file as it plays (music: minutes of sound, never all in memory).
enum class AudioLoad { Decoded, Streamed };

class AudioClip : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    AssetKind kind() const override { return kKind; }

    float length = 0;  // seconds
    int channels = 0;
    int frequency = 0;  // samples per second
    std::string filePath;
    AudioLoad load = AudioLoad::Decoded;
    // Interleaved 16-bit samples when the clip was made or decoded in memory; empty otherwise.
    std::vector<int16_t> samples;

    // The backend's decoded copy (e.g. an SDL_mixer chunk), main thread only.
    mutable std::shared_ptr<void> backendData;
};

}  // namespace engine
