#pragma once
// Encodes mono float samples as an Ogg Vorbis file (the music: a tenth of a WAV's size).

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class VorbisWriter {
  public:
    // Variable bit rate at libvorbis's quality 0.4 (about 96 kbit/s for stereo, less for mono).
    static constexpr float kQuality = 0.4f;

    // Samples are clamped to -1..1. The stream's serial number is fixed, so the same samples give
    // the same bytes every build. Empty (with `error`) when the encoder refuses the format.
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate,
                                       std::string& error);
};

}  // namespace assetgen
