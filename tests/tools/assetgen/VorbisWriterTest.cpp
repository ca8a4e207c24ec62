// The music's encoder: a file the engine reads with the exact length written, the same bytes for
// the same samples (builds are reproducible), and a refusal for a rate Vorbis cannot take.

#include "tools/assetgen/VorbisWriter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/resources/AudioFileInfo.h"

namespace assetgen {
namespace {

std::vector<float> Sweep(int samples) {
    std::vector<float> out(samples);
    for (int i = 0; i < samples; ++i) out[i] = 0.7f * std::sin(0.0001f * float(i) * float(i));
    return out;
}

TEST(VorbisWriter, WritesAFileOfTheExactLengthAndTheSameBytesEveryTime) {
    const std::vector<float> samples = Sweep(44100 * 2 + 123);
    std::string error;
    const std::vector<uint8_t> once = VorbisWriter::Encode(samples, 44100, error);
    ASSERT_FALSE(once.empty()) << error;
    EXPECT_EQ(VorbisWriter::Encode(samples, 44100, error), once);
    EXPECT_LT(once.size(), samples.size() * 2 / 4) << "far smaller than 16-bit PCM";
    engine::AudioFormat format;
    ASSERT_TRUE(engine::AudioFileInfo::ReadOgg(once, format, error)) << error;
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.frequency, 44100);
    EXPECT_NEAR(format.length, float(samples.size()) / 44100, 1e-4f);
}

TEST(VorbisWriter, ARateTheEncoderCannotTakeIsAnErrorNotAnEmptyFile) {
    std::string error;
    EXPECT_TRUE(VorbisWriter::Encode(Sweep(1000), 0, error).empty());
    EXPECT_NE(error.find("0 Hz"), std::string::npos) << error;
}

}  // namespace
}  // namespace assetgen
