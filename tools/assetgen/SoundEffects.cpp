/*
 * Synthesises each sound effect from code: notes, drum hits or hand-computed samples are layered
 * into one buffer at sample offsets, some get reverb, and Finish trims, fades and levels the
 * result. Each effect seeds its own Rng with its own number, so its noise does not depend on which
 * effects were rendered before it. Where a loop writes samples by assignment, it has to run before
 * the notes are added, or it would overwrite them.
 */
#include "tools/assetgen/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr int R = Synth::kRate;
// Converts a time to a sample index, rounding down; the time must not be negative.
size_t At(float seconds) {
    return size_t(seconds * R);
}

// The order matters: cutting first puts the fade-out on the real end, and levelling last measures
// the samples that are kept. Since the level is set here, gains inside an effect only balance its
// layers against each other. A buffer shorter than maxSeconds keeps its length.
Buffer Finish(Buffer b, float maxSeconds = 0.58f) {
    b.resize(std::min(b.size(), At(maxSeconds)));
    Synth::FadeEdges(b, 0.002f, 0.02f);
    Synth::Normalise(b, -3.0f);
    return b;
}

// Shared bell voice. The non-integer FM ratio puts the partials off the harmonic series, which
// gives the metallic ring. Callers receive their own copy and adjust its gain.
Voice Chime() {
    Voice v;
    v.fmRatio = 3.5f;
    v.fmIndex = 2.2f;
    v.gain = 0.5f;
    v.env = {0.003f, 0.25f, 0.0f, 0.08f};
    return v;
}

}  // namespace

Buffer SoundEffects::Button() {
    Buffer b;
    Rng rng(1);
    Voice v;
    v.wave = Wave::Sine;
    v.env = {0.002f, 0.06f, 0.0f, 0.02f};
    v.glideFrom = 7;
    v.glideTime = 0.03f;
    Synth::Note(b, 0, Synth::MidiToHz(84), 0.07f, v, rng);
    Voice click;
    click.wave = Wave::Noise;
    click.gain = 0.08f;
    click.cutoff = 3000;
    click.env = {0.001f, 0.01f, 0.0f, 0.005f};
    // A faint noise tick starts on the same sample as the tone and gives the press its edge.
    Synth::Note(b, 0, 100, 0.01f, click, rng);
    return Finish(b);
}

Buffer SoundEffects::Combo(int step) {
    // C5, E5, G5, B5: each step a third above the last.
    static const int notes[] = {72, 76, 79, 83};
    Buffer b;
    Rng rng(10 + step);
    // Out-of-range steps use the nearest note: 0 plays as step 1, and 6 becomes 4, index 3, note
    // 83.
    int n = notes[std::clamp(step, 1, 4) - 1];
    Synth::Note(b, 0, Synth::MidiToHz(float(n)), 0.12f, Chime(), rng);
    Voice octave = Chime();
    octave.gain = 0.18f;
    // The quieter octave enters 10 ms late, thickening the note without doubling its attack.
    Synth::Note(b, At(0.01f), Synth::MidiToHz(float(n + 12)), 0.08f, octave, rng);
    Synth::Reverb(b, 0.12f, 0.6f);
    return Finish(b, 0.45f);
}

Buffer SoundEffects::ComboStart() {
    Buffer b;
    Rng rng(20);
    // A bright upward sweep with a sparkle on top.
    const size_t n = At(0.5f);
    // The loop below writes by index, so the buffer needs its full length first.
    b.resize(n);
    float phase = 0, lp = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / R;
        // The pitch doubles every sixth of a second, from 300 Hz to 2400 Hz at 0.5 s.
        float f = 300 * std::pow(2.0f, t * 6.0f);
        // Phase is summed in cycles because the frequency keeps changing; f * t would give the
        // wrong pitch. Dropping the whole cycles keeps it in 0..1 for the saw and preserves float
        // precision.
        phase += f / R;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1;
        float cut = 800 + 9000 * t;
        // One-pole low-pass whose coefficient is recomputed per sample, as the cutoff opens from
        // 800 Hz to 5300 Hz during the sweep.
        lp += (saw - lp) * (1 - std::exp(-2 * std::numbers::pi_v<float> * cut / R));
        // Rises over 25 ms, then falls linearly to zero at 0.5 s, the length of the sweep.
        float e = std::min(1.0f, t * 40) * (1 - t / 0.5f);
        b[i] = lp * e * 0.4f;
    }
    Voice sparkle = Chime();
    sparkle.gain = 0.3f;
    // Notes 91, 95, 99 and 103 start between 0.2 s and 0.38 s, over the fading sweep.
    for (int k = 0; k < 4; ++k)
        Synth::Note(b, At(0.2f + 0.06f * k), Synth::MidiToHz(91.0f + k * 4), 0.05f, sparkle, rng);
    Synth::Reverb(b, 0.15f, 0.6f);
    return Finish(b);
}

