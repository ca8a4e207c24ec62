// Every sound is a 16-bit PCM WAV that peaks at −3 dBFS; effects are short; tunes loop on a bar
// line without a click at the seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float Dbfs(float peak) {
    return 20 * std::log10(peak);
}

// The average sample: a constant offset wastes headroom and thumps when playback starts or stops.
float Offset(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += x;
    return s.empty() ? 0.0f : float(sum / double(s.size()));
}

std::vector<fs::path> WavsUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".wav") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Sounds, EffectsArePcmShortAndPeakAtMinusThree) {
    auto files = WavsUnder(assetgen_test::ResourcesDir() / "Sound/SFX");
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        assetgen_test::Wav w;
        ASSERT_TRUE(assetgen_test::ReadWav(f, w)) << f;
        EXPECT_EQ(w.bits, 16) << f;
        EXPECT_TRUE(w.sampleRate == 44100 || w.sampleRate == 22050) << f;
        EXPECT_LT(double(w.samples.size()) / w.channels / w.sampleRate, 0.6) << f;
        EXPECT_NEAR(Dbfs(Peak(w.samples)), -3.0f, 0.1f) << f;
        EXPECT_LT(std::abs(Offset(w.samples)), 0.01f) << f;
        // Starts and ends in silence: no click when it is cut in or runs out.
        EXPECT_LT(std::abs(w.samples.front()), 0.01f) << f;
        EXPECT_LT(std::abs(w.samples.back()), 0.01f) << f;
    }
}

TEST(Sounds, TunesLoopOnWholeBarsWithoutAClick) {
    // Tempo per tune, as the look asks for (meadow 108, city night 92, finale 128; the garage
    // calmer).
    const std::pair<std::string, int> tunes[] = {{"Episode_1-1", 108},
                                                 {"Episode_3-2", 104},
                                                 {"Episode_5-2", 92},
                                                 {"Episode_6", 128},
                                                 {"Garage", 80}};
    for (const auto& [name, bpm] : tunes) {
        assetgen_test::Wav w;
        ASSERT_TRUE(assetgen_test::ReadOgg(
            assetgen_test::ResourcesDir() / ("Sound/BGM/" + name + ".ogg"), w))
            << name;
        const double seconds = double(w.samples.size()) / w.sampleRate;
        EXPECT_GE(seconds, 16.0) << name;
        EXPECT_LE(seconds, 32.0) << name;
        const long bar = std::lround(w.sampleRate * 240.0 / bpm);
        EXPECT_EQ(long(w.samples.size()) % bar, 0)
            << name << ": the loop is not a whole number of bars at " << bpm;
        // Vorbis is lossy: its rounding moves the peak by a few tenths of a decibel.
        EXPECT_NEAR(Dbfs(Peak(w.samples)), -3.0f, 0.4f) << name;
        EXPECT_LT(std::abs(Offset(w.samples)), 0.002f) << name;
        // The jump from the last sample to the first is no bigger than the steps around the seam:
        // what rings past the end carries on at the start.
        const size_t n = w.samples.size(), around = 64;
        float step = 0;
        for (size_t i = 1; i < around; ++i)
            step = std::max({step, std::abs(w.samples[i] - w.samples[i - 1]),
                             std::abs(w.samples[n - i] - w.samples[n - i - 1])});
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), 2 * step + 1e-4f) << name;
    }
}

TEST(Sounds, EveryEpisodeHasItsOwnTune) {
    const char* ids[] = {"1-1", "1-2", "2-1", "3-1", "3-2", "4-1", "4-2", "5-1", "5-2", "6"};
    std::vector<size_t> lengths;
    for (const char* id : ids) {
        assetgen_test::Wav w;
        ASSERT_TRUE(assetgen_test::ReadOgg(
            assetgen_test::ResourcesDir() / ("Sound/BGM/Episode_" + std::string(id) + ".ogg"), w));
        lengths.push_back(w.samples.size());
    }
    // Different tempi give different loop lengths: no two episodes share a tune.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::adjacent_find(lengths.begin(), lengths.end()), lengths.end());
}

}  // namespace
