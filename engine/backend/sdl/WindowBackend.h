#pragma once
// A resizable window that keeps the portrait screen's aspect (black bars fill the rest), drawn with
// an accelerated renderer where there is one (software otherwise), vsync, real frame times under a
// cap, and the desktop's clipboard, browser and message boxes.

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine::sdl {

class WindowBackend : public SdlBackend {
  public:
    explicit WindowBackend(SdlOptions options = {});
    ~WindowBackend() override;

    bool PollEvents(InputState& input) override;
    void Draw(Runtime& runtime) override;
    bool SaveScreenshot(const std::string& path) override;
    double FrameSeconds() override;
    bool fixedStep() const override { return false; }
    void OpenURL(const std::string& url) override;
    void ShowAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)> done) override;

    SDL_Window* window() const { return _window; }
    bool vsyncActive() const { return _vsync; }

  protected:
    void Present() override;
    void OutputSize(int& width, int& height) const override;

  private:
    SDL_Renderer* CreateRenderer();
    void FitWindowToDisplay(int& width, int& height) const;

    SDL_Window* _window = nullptr;
    bool _vsync = false;
    Runtime* _lastDrawn = nullptr;
    Uint64 _lastTick = 0, _lastPresent = 0;
};

}  // namespace engine::sdl
