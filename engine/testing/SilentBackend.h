#pragma once
// A backend for tests that draws nothing: every frame it is asked to draw calls `onDraw`, and a
// screenshot fails unless a test overrides it. Sizes and the step are the offscreen runner's.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace engine::testing {

class SilentBackend : public Backend {
  public:
    std::function<void(Runtime&)> onDraw;

    bool PollEvents(InputState&) override { return true; }
    void Draw(Runtime& runtime) override;
    bool SaveScreenshot(const std::string&) override { return false; }
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    double FrameSeconds() override { return 1.0 / 60; }
    bool fixedStep() const override { return true; }
    std::string GetClipboard() override { return {}; }
    void SetClipboard(const std::string&) override {}
    void OpenURL(const std::string&) override {}
    // Dismissed at once.
    void ShowAlert(const std::string&, const std::string&, const std::vector<std::string>&,
                   std::function<void(int)> done) override;
    std::string graphicsDeviceName() const override { return "Test Surface"; }
};

}  // namespace engine::testing
