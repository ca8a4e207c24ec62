#pragma once
// Plays one clip at a time on its own mixer channel: volume kept within 0..1, loop, play from the
// start, stop. Uses the backend's mixer, or the runtime's silent one.

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class Mixer;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return _volume; }
    void SetVolume(float volume);
    // Starts `clip` from its beginning (a null clip plays nothing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // The mixer channel it plays on (0 before its first play); tests read a bare mixer's position.
    int channel() const { return _channel; }

    void OnEnable() override;
    void OnDisable() override;

    // The mixer sources play on in the current runtime (the backend's, else the silent one).
    static Mixer& CurrentMixer();

  private:
    struct State;
    int Channel();
    float _volume = 1;
    int _channel = 0;
    Mixer* _mixer = nullptr;
    std::shared_ptr<State> _state;  // keeps the silent mixer alive while this source has a channel
};

}  // namespace engine
