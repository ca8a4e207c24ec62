#pragma once
// The length and format of a sound file read from its headers: RIFF/WAVE PCM, and Ogg Vorbis (the
// length from the last page's granule position).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioFormat {
    float length = 0;  // seconds
    int channels = 0;
    int frequency = 0;
};

class AudioFileInfo {
  public:
    // False with `error` set when the bytes are not a file of that kind.
    static bool ReadWav(const std::vector<uint8_t>& bytes, AudioFormat& out, std::string& error);
    static bool ReadOgg(const std::vector<uint8_t>& bytes, AudioFormat& out, std::string& error);
};

}  // namespace engine
