#pragma once
// Shared by the generator's tests: where the build wrote the resources, and small readers for the
// files found there.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen_test {

inline std::filesystem::path ResourcesDir() {
    return std::filesystem::path(ROADMEND_BINARY_DIR) / "bin" / "Resources";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);

struct Wav {
    int channels = 0, sampleRate = 0, bits = 0, format = 0;
    std::vector<float> samples;  // -1..1
};
// False when the file is not a plain PCM WAV.
bool ReadWav(const std::filesystem::path& file, Wav& out);
// Decodes an Ogg Vorbis file whole (format 0: not PCM); false when it is not one.
bool ReadOgg(const std::filesystem::path& file, Wav& out);

}  // namespace assetgen_test
