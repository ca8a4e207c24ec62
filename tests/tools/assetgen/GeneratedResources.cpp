/*
 * Reads files whole into memory and turns WAV or Ogg Vorbis data into interleaved float samples
 * for the tests to examine. ReadText and ReadWav both start from ReadBytes, which gives an empty
 * vector when a file can't be opened, so a missing file reads as empty text or as no WAV. ReadOgg
 * leaves file access to vorbisfile instead, and once the open succeeds it must clear the handle on
 * each way out.
 */
#include "tests/tools/assetgen/GeneratedResources.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

namespace assetgen_test {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& file) {
    std::vector<uint8_t> b = ReadBytes(file);
    return {b.begin(), b.end()};
}

namespace {
uint32_t U32(const uint8_t* p) {
    // The top byte is cast before its shift because a promoted int would overflow from 0x80
    // upwards.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
}  // namespace

bool ReadWav(const std::filesystem::path& file, Wav& out) {
    std::vector<uint8_t> b = ReadBytes(file);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    size_t pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= b.size()) {
        uint32_t size = U32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        if (pos + 8 + size > b.size()) return false;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            out.format = U16(body);
            out.channels = U16(body + 2);
            out.sampleRate = int(U32(body + 4));
            out.bits = U16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0 && haveFormat && out.bits == 16) {
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = int16_t(U16(body + 2 * i)) / 32768.0f;
            return out.format == 1;
        }
        // RIFF chunks start on even offsets: a chunk of 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return false;
}

bool ReadOgg(const std::filesystem::path& file, Wav& out) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.sampleRate = int(info->rate);
    out.format = 0;
    out.bits = 0;
    out.samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative count is a decoding error or a gap, and either one rejects the whole file.
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace assetgen_test
