#pragma once
// Helpers for tests that need a resources folder: writing files, minimal PNG/WAV/Ogg bytes, and
// catching the log lines a load produces.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"

namespace engine::testfiles {

inline void Write(const std::string& dir, const std::string& rel, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline void Put32BE(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Put32LE(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Put16LE(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// The signature and IHDR chunk: all the loader reads without a decoder.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    Put32BE(s, 13);
    s += "IHDR";
    Put32BE(s, width);
    Put32BE(s, height);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    Put32BE(s, 0);  // CRC (not checked)
    return s;
}

// 16-bit PCM of silence, with a LIST chunk before the data as real files often have.
inline std::string Wav(double seconds, uint32_t rate = 22050, uint16_t channels = 1) {
    uint32_t frames = static_cast<uint32_t>(seconds * rate);
    uint32_t data = frames * channels * 2;
    std::string s = "RIFF";
    Put32LE(s, 4 + (8 + 16) + (8 + 4) + (8 + data));
    s += "WAVE";
    s += "fmt ";
    Put32LE(s, 16);
    Put16LE(s, 1);
    Put16LE(s, channels);
    Put32LE(s, rate);
    Put32LE(s, rate * channels * 2);
    Put16LE(s, static_cast<uint16_t>(channels * 2));
    Put16LE(s, 16);
    s += "LIST";
    Put32LE(s, 3);  // odd size: padded to 4
    s += std::string("abc\0", 4);
    s += "data";
    Put32LE(s, data);
    s += std::string(data, '\0');
    return s;
}

inline std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string s = "OggS";
    s.push_back(0);  // version
    s.push_back(0);  // flags
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
    s += std::string(12, '\0');  // serial, sequence, CRC
    s.push_back(1);              // one segment
    s.push_back(static_cast<char>(packet.size()));
    return s + packet;
}

// An identification page, a middle page and a last page whose granule gives the length.
inline std::string Ogg(uint64_t samples, uint32_t rate = 44100, uint8_t channels = 2) {
    std::string id("\x01vorbis", 7);
    id += std::string(4, '\0');  // version
    id.push_back(static_cast<char>(channels));
    Put32LE(id, rate);
    id += std::string(13, '\0');
    return OggPage(0, id) + OggPage(samples / 2, "audio") + OggPage(samples, "end");
}

// Collects every log line while it lives.
class LogCapture {
  public:
    LogCapture() {
        _id = Log::AddListener([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error || t == LogType::Warning) lines.push_back(m);
        });
    }
    ~LogCapture() { Log::RemoveListener(_id); }
    size_t Count(const std::string& needle) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    int _id;
};

// A bare runtime over a fresh resources folder.
class ResourceFolder {
  public:
    ResourceFolder() : dir(testing::BareRunner::MakeTempDir()), runner(Options(dir)) {
        runner.EmptyScene();
    }
    ~ResourceFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Write(const std::string& rel, const std::string& bytes) const {
        testfiles::Write(dir, rel, bytes);
    }

    std::string dir;
    testing::BareRunner runner;

  private:
    static RuntimeOptions Options(const std::string& dir) {
        RuntimeOptions o;
        o.resourcesDir = dir;
        o.logToFile = false;
        return o;
    }
};

}  // namespace engine::testfiles
