/*
 * Keeps the play state of each open channel in a map: Play fills an entry, and Advance adds time
 * to the playing ones until their clip ends or wraps. Calls on an unknown channel change nothing,
 * and queries on one give false or 0. Channel numbers start at 1, which leaves 0 free to mean no
 * channel.
 */
#include "engine/audio/BareMixer.h"

#include "engine/resources/AudioClip.h"

namespace engine {

int BareMixer::OpenChannel() {
    int id = _next++;
    _channels[id] = Channel{};
    return id;
}

void BareMixer::CloseChannel(int channel) {
    _channels.erase(channel);
}

void BareMixer::Play(int channel, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    // A null clip or one of zero length is not marked as playing, so Advance can read the clip and
    // divide by its length.
    it->second = Channel{clip, 0, volume, loop, clip && clip->length > 0};
}

void BareMixer::Stop(int channel) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    it->second.playing = false;
    it->second.played = 0;
}

void BareMixer::SetVolume(int channel, float volume) {
    auto it = _channels.find(channel);
    if (it != _channels.end()) it->second.volume = volume;
}

bool BareMixer::IsPlaying(int channel) const {
    auto it = _channels.find(channel);
    return it != _channels.end() && it->second.playing;
}

void BareMixer::Advance(double seconds) {
    for (auto& [id, c] : _channels) {
        if (!c.playing) continue;
        c.played += seconds;
        const double length = c.clip->length;
        if (c.played < length) continue;
        // Drops all whole lengths at once, as one long frame may pass several loops: 2.5 s into a
        // 1 s clip leaves 0.5 s.
        if (c.loop)
            c.played -= length * static_cast<double>(static_cast<long long>(c.played / length));
        else
            c.playing = false;
    }
}

double BareMixer::position(int channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() || !it->second.playing ? 0.0 : it->second.played;
}

float BareMixer::volume(int channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
