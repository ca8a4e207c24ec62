#pragma once
// Draws into an RGBA surface with SDL's software renderer: no window, a fixed time step, and the
// services answered on this computer without asking anyone (web addresses are logged, alerts are
// answered with a configured button).

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine::sdl {

class OffscreenBackend : public SdlBackend {
  public:
    // The alert answer comes from ROADMEND_ALERT_ANSWER (a button index) unless set here.
    explicit OffscreenBackend(SdlOptions options = {});
    ~OffscreenBackend() override;

    bool SaveScreenshot(const std::string& path) override;
    double FrameSeconds() override { return _options.fixedStep; }
    bool fixedStep() const override { return true; }
    void OpenURL(const std::string& url) override;
    void ShowAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)> done) override;

    // The drawn frame (ARGB8888, the logical size).
    SDL_Surface* surface() const { return _surface; }
    // Which button an alert is answered with (-1: dismissed).
    void SetAlertAnswer(int index) { _alertAnswer = index; }
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

    // ROADMEND_ALERT_ANSWER as a button index; 0 when unset or not a whole number.
    static int AlertAnswerFromEnvironment();

  protected:
    // Runs the batched drawing into the surface.
    void Present(const std::vector<SDL_Rect>& changed) override;

  private:
    SDL_Surface* _surface = nullptr;
    int _alertAnswer = 0;
    std::vector<std::string> _openedUrls;
};

}  // namespace engine::sdl
