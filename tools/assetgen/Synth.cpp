/*
 * Generates mono samples at kRate and processes them in place. The voices lengthen the buffer
 * through Grow and add to what it already holds, so notes and drums can overlap. The effects then
 * run over the whole buffer; Echo and Reverb keep its length, so room for their tails has to be
 * there first. Normalise fits late in the chain, because a later effect can move the peak it has
 * set.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Naive shapes corrected with polyBLEP at their jumps, so bright waves do not alias into hiss.
float PolyBlep(float t, float dt) {
    // t is the phase in 0..1 and dt its step per sample. The result rises from 0 to 1 in the last
    // step before the wrap and from -1 to 0 in the first one after it, so a jump from -1 to 1
    // meets at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Osc(Wave w, float phase, float dt, Rng& rng) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - 0.5f);
        case Wave::Saw:
            // The saw falls at the wrap instead of rising, so the correction is subtracted.
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < 0.5f ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // The fall at phase 0.5 is shifted onto the wrap, where PolyBlep acts. Pulse25 shifts
            // by 0.75 for its fall at 0.25.
            v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
            return v * 0.8f;
        }
        case Wave::Pulse25: {
            float v = phase < 0.25f ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 0.75f, 1.0f), dt);
            return (v + 0.5f) * 0.8f;  // a quarter-duty pulse averages −0.5: take that offset out
        }
        case Wave::Noise:
            return rng.Uniform(-1, 1);
    }
    return 0;
}

void Grow(Buffer& b, size_t n) {
    if (b.size() < n) b.resize(n, 0.0f);
}
}  // namespace

// With the default values, t = 0.055 is half way through the decay and gives 1 - 0.3 * 0.5 = 0.85.
// Half way through the release of a long note, the level is 0.7 * 0.25 = 0.175.
float Envelope::At(float t, float held) const {
    auto level = [&](float x) {
        if (x < attack) return x / std::max(attack, 1e-5f);
        x -= attack;
        if (x < decay) return 1 - (1 - sustain) * (x / std::max(decay, 1e-5f));
        return sustain;
    };
    if (t < held) return level(t);
    float r = (t - held) / std::max(release, 1e-5f);
    if (r >= 1) return 0;
    // Exponential-looking release from the level reached at note-off.
    return level(held) * (1 - r) * (1 - r);
}

float Synth::MidiToHz(float midi) {
    // Note 69 is 440 Hz and 12 semitones double the frequency, so 81 gives 880.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void Synth::Note(Buffer& out, size_t start, float hz, float seconds, const Voice& v, Rng& rng) {
    const size_t n = size_t((seconds + v.env.release) * kRate) + 1;
    Grow(out, start + n);
    float phase = 0, phase2 = 0.37f, modPhase = 0, lp = 0;
    // One-pole coefficient: 1000 Hz gives about 0.13, and no cutoff gives 1, which makes lp equal
    // to s.
    const float lpK = v.cutoff > 0 ? 1 - std::exp(-kTau * v.cutoff / kRate) : 1;
    const float det = std::pow(2.0f, v.detune / 1200.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        float e = v.env.At(t, seconds);
        // The time test is needed because an envelope with an attack is also 0 at t = 0, which
        // would end the note before it began.
        if (e <= 0 && t > seconds) break;
        float semis = 0;
        // A glideFrom of -2 has shrunk to -1 half way through glideTime. A glideTime of 0 fails
        // the test, so the division is not reached.
        if (v.glideFrom != 0 && t < v.glideTime) semis += v.glideFrom * (1 - t / v.glideTime);
        if (v.vibrato > 0) semis += v.vibrato * std::sin(kTau * 5.5f * t) * std::min(1.0f, t * 3);
        float f = hz * std::pow(2.0f, semis / 12.0f);
        float dt = f / kRate;
        float s;
        if (v.fmRatio > 0) {
            modPhase += dt * v.fmRatio;
            modPhase -= std::floor(modPhase);
            s = std::sin(kTau * phase + v.fmIndex * e * std::sin(kTau * modPhase));
        } else {
            s = Osc(v.wave, phase, dt, rng);
            if (v.detune != 0) {
                s = 0.6f * s + 0.6f * Osc(v.wave, phase2, dt * det, rng);
                phase2 += dt * det;
                phase2 -= std::floor(phase2);
            }
        }
        phase += dt;
        // Osc and PolyBlep need a phase in 0..1, and wrapping also keeps float precision steady
        // over long notes.
        phase -= std::floor(phase);
        lp += (s - lp) * lpK;
        out[start + i] += lp * e * v.gain;
    }
}

void Synth::Pluck(Buffer& out, size_t start, float hz, float seconds, float gain, float brightness,
                  Rng& rng) {
    // One period in whole samples: 440 Hz gives 100.2, cut to 100. The minimum of 2 keeps the
    // neighbour read below on a different sample.
    size_t period = std::max<size_t>(2, size_t(kRate / hz));
    std::vector<float> line(period);
    for (float& x : line) x = rng.Uniform(-1, 1);
    const size_t n = size_t(seconds * kRate);
    Grow(out, start + n);
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % period;
        float cur = line[k];
        float next = 0.5f * (cur + line[(k + 1) % period]);
        // Each trip round the line loses 0.4 percent. Brightness 1 skips the averaging and 0
        // averages fully, which makes the high partials die sooner.
        line[k] = (brightness * cur + (1 - brightness) * next) * 0.996f;
        // The sum avoids n - 200, which would wrap round in unsigned arithmetic when the pluck is
        // under 200 samples.
        float fade = i + 200 > n ? float(n - i) / 200.0f : 1.0f;
        out[start + i] += 0.5f * (cur + prev) * gain * fade;
        prev = cur;
    }
}

void Synth::Kick(Buffer& out, size_t start, float gain) {
    const size_t n = size_t(0.3f * kRate);
    Grow(out, start + n);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        float f = 45 + 110 * std::exp(-t * 30);
        // Adding up f sample by sample keeps the sine continuous while the pitch drops from 155 Hz
        // towards 45.
        phase += f / kRate;
        float e = std::exp(-t * 12) * std::min(1.0f, t * 2000);
        out[start + i] += std::sin(kTau * phase) * e * gain;
    }
}

void Synth::Snare(Buffer& out, size_t start, float gain, Rng& rng) {
    const size_t n = size_t(0.2f * kRate);
    Grow(out, start + n);
    float lp = 0, hpPrev = 0, hp = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        float noise = rng.Uniform(-1, 1);
        lp += (noise - lp) * 0.5f;
        hp = 0.9f * (hp + lp - hpPrev);
        hpPrev = lp;
        float body = std::sin(kTau * 190 * t) * std::exp(-t * 35);
        float e = std::exp(-t * 22) * std::min(1.0f, t * 3000);
        out[start + i] += (hp * 0.7f * e + body * 0.4f) * gain;
    }
}

void Synth::Hat(Buffer& out, size_t start, float gain, float length, Rng& rng) {
    // The decay below is tied to length, so a hat ends near exp(-4), about 0.018, whether short or
    // long.
    const size_t n = size_t(length * kRate);
    Grow(out, start + n);
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        float noise = rng.Uniform(-1, 1);
        float hp = noise - prev;  // crude high-pass: hats live at the top
        prev = noise;
        out[start + i] +=
            hp * std::exp(-t * (4.0f / length)) * std::min(1.0f, t * 4000) * gain * 0.5f;
    }
}

void Synth::LowPass(Buffer& b, float hz) {
    const float k = 1 - std::exp(-kTau * hz / kRate);
    float y = 0;
    for (float& x : b) x = (y += (x - y) * k);
}

void Synth::Echo(Buffer& b, size_t delay, float feedback, float wet) {
    if (delay == 0) return;
    Buffer d(b.size(), 0.0f);
    // d holds only echoes, so each repeat is the last one times feedback: 0.5 gives 0.5, 0.25,
    // 0.125. Feedback has to stay below 1 for them to die away.
    for (size_t i = delay; i < b.size(); ++i) d[i] = (b[i - delay] + d[i - delay]) * feedback;
    for (size_t i = 0; i < b.size(); ++i) b[i] += d[i] * wet;
}

void Synth::Reverb(Buffer& b, float wet, float roomScale) {
    // Four parallel damped combs into two allpasses (Schroeder).
    const size_t combs[4] = {1557, 1617, 1491, 1422}, alls[2] = {225, 556};
    Buffer out(b.size(), 0.0f);
    for (size_t c : combs) {
        // roomScale must leave at least one sample here, since the index is taken modulo len.
        size_t len = size_t(float(c) * roomScale);
        std::vector<float> line(len, 0.0f);
        float damp = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            size_t k = i % len;
            // Reading the slot before overwriting it gives a delay of exactly len samples.
            float y = line[k];
            damp = y * 0.6f + damp * 0.4f;
            line[k] = b[i] * 0.25f + damp * 0.82f;
            out[i] += y;
        }
    }
    for (size_t a : alls) {
        std::vector<float> line(a, 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            size_t k = i % a;
            float buf = line[k];
            float y = -out[i] + buf;
            line[k] = out[i] + buf * 0.5f;
            out[i] = y;
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] += out[i] * wet;
}

void Synth::FoldLoop(Buffer& b, size_t length) {
    if (b.size() < length) b.resize(length, 0.0f);
    // With a length of 100, sample 250 lands on 50. The length must not be 0 when there are
    // samples to fold.
    for (size_t i = length; i < b.size(); ++i) b[i % length] += b[i];
    b.resize(length);
}

void Synth::RemoveOffset(Buffer& b) {
    if (b.empty()) return;
    // A double keeps small samples from being rounded away in a long sum.
    double sum = 0;
    for (float x : b) sum += x;
    const float mean = float(sum / double(b.size()));
    for (float& x : b) x -= mean;
}

void Synth::Normalise(Buffer& b, float dbfs) {
    float peak = 0;
    for (float x : b) peak = std::max(peak, std::abs(x));
    if (peak <= 0) return;
    // For -3 dBFS the target is about 0.708, so a peak of 0.5 is scaled by 1.416. Silence has
    // returned above, before this division.
    float k = std::pow(10.0f, dbfs / 20.0f) / peak;
    for (float& x : b) x *= k;
}

void Synth::FadeEdges(Buffer& b, float in, float outSec) {
    // Each fade is cut to the buffer's length; a fade of 0 samples skips its loop and so its
    // division.
    size_t ni = std::min(b.size(), size_t(in * kRate)),
           no = std::min(b.size(), size_t(outSec * kRate));
    for (size_t i = 0; i < ni; ++i) b[i] *= float(i) / float(ni);
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= float(i) / float(no);
}

void Synth::Mix(Buffer& into, const Buffer& from, size_t at, float gain) {
    Grow(into, at + from.size());
    for (size_t i = 0; i < from.size(); ++i) into[at + i] += from[i] * gain;
}

}  // namespace assetgen