Buffer SoundEffects::Blinker() {
    // Tick … tock: the indicator relay, twice.
    Buffer b;
    Rng rng(30);
    for (int k = 0; k < 2; ++k) {
        Voice tick;
        tick.wave = Wave::Square;
        tick.cutoff = 2500;
        tick.gain = 0.5f;
        tick.env = {0.001f, 0.015f, 0.0f, 0.01f};
        // The first pass is the higher tick at 0.04 s, the second the lower tock at 0.29 s. The
        // body below uses the same offset, so both layers must move together.
        Synth::Note(b, At(0.04f + 0.25f * k), k ? 1400.0f : 1800.0f, 0.012f, tick, rng);
        Voice body;
        body.wave = Wave::Sine;
        body.gain = 0.4f;
        body.env = {0.001f, 0.04f, 0.0f, 0.02f};
        Synth::Note(b, At(0.04f + 0.25f * k), k ? 520.0f : 640.0f, 0.03f, body, rng);
    }
    return Finish(b, 0.5f);
}

Buffer SoundEffects::Clear() {
    // A major arpeggio, C E G C.
    Buffer b;
    Rng rng(40);
    const int notes[] = {72, 76, 79, 84};
    Voice v;
    v.wave = Wave::Triangle;
    v.gain = 0.45f;
    v.env = {0.004f, 0.12f, 0.4f, 0.12f};
    for (int i = 0; i < 4; ++i) {
        // The notes start 80 ms apart; only the last, at 0.24 s, is held longer, to close the
        // phrase. Each is doubled by a bell an octave up.
        Synth::Note(b, At(0.08f * i), Synth::MidiToHz(float(notes[i])), i == 3 ? 0.2f : 0.07f, v,
                    rng);
        Voice bell = Chime();
        bell.gain = 0.15f;
        Synth::Note(b, At(0.08f * i), Synth::MidiToHz(float(notes[i] + 12)), 0.05f, bell, rng);
    }
    Synth::Reverb(b, 0.15f, 0.7f);
    return Finish(b);
}

Buffer SoundEffects::Fail() {
    // A falling minor second, E4 then D#4, soft and a little flat at the end.
    Buffer b;
    Rng rng(50);
    Voice v;
    v.wave = Wave::Square;
    v.cutoff = 1400;
    v.gain = 0.4f;
    v.env = {0.01f, 0.1f, 0.6f, 0.1f};
    Synth::Note(b, 0, Synth::MidiToHz(64), 0.18f, v, rng);
    // Set between the two notes, so the first stays steady and only the second wavers.
    v.vibrato = 0.15f;
    Synth::Note(b, At(0.22f), Synth::MidiToHz(63), 0.22f, v, rng);
    Synth::Reverb(b, 0.1f, 0.6f);
    return Finish(b);
}

Buffer SoundEffects::Rotate() {
    // A short swish with a click as the tile settles.
    Buffer b;
    Rng rng(60);
    const size_t n = At(0.16f);
    b.resize(n);
    float lp = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / R;
        float cut = 1500 + 5000 * (t / 0.16f);
        // White noise through a one-pole low-pass; the cutoff climbs from 1500 Hz to 6500 Hz, so
        // the swish brightens as it moves.
        lp += (rng.Uniform(-1, 1) - lp) * (1 - std::exp(-2 * std::numbers::pi_v<float> * cut / R));
        // Half a sine: silent at both ends and loudest at 0.08 s.
        float e = std::sin(std::numbers::pi_v<float> * t / 0.16f);
        b[i] = lp * e * 0.5f;
    }
    Voice click;
    click.wave = Wave::Sine;
    click.gain = 0.5f;
    click.env = {0.001f, 0.03f, 0, 0.01f};
    Synth::Note(b, At(0.12f), 1200, 0.02f, click, rng);
    return Finish(b, 0.2f);
}

