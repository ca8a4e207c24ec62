#pragma once
// A resizable window that keeps the portrait screen's aspect (black bars fill the rest), drawn with
// SDL's software renderer (or an accelerated one when asked for), vsync, real frame times under a
// cap, and the desktop's clipboard, browser and message boxes. The window is made once with the
// flags its renderer needs and shown with its first frame; F11 toggles full screen, and its size,
// place and full-screen state are kept for the next run.

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/WindowPlacement.h"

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
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // The windowed size and place (kept while full screen), as the next run restores it.
    WindowPlacement placement() const;

  protected:
    void Present() override;
    void OutputSize(int& width, int& height) const override;
    bool Intercept(const SDL_Event& event) override;

  private:
    bool Accelerated() const;
    SDL_Renderer* CreateRenderer();
    void FitWindowToDisplay(int& width, int& height) const;
    // The kept placement when it still lands on a display.
    std::optional<WindowPlacement> RestoredPlacement() const;
    void RememberWindowed();

    SDL_Window* _window = nullptr;
    bool _vsync = false, _shown = false;
    SDL_Rect _windowed{};
    Runtime* _lastDrawn = nullptr;
    Uint64 _lastTick = 0, _lastPresent = 0;
};

}  // namespace engine::sdl
