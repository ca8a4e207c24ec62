#pragma once
// Encodes mono float samples as 16-bit PCM WAV files.

#include <cstdint>
#include <vector>

namespace assetgen {

class WavWriter {
  public:
    // Samples are clamped to -1..1 and rounded (no dither, so the bytes are the same every build).
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace assetgen