Buffer SoundEffects::SelectCar() {
    Buffer b;
    Rng rng(70);
    Voice v;
    v.wave = Wave::Pulse25;
    v.cutoff = 4000;
    v.gain = 0.35f;
    v.env = {0.003f, 0.06f, 0.5f, 0.06f};
    Synth::Note(b, 0, Synth::MidiToHz(79), 0.06f, v, rng);
    // Five semitones above the first note, starting 20 ms after that note's 0.06 s length.
    Synth::Note(b, At(0.08f), Synth::MidiToHz(84), 0.12f, v, rng);
    Synth::Reverb(b, 0.1f, 0.5f);
    return Finish(b, 0.4f);
}

Buffer SoundEffects::StageClear() {
    // A little fanfare: G C E G, the last one held and shimmering.
    Buffer b;
    Rng rng(80);
    const int notes[] = {67, 72, 76, 79};
    Voice v;
    v.wave = Wave::Saw;
    v.cutoff = 3000;
    v.detune = 8;
    v.gain = 0.25f;
    v.env = {0.005f, 0.08f, 0.6f, 0.12f};
    for (int i = 0; i < 4; ++i)
        Synth::Note(b, At(0.07f * i), Synth::MidiToHz(float(notes[i])), i == 3 ? 0.25f : 0.06f, v,
                    rng);
    Voice bell = Chime();
    bell.gain = 0.25f;
    // Starts with the fourth fanfare note (0.07 * 3 = 0.21 s) and sounds an octave above it;
    // changing the note spacing means changing this offset too.
    Synth::Note(b, At(0.21f), Synth::MidiToHz(91), 0.1f, bell, rng);
    Synth::Reverb(b, 0.18f, 0.8f);
    return Finish(b);
}

Buffer SoundEffects::EndSigh() {
    // A breathy, falling "haah": noise through a formant that glides down, over a soft hum.
    Buffer b;
    Rng rng(90);
    const size_t n = At(0.56f);
    b.resize(n);
    float bp1 = 0, bp2 = 0, phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / R;
        // The resonance falls from 900 Hz to 450 Hz, an octave over the length of the sigh.
        float f = 900 - 450 * (t / 0.56f);
        float w = 2 * std::numbers::pi_v<float> * f / R;
        float noise = rng.Uniform(-1, 1);
        // Two-pole resonator as the vowel.
        float y = noise * 0.08f + 2 * 0.985f * std::cos(w) * bp1 - 0.985f * 0.985f * bp2;
        bp2 = bp1;
        bp1 = y;
        phase += (140 - 30 * t) / R;
        float hum = std::sin(2 * std::numbers::pi_v<float> * phase) * 0.15f;
        // Fades in over about 83 ms. The base of the power must not turn negative, since a
        // fractional exponent would yield NaN; taking n from the same 0.56 s ensures that.
        float e = std::min(1.0f, t * 12) * std::pow(1 - t / 0.56f, 1.5f);
        b[i] = (y * 0.4f + hum) * e;
    }
    return Finish(b);
}

Buffer SoundEffects::EndJuice() {
    // Sip-sip-gulp through a straw: quick bubbly upward blips.
    Buffer b;
    Rng rng(100);
    Voice v;
    v.wave = Wave::Sine;
    v.gain = 0.5f;
    v.env = {0.003f, 0.05f, 0.0f, 0.02f};
    for (int k = 0; k < 5; ++k) {
        v.glideFrom = -9;
        v.glideTime = 0.05f;
        // The alternating 3 makes the line zigzag upward: 62, 66, 64, 68, 66.
        Synth::Note(b, At(0.02f + 0.1f * k), Synth::MidiToHz(float(62 + (k % 2) * 3 + k)), 0.06f, v,
                    rng);
    }
    Voice slurp;
    slurp.wave = Wave::Noise;
    slurp.cutoff = 900;
    slurp.gain = 0.12f;
    slurp.env = {0.05f, 0.1f, 0.5f, 0.1f};
    Synth::Note(b, 0, 100, 0.4f, slurp, rng);
    return Finish(b);
}

