/*
 * Keeps a table of engine channels whose playing state is counted from the time given to Advance,
 * and mirrors it onto SDL_mixer channels and one music stream. Opening the device only sets two
 * atomic flags; Adopt later turns them into an open device and hands an SDL channel to each
 * waiting source. Play records the request and goes through Start, which either streams the clip
 * or plays a cached chunk from ChunkFor. The tables have no lock, so apart from the opening itself
 * the calls belong on one thread.
 */
#include "engine/backend/sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/WorkerThreads.h"
#include "engine/resources/AudioClip.h"

namespace engine::sdl {

namespace {
// Rounds to the nearest step of SDL_mixer's 0 to 128 scale: 0.5 gives 64, and 0.3 gives 38.4 and
// so 38.
int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixer::SdlMixer(AudioOpening opening) {
    if (opening == AudioOpening::Now) {
        _opened = OpenDevice();
        _openDone = true;
        Adopt();
        return;
    }
}

void SdlMixer::OpenInBackground() {
    // The first test covers a finished opening, the second a worker that is still running or not
    // yet joined, so the device is never opened twice.
    if (_openDone || _opener.joinable()) return;
    if (!kWorkerThreads) {
        // No thread to open it on: the page opens it at once (the browser starts its sound on the
        // player's first tap).
        _opened = OpenDevice();
        // Nothing is adopted here; the next ok, OpenChannel or Advance does that.
        _openDone = true;
        return;
    }
    _opener = std::thread([this] {
        _opened = OpenDevice();
        // Must be stored after _opened, because Adopt reads this flag first. The other way round,
        // Adopt could see a finished opening with _opened still false and settle on silence for
        // good.
        _openDone = true;
        // SDL keeps per-thread state (its error text) for any thread that calls it and frees it
        // by itself only for threads it made.
        SDL_TLSCleanup();
    });
}

SdlMixer::~SdlMixer() {
    // The worker writes to members, so it has to end before they go. The Adopt that follows sets
    // _open for a device nobody has used yet, so that it is closed below as well.
    if (_opener.joinable()) _opener.join();
    Adopt();
    if (!_open) return;
    // Sound stops before its data is freed. The buffers in _decoded that chunks may play from go
    // only after this body, when the device is already closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [clip, d] : _decoded)
        if (d.chunk) Mix_FreeChunk(d.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Touches no members, so it can run on the worker. Each failure undoes what was started, so only a
// true result leaves something to close. The buffer of 1024 frames at 44100 Hz is about 23 ms of
// sound.
bool SdlMixer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlMixer::ok() {
    OpenInBackground();
    if (_opener.joinable()) _opener.join();
    Adopt();
    return _open;
}

void SdlMixer::Adopt() {
    // _adopted is set for a failed opening too, so the outcome is settled once and a missing
    // device is not tried again.
    if (_adopted || !_openDone) return;
    if (_opener.joinable()) _opener.join();
    _adopted = true;
    if (!_opened) return;
    _open = true;
    // FromSamples converts to what the device reports here, not to what OpenDevice asked for.
    Mix_QuerySpec(&_frequency, &_format, &_channelsOut);
    // An argument of -1 only reads the current count. Taking the larger number gives every waiting
    // source a channel, so the loop below cannot empty _freeSdl: with 8 channels and 11 sources,
    // 11 are allocated.
    _allocated = std::max(Mix_AllocateChannels(-1), static_cast<int>(_channels.size()));
    Mix_AllocateChannels(_allocated);
    // Pushed from high to low, so that pop_back hands out channel 0 first.
    for (int i = _allocated - 1; i >= 0; --i) _freeSdl.push_back(i);
    // Sources opened while the device was still coming get their channels now; what plays starts
    // sounding, from its beginning (a clip's own time still ends it).
    for (auto& [id, c] : _channels) {
        c.sdl = _freeSdl.back();
        _freeSdl.pop_back();
        if (c.playing) Start(id, c);
    }
}

int SdlMixer::OpenChannel() {
    Adopt();
    Channel c;
    if (_open) {
        // With 8 channels in use the count grows to max(16, 12) = 16, and from 24 it grows to
        // max(32, 36) = 36. Only the new numbers are added to the free list.
        if (_freeSdl.empty()) {
            // Grow by half again: sources come and go with scenes.
            const int grown = std::max(_allocated + 8, _allocated * 3 / 2);
            Mix_AllocateChannels(grown);
            for (int i = grown - 1; i >= _allocated; --i) _freeSdl.push_back(i);
            _allocated = grown;
        }
        c.sdl = _freeSdl.back();
        _freeSdl.pop_back();
        // The SDL channel may come from a closed source and still carry its volume.
        Mix_Volume(c.sdl, MIX_MAX_VOLUME);
    }
    // Ids count up and are not reused, unlike SDL channel numbers, so an id kept after
    // CloseChannel finds nothing instead of another source's channel.
    const int id = _next++;
    _channels[id] = std::move(c);
    return id;
}

void SdlMixer::CloseChannel(int channel) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    // Halted before its number returns to the free list, or the next source to get that number
    // would start with this sound.
    Halt(channel, it->second);
    if (it->second.sdl >= 0) _freeSdl.push_back(it->second.sdl);
    _channels.erase(it);
}

void SdlMixer::Play(int channel, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    Channel& c = it->second;
    Halt(channel, c);
    c.clip = clip;
    c.played = 0;
    c.loop = loop;
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    // A clip without length counts as playing only when it loops. A null clip leaves the channel
    // halted, since Start returns at once.
    c.playing = clip && (clip->length > 0 || loop);
    Start(channel, c);
}

void SdlMixer::Start(int id, Channel& c) {
    // Without an SDL channel the request just stays in the table, and Adopt calls Start again once
    // there is a device.
    if (!c.clip || c.sdl < 0) return;
    if (c.clip->load == AudioLoad::Streamed && c.clip->samples.empty() &&
        !c.clip->filePath.empty()) {
        StartStream(id, c);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(c.clip);
    if (!chunk) return;  // still keeps time, like the silent mixer
    Mix_Volume(c.sdl, ToMixVolume(c.volume));
    // Mix_PlayChannel counts extra repeats, so 0 plays once; Mix_PlayMusic in StartStream counts
    // whole plays, so 1 plays once. In both, -1 loops without end.
    if (Mix_PlayChannel(c.sdl, chunk, c.loop ? -1 : 0) < 0)
        Log::Warning("cannot play " + (c.clip->path().empty() ? c.clip->filePath : c.clip->path()) +
                     ": " + Mix_GetError());
}

void SdlMixer::StartStream(int id, Channel& c) {
    // Replaying the same file skips the load. A failed load leaves _musicFile empty, so the next
    // start tries the file again.
    if (_musicFile != c.clip->filePath) {
        if (_music) {
            Mix_HaltMusic();
            Mix_FreeMusic(_music);
        }
        _music = Mix_LoadMUS(c.clip->filePath.c_str());
        _musicFile = _music ? c.clip->filePath : std::string();
        if (!_music) {
            Log::Warning("cannot stream " + c.clip->filePath + ": " + Mix_GetError());
            return;  // still keeps time, like the silent mixer
        }
    }
    // Ownership moves here: the former holder keeps its playing flag, but its Halt and SetVolume
    // no longer reach the stream.
    _musicChannel = id;
    Mix_VolumeMusic(ToMixVolume(c.volume));
    if (Mix_PlayMusic(_music, c.loop ? -1 : 1) < 0)
        Log::Warning("cannot play " + c.clip->filePath + ": " + Mix_GetError());
}

// Leaves playing and played to the caller. The id test keeps a source that lost the stream from
// silencing the one that took it.
void SdlMixer::Halt(int id, Channel& c) {
    if (c.sdl >= 0) Mix_HaltChannel(c.sdl);
    if (id == _musicChannel) {
        Mix_HaltMusic();
        _musicChannel = -1;
    }
}

void SdlMixer::Stop(int channel) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    it->second.playing = false;
    it->second.played = 0;
    Halt(channel, it->second);
}

void SdlMixer::SetVolume(int channel, float volume) {
    auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (it->second.sdl >= 0) Mix_Volume(it->second.sdl, ToMixVolume(it->second.volume));
    if (channel == _musicChannel) Mix_VolumeMusic(ToMixVolume(it->second.volume));
}

bool SdlMixer::IsPlaying(int channel) const {
    auto it = _channels.find(channel);
    return it != _channels.end() && it->second.playing;
}

void SdlMixer::Advance(double seconds) {
    Adopt();
    for (auto& [id, c] : _channels) {
        if (!c.playing || c.loop || !c.clip) continue;
        c.played += seconds;
        // The small margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and
        // without it a clip of one second would last an eleventh step. Loops are skipped above and
        // end only through Stop, Play or CloseChannel.
        if (c.played + 1e-9 >= c.clip->length) {
            c.playing = false;
            Halt(id, c);
        }
    }
}

int SdlMixer::sdlChannel(int channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() ? -1 : it->second.sdl;
}

bool SdlMixer::sdlPlaying(int channel) const {
    // The holder of the stream has nothing sounding on its own SDL channel, so the music is asked
    // instead.
    if (channel == _musicChannel) return _open && Mix_PlayingMusic() != 0;
    const int sdl = sdlChannel(channel);
    return _open && sdl >= 0 && Mix_Playing(sdl) != 0;
}

float SdlMixer::volume(int channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() ? 0.0f : it->second.volume;
}

// The cache is keyed by address, and the weak owner shows whether the entry still belongs to this
// clip without keeping it alive. A failed decode is stored as a null chunk, so a broken clip is
// tried and logged once, not on each play.
Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = _decoded.find(clip.get());
    // A clip freed and another made at its address is decoded afresh.
    if (it != _decoded.end() && it->second.owner.lock() == clip) return it->second.chunk;
    if (it != _decoded.end()) {
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        _decoded.erase(it);
    }
    ForgetDeadClips();
    Decoded d;
    d.owner = clip;
    if (!clip->samples.empty())
        d.chunk = FromSamples(*clip, d);
    else if (!clip->filePath.empty())
        d.chunk = Mix_LoadWAV(clip->filePath.c_str());
    if (!d.chunk)
        Log::Warning("cannot decode sound " +
                     (clip->filePath.empty() ? clip->path() : clip->filePath) + ": " +
                     (clip->samples.empty() && clip->filePath.empty() ? "no samples and no file"
                                                                      : Mix_GetError()));
    Mix_Chunk* chunk = d.chunk;
    // A chunk from FromSamples points into d.samples. Moving the vector keeps its buffer in place,
    // where a copy would leave the chunk pointing at freed memory.
    _decoded.emplace(clip.get(), std::move(d));
    return chunk;
}

Mix_Chunk* SdlMixer::FromSamples(const AudioClip& clip, Decoded& into) {
    if (clip.channels <= 0 || clip.frequency <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.frequency,
                          _format, static_cast<Uint8>(_channelsOut), _frequency) < 0)
        return nullptr;
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples at
    // 22050 Hz are 2000 bytes and become about 8000 as 16-bit stereo at 44100 Hz.
    into.samples.assign(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult), 0);
    std::memcpy(into.samples.data(), clip.samples.data(), bytes);
    cvt.buf = into.samples.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const int converted = cvt.needed ? cvt.len_cvt : bytes;
    // Shrinking does not move the buffer. Mix_QuickLoad_RAW keeps the pointer instead of copying,
    // so the vector must not change after this.
    into.samples.resize(converted);
    return Mix_QuickLoad_RAW(into.samples.data(), static_cast<Uint32>(into.samples.size()));
}

// Runs only when ChunkFor decodes something new. Channels hold their clip by shared_ptr, so a clip
// still set on a channel is not dropped. Each chunk is freed before the samples it may play from.
void SdlMixer::ForgetDeadClips() {
    for (auto it = _decoded.begin(); it != _decoded.end();) {
        if (it->second.owner.expired()) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = _decoded.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
