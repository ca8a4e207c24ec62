#pragma once
// Sound building blocks: oscillators, envelopes, filters, echo and reverb over mono float buffers.

#include <cstdint>
#include <vector>

#include "tools/assetgen/Rng.h"

namespace assetgen {

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Pulse25, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;  // seconds, level 0..1
    // Level at time t of a note held for `held` seconds.
    float At(float t, float held) const;
};

struct Voice {
    Wave wave = Wave::Sine;
    float gain = 0.3f;
    Envelope env;
    float cutoff = 0;     // one-pole low-pass in Hz (0: none)
    float fmRatio = 0;    // > 0: sine carrier phase-modulated by a sine at this frequency ratio
    float fmIndex = 0;    // modulation depth, falling with the envelope
    float vibrato = 0;    // depth in semitones at 5.5 Hz
    float glideFrom = 0;  // semitones below (negative) or above the note where the pitch starts
    float glideTime = 0.05f;
    float detune = 0;  // cents of a second, detuned copy (chorus); 0: single oscillator
};

class Synth {
  public:
    static constexpr int kRate = 44100;

    static float MidiToHz(float midi);
    // Adds one note of `seconds` (plus the envelope's release) at sample `start` into `out`, which
    // grows as needed. Noise draws from `rng`.
    static void Note(Buffer& out, size_t start, float hz, float seconds, const Voice& v, Rng& rng);
    // Karplus-Strong plucked string.
    static void Pluck(Buffer& out, size_t start, float hz, float seconds, float gain,
                      float brightness, Rng& rng);
    // Drum voices.
    static void Kick(Buffer& out, size_t start, float gain);
    static void Snare(Buffer& out, size_t start, float gain, Rng& rng);
    static void Hat(Buffer& out, size_t start, float gain, float length, Rng& rng);

    static void LowPass(Buffer& b, float hz);
    static void Echo(Buffer& b, size_t delaySamples, float feedback, float wet);
    static void Reverb(Buffer& b, float wet, float roomScale = 1.0f);
    // Wraps everything past `length` back onto the start (so tails ring into the loop's beginning)
    // and cuts the buffer to `length`.
    static void FoldLoop(Buffer& b, size_t length);
    // Subtracts the average, so no constant offset is left (a loop stays seamless).
    static void RemoveOffset(Buffer& b);
    // Scales so the highest peak sits at `dbfs` (e.g. −3).
    static void Normalise(Buffer& b, float dbfs);
    // Short fades at both ends so a one-shot effect never starts or stops with a click.
    static void FadeEdges(Buffer& b, float fadeInSeconds, float fadeOutSeconds);
    static void Mix(Buffer& into, const Buffer& from, size_t at, float gain);
};

}  // namespace assetgen
