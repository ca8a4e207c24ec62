/*
 * Composes a looping tune from a style and a seed. It draws one chord progression, then writes
 * pads, bass, melody and optional drums into separate buffers on a shared grid of sixteenths,
 * indexing the chords by bar so that the parts agree. The buffers are mixed, given reverb, folded
 * back to the loop's length and levelled. One random generator serves the parts in turn, so
 * adding, removing or moving a draw changes what follows it.
 */
#include "tools/assetgen/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

// Chord roots as scale degrees (0 = I); four progressions to pick from.
constexpr std::array<std::array<int, 4>, 4> kProgressions = {{
    {0, 4, 5, 3},  // I V vi IV
    {0, 5, 3, 4},  // I vi IV V
    {0, 3, 4, 3},  // I IV V IV
    {5, 3, 0, 4},  // vi IV I V
}};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// The major scale without its fourth and seventh, 5 and 11 semitones.
constexpr int kPenta[5] = {0, 2, 4, 7, 9};

// Converts a scale degree of either sign to semitones from the root. Subtracting 6 makes the
// division round down for negatives: −1 gives octave −1 and kMajor[6] − 12 = −1. Degree 9 gives 4
// + 12 = 16.
int DegreeToSemis(int degree) {
    int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return kMajor[degree - oct * 7] + 12 * oct;
}

// Sets values common to the leads, then each case overrides what differs; fields a case leaves out
// keep these or Voice's own defaults.
Voice LeadVoice(Lead lead) {
    Voice v;
    v.gain = 0.16f;
    v.env = {0.01f, 0.12f, 0.6f, 0.12f};
    v.vibrato = 0.08f;
    switch (lead) {
        case Lead::Square:
            v.wave = Wave::Square;
            v.cutoff = 3500;
            break;
        case Lead::Pulse:
            v.wave = Wave::Pulse25;
            v.cutoff = 4000;
            break;
        case Lead::Triangle:
            v.wave = Wave::Triangle;
            v.gain = 0.24f;
            break;
        case Lead::Saw:
            v.wave = Wave::Saw;
            v.cutoff = 3000;
            v.detune = 7;
            v.gain = 0.12f;
            break;
        case Lead::SoftSaw:
            v.wave = Wave::Saw;
            v.cutoff = 1500;
            v.detune = 10;
            v.gain = 0.14f;
            v.env = {0.04f, 0.2f, 0.7f, 0.25f};
            break;
        case Lead::Fm:
            v.fmRatio = 2.0f;
            v.fmIndex = 1.6f;
            v.gain = 0.2f;
            v.env = {0.005f, 0.3f, 0.3f, 0.2f};
            break;
        case Lead::Pluck:
            v.wave = Wave::Triangle;
            v.gain = 0.22f;
            v.env = {0.003f, 0.2f, 0.1f, 0.1f};
            v.vibrato = 0;
            break;
        case Lead::Arp:
            v.wave = Wave::Pulse25;
            v.cutoff = 5000;
            v.gain = 0.11f;
            v.env = {0.003f, 0.08f, 0.3f, 0.06f};
            v.vibrato = 0;
            break;
    }
    return v;
}

}  // namespace

// A bar of four beats lasts 240 / bpm seconds, so bpm must be above zero. Bars are added in fours
// to keep whole progressions until the loop lasts 16 seconds: at 150, 8 bars last 12.8 seconds, so
// it takes 12.
int MusicComposer::LoopBars(int bpm) {
    int bars = 8;
    while (bars * 240.0 / bpm < 16.0) bars += 4;
    return bars;
}

// Rounded once to whole samples; the loop is a multiple of this, so its end falls exactly on a bar
// line.
size_t MusicComposer::SamplesPerBar(int bpm) {
    return size_t(std::lround(kRate * 240.0 / bpm));
}

MusicStyle MusicComposer::GarageStyle() {
    MusicStyle s;
    s.bpm = 80;
    s.lead = Lead::Fm;
    s.rootMidi = 65;
    s.pentatonic = true;
    s.echo = 0.4f;
    return s;
}

