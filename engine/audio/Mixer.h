#pragma once
// Plays clips on numbered channels. The backend supplies the real one (Backend::mixer); without it
// a silent mixer keeps time so that playing and stopping still behave.

#include <memory>

namespace engine {

class AudioClip;

class Mixer {
  public:
    virtual ~Mixer() = default;
    // A channel for one audio source until it is closed.
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;
    // Starts `clip` from its beginning on `channel`, replacing what played there.
    virtual void Play(int channel, const std::shared_ptr<AudioClip>& clip, float volume,
                      bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Once per frame with the frame time (the silent mixer counts it; a real one may ignore it).
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