Buffer SoundEffects::CarGain() {
    // A short drum roll that swells into a whoosh: the reveal is coming.
    Buffer b;
    Rng rng(110);
    // Twelve hits 30 ms apart, the last at 0.33 s, with the level argument climbing from 0.15 to
    // 0.70.
    for (int k = 0; k < 12; ++k) Synth::Snare(b, At(0.03f * k), 0.15f + 0.05f * k, rng);
    Voice whoosh;
    whoosh.wave = Wave::Noise;
    whoosh.cutoff = 2500;
    whoosh.gain = 0.3f;
    whoosh.env = {0.25f, 0.1f, 0.8f, 0.15f};
    Synth::Note(b, At(0.1f), 100, 0.3f, whoosh, rng);
    Synth::Kick(b, At(0.4f), 0.6f);
    return Finish(b);
}

Buffer SoundEffects::CarGainEffect() {
    // Sparkles: a quick run of bells up a major pentatonic.
    Buffer b;
    Rng rng(120);
    const int notes[] = {79, 81, 84, 86, 88, 91};
    for (int i = 0; i < 6; ++i) {
        Voice bell = Chime();
        bell.gain = 0.3f;
        // Starts are 45 ms apart, closer than the 50 ms note length, so the bells run into each
        // other.
        Synth::Note(b, At(0.045f * i), Synth::MidiToHz(float(notes[i])), 0.05f, bell, rng);
    }
    Synth::Reverb(b, 0.2f, 0.7f);
    return Finish(b);
}

Buffer SoundEffects::Door() {
    // The car door: a thud with a latch click.
    Buffer b;
    Rng rng(130);
    Synth::Kick(b, 0, 0.7f);
    Voice latch;
    latch.wave = Wave::Square;
    latch.cutoff = 3000;
    latch.gain = 0.3f;
    latch.env = {0.001f, 0.02f, 0, 0.01f};
    // The latch follows the thud by 20 ms, so it is heard as a separate click.
    Synth::Note(b, At(0.02f), 900, 0.015f, latch, rng);
    return Finish(b, 0.35f);
}

Buffer SoundEffects::Step() {
    Buffer b;
    Rng rng(140);
    Voice scuff;
    scuff.wave = Wave::Noise;
    scuff.cutoff = 1200;
    scuff.gain = 0.5f;
    scuff.env = {0.004f, 0.05f, 0, 0.03f};
    Synth::Note(b, 0, 100, 0.05f, scuff, rng);
    Synth::Kick(b, 0, 0.25f);
    return Finish(b, 0.2f);
}

// Renders every effect anew on each call. An effect reaches the caller's list only through an
// entry here, and Combo needs one entry per step.
std::vector<std::pair<std::string, Buffer>> SoundEffects::All() {
    const std::string s = "Sound/SFX/";
    return {
        {s + "Common/Button", Button()},           {s + "InGame/Car/Combo_1", Combo(1)},
        {s + "InGame/Car/Combo_2", Combo(2)},      {s + "InGame/Car/Combo_3", Combo(3)},
        {s + "InGame/Car/Combo_4", Combo(4)},      {s + "InGame/Car/ComboStart", ComboStart()},
        {s + "InGame/Car/Blinker", Blinker()},     {s + "InGame/Stage/Clear", Clear()},
        {s + "InGame/Stage/Fail", Fail()},         {s + "InGame/Stage/Rotate", Rotate()},
        {s + "Button/Select_Car_01", SelectCar()}, {s + "InGame/Stage/Clear_01", StageClear()},
        {s + "InGame/Ending/EndSigh", EndSigh()},  {s + "InGame/Ending/EndJuice", EndJuice()},
        {s + "InGame/Ending/Door", Door()},        {s + "InGame/Ending/Step", Step()},
        {s + "Garage/CarGain", CarGain()},         {s + "Garage/CarGainEffect", CarGainEffect()},
    };
}

}  // namespace assetgen