Buffer MusicComposer::Tune(const MusicStyle& st, uint64_t seed, bool drums) {
    Rng rng(seed);
    const int bars = LoopBars(st.bpm);
    const size_t bar = SamplesPerBar(st.bpm);
    const size_t loop = bar * size_t(bars);
    // Sixteenth-note grid positions are exact fractions of the bar, so every bar lines up.
    auto pos = [&](int b, int sixteenth) { return size_t(b) * bar + bar * size_t(sixteenth) / 16; };
    auto swung = [&](int b, int sixteenth) {
        size_t p = pos(b, sixteenth);
        // Delays just the off-beat eighths, sixteenths 2, 6, 10 and 14. A swing of 0.5 moves them
        // by 1/16 of a bar.
        if (sixteenth % 4 == 2) p += size_t(st.swing * float(bar) / 8);
        return p;
    };
    const float beat = 60.0f / st.bpm;
    const auto& prog = kProgressions[rng.Int(0, 4)];
    const int root = st.rootMidi;

    Buffer pads, bass, lead, drumBus;
    // Pads and bass: one chord per bar, the progression twice (or three times for 12 bars).
    Voice pad;
    pad.wave = Wave::Saw;
    pad.cutoff = 900;
    pad.detune = 12;
    pad.gain = 0.05f;
    pad.env = {0.3f, 0.5f, 0.8f, 0.6f};
    Voice bassV;
    bassV.wave = Wave::Triangle;
    bassV.gain = 0.27f;
    bassV.env = {0.005f, 0.15f, 0.6f, 0.08f};
    for (int b = 0; b < bars; ++b) {
        int degree = prog[size_t(b % 4)];
        // Degrees 0, 2 and 4 above the chord's root make a triad, placed an octave down.
        for (int k = 0; k < 3; ++k)
            Synth::Note(pads, pos(b, 0),
                        Synth::MidiToHz(float(root + DegreeToSemis(degree + 2 * k) - 12)),
                        beat * 3.6f, pad, rng);
        int bassNote = root - 24 + DegreeToSemis(degree);
        for (int q = 0; q < 4; ++q) {
            // In every second bar the last beat rises a fifth, 7 semitones, to lead into the next
            // chord.
            int note = bassNote + ((q == 3 && b % 2) ? 7 : 0);
            Synth::Note(bass, pos(b, q * 4), Synth::MidiToHz(float(note)), beat * 0.7f, bassV, rng);
            // Tempos below 100 keep to the four beats; faster ones add a short note an octave up
            // between them.
            if (st.bpm < 100) continue;
            Synth::Note(bass, swung(b, q * 4 + 2), Synth::MidiToHz(float(note + 12)), beat * 0.3f,
                        bassV, rng);
        }
    }

    // Melody: a two-bar motif built on chord tones, repeated with variations (A A' B A'').
    Voice leadV = LeadVoice(st.lead);
    const bool arp = st.lead == Lead::Arp;
    std::vector<std::pair<int, int>> motif;  // (sixteenth within two bars, scale step)
    {
        int step = 0;
        for (int s = 0; s < 32;) {
            // Lengths of 2 or 4 keep the motif on even sixteenths. The arpeggio lead plays steady
            // eighths and ignores the rest below.
            int len = arp ? 2 : (rng.Uniform() < 0.6f ? 2 : 4);
            if (rng.Uniform() < 0.2f && !arp) {
                s += len;
                continue;
            }  // a rest
            step += rng.Int(-2, 3);
            // Limits how far the random walk can drift from the root.
            step = std::clamp(step, -3, 7);
            motif.push_back({s, step});
            s += len;
        }
    }
    for (int b2 = 0; b2 < bars / 2; ++b2) {
        // Variant 2 is the contrasting part, moved up two scale steps, and variant 3 ends early.
        // With 12 bars the sequence runs 0, 1, 2, 3, 0, 1.
        int variant = b2 % 4;
        for (auto [s, step] : motif) {
            int b = b2 * 2 + s / 16, sx = s % 16;
            int degree = prog[size_t(b % 4)];
            int note;
            // The pentatonic branch ignores the current chord. In the other one, steps at sx 0 and
            // 8 are folded onto root, third or fifth: step −1 gives index 2, the fifth.
            if (st.pentatonic) {
                int idx = step + (variant == 2 ? 2 : 0);
                // Rounds down as DegreeToSemis does, with five notes to the octave: −1 gives 9 −
                // 12 = −3 semitones.
                int oct = idx >= 0 ? idx / 5 : (idx - 4) / 5;
                note = root + 12 + kPenta[idx - oct * 5] + 12 * oct;
            } else {
                // Strong beats land on a chord tone; others move through the scale.
                int d = (sx % 8 == 0) ? degree + 2 * ((step % 3 + 3) % 3)
                                      : step + (variant == 2 ? 2 : 0);
                note = root + 12 + DegreeToSemis(d);
            }
            if (variant == 3 && s >= 24) continue;  // leave room before the loop comes round
            float len = beat * (arp ? 0.4f : 0.45f);
            Synth::Note(lead, swung(b, sx), Synth::MidiToHz(float(note)), len, leadV, rng);
        }
    }
    if (arp) {
        // Finale: rolling arpeggios over every chord as well.
        Voice a = LeadVoice(Lead::Arp);
        a.gain = 0.07f;
        for (int b = 0; b < bars; ++b) {
            int degree = prog[size_t(b % 4)];
            // Steps 0, 2, 4 and 6 above the root spell a seventh chord four times a bar. The notes
            // go into the lead buffer, so they get its echo too.
            for (int s = 0; s < 16; ++s)
                Synth::Note(lead, pos(b, s),
                            Synth::MidiToHz(float(root + DegreeToSemis(degree + 2 * (s % 4)))),
                            beat * 0.2f, a, rng);
        }
    }
    // Adds at least three seconds after the loop and never shortens the buffer.
    lead.resize(std::max(lead.size(), loop + size_t(3 * kRate)),
                0.0f);  // the echo rings past the end
    // A delay of three sixteenths puts the repeats between the beats.
    Synth::Echo(lead, bar * 3 / 16, st.echo, 0.35f);

    // Drums draw from the generator last, so leaving them out doesn't change the other parts for a
    // given seed.
    if (drums) {
        for (int b = 0; b < bars; ++b) {
            Synth::Kick(drumBus, pos(b, 0), 0.45f);
            Synth::Kick(drumBus, pos(b, 8), 0.4f);
            if (b % 2) Synth::Kick(drumBus, pos(b, 14), 0.3f);
            Synth::Snare(drumBus, pos(b, 4), 0.22f, rng);
            Synth::Snare(drumBus, pos(b, 12), 0.22f, rng);
            // Hats play eighths, the off-beat ones softer and swung with the melody.
            for (int e = 0; e < 8; ++e)
                Synth::Hat(drumBus, swung(b, e * 2), e % 2 ? 0.08f : 0.12f, 0.05f, rng);
        }
    }

    Buffer mix;
    Synth::Mix(mix, pads, 0, 1.0f);
    Synth::Mix(mix, bass, 0, 1.0f);
    Synth::Mix(mix, lead, 0, 1.0f);
    Synth::Mix(mix, drumBus, 0, drums ? 0.8f : 0.0f);
    // Also cuts whatever rings longer than three seconds past the loop.
    mix.resize(loop + size_t(3 * kRate), 0.0f);  // room for the tails before they are folded
    // Reverb has to come before the fold, so that its tail is carried into the loop as well.
    Synth::Reverb(mix, 0.12f);
    Synth::FoldLoop(mix, loop);
    Synth::RemoveOffset(mix);
    // Levelling is last because folding and removing the offset both change the peak.
    Synth::Normalise(mix, -3.0f);
    return mix;
}

}  // namespace assetgen
