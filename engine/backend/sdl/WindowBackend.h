#pragma once
// A resizable window that keeps the portrait screen's aspect (black bars fill the rest), drawn with
// SDL's software renderer (or an accelerated one when asked for), vsync, real frame times under a
// cap, and the desktop's clipboard, browser and message boxes. The window is made once with the
// flags its renderer needs and shown with its first frame; F11 toggles full screen, and its size,
// place and full-screen state are kept for the next run, fitted onto a display that exists. A first
// start opens at the desktop's scale; the window carries the program's icon.

#include <optional>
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
    void Present(const std::vector<SDL_Rect>& changed) override;
    void OutputSize(int& width, int& height) const override;
    bool Intercept(const SDL_Event& event) override;

  private:
    // Puts the frame on the screen: the changed rectangles only where the renderer allows.
    void ShowDrawn(const std::vector<SDL_Rect>& changed);
    double FrameBudget() const;  // seconds a frame lasts at the frame-rate cap (0: no cap)
    double SecondsSincePresent() const;
    bool Accelerated() const;
    SDL_Renderer* CreateRenderer();
    void FitWindowToDisplay(int& width, int& height) const;
    std::optional<WindowPlacement> RestoredPlacement() const;
    // Where and how big the window is made (the kept placement fitted onto a display, or the
    // desktop-scaled logical size centred); adds full screen to `flags` when it was kept so.
    SDL_Rect FirstPlacement(Uint32& flags);
    // Once shown: the kept placement again, now that the window manager's frame is known.
    void Settle();
    void SetIcon();
    static int DisplayFor(const SDL_Rect& area);
    static DesktopArea UsableArea(int display);
    void RememberWindowed();
    // The window manager has put a frame round the window.
    bool Framed() const;
    void SetFullscreenByHand(bool on);

    SDL_Window* _window = nullptr;
    bool _vsync = false, _shown = false;
    bool _unpaced = false;  // this frame asked for the next one at once
    double _wakeIn = -1;    // seconds from this frame's drawing to the next timed work (-1: none)
    SDL_Rect _windowed{};
    bool _fullscreenByHand = false;
    std::optional<WindowPlacement> _restored;
    static constexpr Uint64 kSettleMilliseconds = 1500;
    static constexpr int kMostSettleMoves = 3;
    Uint64 _settleUntil = 0;
    int _settleMoves = 0;
    Runtime* _lastDrawn = nullptr;
    Uint64 _lastTick = 0, _lastPresent = 0;
};

}  // namespace engine::sdl
