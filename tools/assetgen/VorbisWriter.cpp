/*
 * Turns mono float samples into a complete Ogg Vorbis stream held in memory. Encode drives one
 * Encoder in a fixed order: Start writes the header pages, Feed takes the samples block by block,
 * and a last Feed with no samples closes the stream. Finished pages collect in `bytes`, which is
 * moved out to the caller.
 */
#include "tools/assetgen/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assetgen {

namespace {
constexpr int kSerial = 0x524d;  // any fixed number: reproducible files
constexpr long kBlock = 4096;    // samples handed to the encoder at a time

// libvorbis's state for one stream, released however encoding ends.
class Encoder {
  public:
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // A refused format leaves dsp, block and stream uninitialised, so clearing them then would
        // free garbage pointers. They go in reverse order of their setup, with info last because
        // dsp points to it.
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(int sampleRate) {
        if (vorbis_encode_init_vbr(&info, 1, sampleRate, VorbisWriter::kQuality) != 0)
            return false;
        vorbis_comment_add_tag(&comment, "ENCODER", "roadmend-assetgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kSerial);
        started = true;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The headers stand on pages of their own, before any audio.
        while (ogg_stream_flush(&stream, &page) != 0) Append();
        return true;
    }

    // Hands `count` samples (none: the end of the stream) over and writes the pages they fill.
    void Feed(const float* samples, long count) {
        // A count of 0 is libvorbis's own end-of-stream mark: no buffer is asked for, and the 0
        // goes straight to vorbis_analysis_wrote.
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here: bitrate management holds it, and vorbis_bitrate_flushpacket
            // hands it out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append();
            }
        }
        if (count == 0)
            while (ogg_stream_flush(&stream, &page) != 0) Append();
    }

    std::vector<uint8_t> bytes;

  private:
    void Append() {
        // The page points into the stream's own storage, which later calls reuse, so its bytes are
        // copied at once.
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    bool started = false;
};
}  // namespace

std::vector<uint8_t> VorbisWriter::Encode(const std::vector<float>& samples, int sampleRate,
                                          std::string& error) {
    Encoder encoder;
    if (!encoder.Start(sampleRate)) {
        error = "the Vorbis encoder takes no mono sound at " + std::to_string(sampleRate) + " Hz";
        return {};
    }
    const long total = static_cast<long>(samples.size());
    // 10000 samples go over as 4096, 4096 and 1808. With no samples the loop is skipped and the
    // stream still gets its headers and its end.
    for (long at = 0; at < total; at += kBlock)
        encoder.Feed(samples.data() + at, std::min(kBlock, total - at));
    encoder.Feed(nullptr, 0);
    return std::move(encoder.bytes);
}

}  // namespace assetgen
