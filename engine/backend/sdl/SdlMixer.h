#pragma once
// The engine's mixer on SDL_mixer: one SDL channel per audio source, per-source volume, loops.
// Whether a clip is still playing follows the frame time the runtime passes in (as the silent mixer
// does), so a fixed-step offscreen run hears and reports the same thing every time; a clip whose
// time is up is cut on its channel too.
//
// Opening a device can take a tenth of a second (longer where none exists), so a window opens it
// later, on a worker thread, once its first frame is shown (the loader's lock and the sound
// server's libraries would otherwise hold up the window's own start): until the device is there
// the mixer keeps time silently, and what is playing then starts sounding once it is.
//
// A clip that streams (AudioLoad::Streamed: the music) plays through SDL_mixer's one music stream,
// read from its file as it plays; the latest such clip started takes the stream over, and a source
// that lost it keeps time silently. Every other clip is decoded whole and plays on its channel.

#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine::sdl {

// Later: the device opens on a worker thread from OpenInBackground (or on the first ok()).
enum class AudioOpening { Now, Later };

class SdlMixer : public Mixer {
  public:
    explicit SdlMixer(AudioOpening opening = AudioOpening::Now);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // False when no audio device (not even the dummy one) could be opened; waits for the answer
    // of a device still opening.
    bool ok();
    // Whether the device is open and in use (never waits).
    bool open() const { return _open; }
    // Starts opening a device made to open later; does nothing after the first call.
    void OpenInBackground();

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const std::shared_ptr<AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void Advance(double seconds) override;

    // The SDL channel behind an engine channel (-1 when unknown), and whether SDL is sounding it.
    int sdlChannel(int channel) const;
    bool sdlPlaying(int channel) const;
    float volume(int channel) const;

  private:
    struct Channel {
        int sdl = -1;
        std::shared_ptr<AudioClip> clip;
        double played = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    struct Decoded {
        std::weak_ptr<AudioClip> owner;
        Mix_Chunk* chunk = nullptr;
        std::vector<Uint8> samples;  // the chunk plays from here when made from memory
    };
    static bool OpenDevice();
    // On the main thread: takes the device into use once the worker has opened it.
    void Adopt();
    void Start(int id, Channel& c);
    void StartStream(int id, Channel& c);
    // Silences what the channel sounds: its SDL channel, and the music stream when it holds it.
    void Halt(int id, Channel& c);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    Mix_Chunk* FromSamples(const AudioClip& clip, Decoded& into);
    void ForgetDeadClips();

    bool _open = false, _adopted = false;
    std::thread _opener;
    std::atomic<bool> _opened{false}, _openDone{false};
    int _frequency = 0, _channelsOut = 0;
    Uint16 _format = 0;
    std::map<int, Channel> _channels;
    std::vector<int> _freeSdl;
    int _allocated = 0;
    int _next = 1;
    std::unordered_map<const AudioClip*, Decoded> _decoded;
    Mix_Music* _music = nullptr;  // the stream of _musicFile, loaded once for its replays
    std::string _musicFile;
    int _musicChannel = -1;  // the engine channel the stream sounds for (-1: none)
};

}  // namespace engine::sdl
