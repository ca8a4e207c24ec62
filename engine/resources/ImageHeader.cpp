/*
 * Validates the start of a PNG and returns its dimensions without decoding any pixels.
 */
#include "engine/resources/ImageHeader.h"

namespace engine {

namespace {
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
// Larger images are refused rather than trusted (nothing here needs them).
constexpr uint32_t kMaxSide = 1u << 15;
}  // namespace

bool ImageHeader::ReadPngSize(const std::vector<uint8_t>& b, int& width, int& height) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes cover the signature (8), the chunk length and tag (8), and the width and height
    // (8).
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    if (BigEndian32(&b[8]) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return false;
    uint32_t w = BigEndian32(&b[16]), h = BigEndian32(&b[20]);
    // Sides from 1 to 32768 pass. The outputs are written only after this check.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
