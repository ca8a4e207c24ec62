/*
 * Encodes float samples as a 16-bit mono PCM WAV file in memory: a 44-byte header, then the
 * samples, low byte first.
 */
#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& o, const char* t) {
    o.insert(o.end(), t, t + 4);
}
}  // namespace

std::vector<uint8_t> WavWriter::Encode(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> o;
    o.reserve(44 + dataBytes);
    PutTag(o, "RIFF");
    // The size leaves out the 8 bytes of the tag and the size itself: 44 - 8 = 36.
    Put32(o, 36 + dataBytes);
    PutTag(o, "WAVE");
    PutTag(o, "fmt ");
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, uint32_t(sampleRate));
    Put32(o, uint32_t(sampleRate) * 2);
    Put16(o, 2);
    Put16(o, 16);
    PutTag(o, "data");
    Put32(o, dataBytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round in 16 bits; -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(o, uint16_t(int16_t(v)));
    }
    return o;
}

}  // namespace assetgen
