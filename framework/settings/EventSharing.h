#pragma once
// The player's word on sharing anonymous play and ad events, kept in the settings store under
// "share_events": 1 yes, 0 no, absent while the player has not been asked (any other value reads
// as no). Until the answer is yes the ad event log posts nothing (its records are dropped, not
// kept for later) and the attribution SDK is neither started nor given an event.

#include <string>

namespace engine {
class SettingsStore;
}

namespace Tavrel {

class EventSharing {
  public:
    static constexpr const char* KEY = "share_events";

    enum class Answer { NotAsked, Yes, No };

    // The current runtime's store; NotAsked when there is no runtime.
    static Answer answer();
    static Answer answer(const engine::SettingsStore& store);
    static bool asked() { return answer() != Answer::NotAsked; }
    static bool allowed() { return answer() == Answer::Yes; }

    // Stores the answer in the current runtime's store (or in `store`).
    static void Set(bool share);
    static void Set(engine::SettingsStore& store, bool share);

    // What is sent and to whom, for the question and the settings: the ad event log's host from
    // the build settings of this deploy level, and the attribution SDK's event.
    static std::string Description();
};

}  // namespace Tavrel
