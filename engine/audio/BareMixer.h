#pragma once
// The mixer without a sound device: nothing is heard, but each channel counts the frame time so a
// clip stops being played once its length has passed (looping clips play until stopped).

#include <map>
#include <memory>

#include "engine/audio/Mixer.h"

namespace engine {

class BareMixer : public Mixer {
  public:
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const std::shared_ptr<AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void Advance(double seconds) override;

    // Seconds played on the channel's current clip; 0 when idle.
    double position(int channel) const;
    float volume(int channel) const;

  private:
    struct Channel {
        std::shared_ptr<AudioClip> clip;
        double played = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    std::map<int, Channel> _channels;
    int _next = 1;
};

}  // namespace engine
