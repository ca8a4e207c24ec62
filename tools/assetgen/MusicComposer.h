#pragma once
// Writes and renders the looping tunes: one per episode and the garage's. A loop is a whole number
// of bars, each bar a whole number of samples, and everything that rings past the end is folded
// back onto the start, so the loop joins without a click.

#include "tools/assetgen/Synth.h"
#include "tools/assetgen/Theme.h"

namespace assetgen {

class MusicComposer {
  public:
    static constexpr int kRate = Synth::kRate;

    // The tune of a style; `seed` picks the chords and melody.
    static Buffer Tune(const MusicStyle& style, uint64_t seed, bool drums = true);
    static MusicStyle GarageStyle();
    // Bars in the loop: at least 16 seconds long, a multiple of four bars.
    static int LoopBars(int bpm);
    static size_t SamplesPerBar(int bpm);
};

}  // namespace assetgen
