/*
 * Puts each source on one mixer channel, opened by its first Play. Play looks the mixer up again
 * and, when it has changed, closes the old channel and opens one on the new mixer. Stop, SetVolume
 * and isPlaying use the stored mixer and channel and reach no mixer before that first Play. The
 * State shared per runtime holds the silent mixer and advances whichever mixer is in use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/BareMixer.h"
#include "engine/core/Backend.h"
#include "engine/resources/AudioClip.h"
#include "engine/world/RuntimeLocal.h"

namespace engine {

// The silent mixer of a runtime and the once-per-frame tick of whichever mixer plays.
struct AudioSource::State {
    BareMixer bare;
    static Mixer& MixerOf(Runtime& rt, State& s) {
        Mixer* m = rt.backend() ? rt.backend()->mixer() : nullptr;
        return m ? *m : s.bare;
    }
    void Step(Runtime& rt) {
        // Sound runs in real time: a paused game (time scale 0) still hears its clips end.
        double step = rt.options().useFixedStep || !rt.backend()
                          ? rt.options().fixedStep
                          : (rt.timeScale() > 0 ? rt.delta() / rt.timeScale() : 0.0);
        // Dividing by the time scale turns game time back into real time: a delta of 0.008 s at
        // scale 0.5 advances 0.016 s.
        MixerOf(rt, *this).Advance(step);
    }
};

AudioSource::~AudioSource() {
    if (_mixer && _channel) _mixer->CloseChannel(_channel);
}

Mixer& AudioSource::CurrentMixer() {
    auto state = RuntimeLocal<State>::Get(FramePhase::Late);
    return State::MixerOf(Runtime::Current(), *state);
}

int AudioSource::Channel() {
    if (!_state) _state = RuntimeLocal<State>::Get(FramePhase::Late);
    Mixer& m = State::MixerOf(Runtime::Current(), *_state);
    if (_mixer != &m) {
        if (_mixer && _channel) _mixer->CloseChannel(_channel);
        _mixer = &m;
        _channel = m.OpenChannel();
    }
    return _channel;
}

void AudioSource::SetVolume(float v) {
    // Kept even without a channel, since Play hands it to the mixer.
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (_mixer && _channel) _mixer->SetVolume(_channel, _volume);
}

void AudioSource::Play() {
    int ch = Channel();
    if (!clip) {
        // A null clip also silences what the channel was still playing.
        _mixer->Stop(ch);
        return;
    }
    _mixer->Play(ch, clip, _volume, loop);
}

void AudioSource::Stop() {
    if (_mixer && _channel) _mixer->Stop(_channel);
}

bool AudioSource::isPlaying() const {
    return _mixer && _channel && _mixer->IsPlaying(_channel);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
