/*
 * Works out a sound's length, channel count and sample rate from its raw bytes, without decoding
 * samples. ReadWav walks the chunk list from the front until it meets the data chunk, while
 * ReadOgg reads the first page and then searches backwards for the last usable one. Both share the
 * little-endian helpers, which do no bounds checks, so each caller tests the size first. The
 * output may be partly filled when a reader returns false.
 */
#include "engine/resources/AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Each byte is widened before shifting, as a high byte shifted by 24 would not fit a signed int.
// The bytes 44 AC 00 00 (hex) give 44100 on a host of any byte order.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t Le64(const uint8_t* p) {
    return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}
}  // namespace

bool AudioFileInfo::ReadWav(const std::vector<uint8_t>& b, AudioFormat& out, std::string& error) {
    if (b.size() < 12 || !Tag(&b[0], "RIFF") || !Tag(&b[8], "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint32_t byteRate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = &b[at];
        uint64_t size = Le32(chunk + 4);
        size_t body = at + 8;
        if (Tag(chunk, "fmt ")) {
            // Breaking out here ends in the "without a data chunk" error below.
            if (size < 16 || body + 16 > b.size()) break;
            uint16_t format = Le16(&b[body]);
            out.channels = Le16(&b[body + 2]);
            out.frequency = static_cast<int>(Le32(&b[body + 4]));
            byteRate = Le32(&b[body + 8]);
            // 1: integer PCM, 3: float PCM, 0xFFFE: extensible (PCM inside).
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error =
                    "WAVE data is compressed (format " + std::to_string(format) + "), expected PCM";
                return false;
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // The length is computed from the byte rate, so the format chunk has to come before
            // the data.
            if (!haveFormat || byteRate == 0 || out.channels <= 0 || out.frequency <= 0) {
                error = "WAVE data before a valid format chunk";
                return false;
            }
            // A truncated file plays what is there.
            uint64_t present = std::min<uint64_t>(size, b.size() - body);
            // For example, 88200 bytes at 176400 bytes per second give 0.5 seconds.
            out.length = static_cast<float>(static_cast<double>(present) / byteRate);
            return true;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves the position on by 6.
        at = body + static_cast<size_t>(size) + (size & 1);
        if (at < body) break;  // overflow
    }
    error = "WAVE file without a data chunk";
    return false;
}

bool AudioFileInfo::ReadOgg(const std::vector<uint8_t>& b, AudioFormat& out, std::string& error) {
    // First page: header of 27 bytes + segment table, then the Vorbis identification packet.
    if (b.size() < 28 || !Tag(&b[0], "OggS")) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 holds the number of segment table entries, so with one entry the packet starts at
    // 28.
    size_t packet = 27 + size_t(b[26]);
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        error = "Ogg file without a Vorbis identification header";
        return false;
    }
    out.channels = b[packet + 11];
    out.frequency = static_cast<int>(Le32(&b[packet + 12]));
    // A rate with its top bit set has become negative in the cast and is refused here too.
    if (out.channels <= 0 || out.frequency <= 0) {
        error = "Vorbis header with no channels or no sample rate";
        return false;
    }
    // The last page's granule position is the stream's length in samples.
    for (size_t at = b.size() - 14 + 1; at-- > 0;) {
        // The scan starts 14 bytes before the end, the last place where the tag, two more bytes
        // and the 8-byte granule position still fit.
        if (!Tag(&b[at], "OggS")) continue;
        uint64_t granule = Le64(&b[at + 6]);
        if (granule == ~0ull) continue;  // a page on which no packet ends
        // A granule position of 88200 at 44100 samples per second is 2 seconds.
        out.length = static_cast<float>(static_cast<double>(granule) / out.frequency);
        return true;
    }
    error = "Ogg file without a final page";
    return false;
}

}  // namespace engine
