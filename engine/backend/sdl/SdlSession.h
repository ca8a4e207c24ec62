#pragma once
// Starts and stops the SDL libraries the backends share (video, image, ttf); counted, so several
// backends in one process (tests) start them once and the last one stops them.

#include <string>

namespace engine::sdl {

class SdlSession {
  public:
    // `videoDriver` ("dummy" for offscreen; empty: SDL's choice) applies when video is not yet up.
    explicit SdlSession(const std::string& videoDriver);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

  private:
    bool _ok = false;
    bool _video = false, _ttf = false, _image = false;
    std::string _error;
};

}  // namespace engine::sdl
