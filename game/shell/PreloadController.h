#pragma once
// The first scene's controller: one start-up sequence that brings every process-wide service up in
// a fixed order, one step per frame, warms the cache with what the main menu draws first, and opens
// "MainScene". After the first wait, a step's next frame comes as soon as it can (not held to the
// frame-rate cap): nothing but the frame boundary is waited for. Each step is noted with its frame
// in `trace`, kept for the process (start-up diagnostics and tests).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class SceneObject;
}

namespace roadmend {

class ShareEventsPanel;

class PreloadController : public engine::Component {
  public:
    static constexpr double FIRST_WAIT = 0.1;
    static constexpr const char* NEXT_SCENE = "MainScene";
    static constexpr const char* FIRST_OPEN_EVENT = "first_open";

    engine::Ref<engine::SceneObject> backgroundCamera;
    engine::Ref<engine::SceneObject> backgroundMusic;
    engine::Ref<engine::SceneObject> SFX;
    // Asks whether to share events on the first online start; the start waits for the answer.
    engine::Ref<ShareEventsPanel> sharePanel;
    static constexpr const char* mainActivityName = "com.fenwold.roadmend.MainActivity";

    struct Step {
        std::string name;
        uint64_t frame;
    };
    // The steps of this run's last start-up so far.
    static const std::vector<Step>& trace();

    void Start() override;

    // Initialises the native bridge and, whenever it answers, hands `outCountry` the device's
    // country upper-cased (empty when the host names none).
    static void GetCountryCode(const std::string& inMainActivityName,
                               std::function<void(const std::string&)> outCountry);

  private:
    engine::Sequence StartUp();
    void StartLoads();
    void StartServices(bool online);
    // Online with no answer stored yet: shows the question and waits for the player's word.
    engine::Sequence AskToShareEvents();
    void KeepObjectsAlive();
    static void ParseStaticData();
    static void Note(std::string step);

    engine::SequenceHandle _backgroundLoad;
    engine::SequenceHandle _carLoad;
    struct State;
    static std::vector<Step>& Trace();
};

}  // namespace roadmend
