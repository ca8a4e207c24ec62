/*
 * Turns the stored integer into a three-way answer and back, and words the text that tells the
 * player what is sent. The overloads without a store fetch the current runtime's store and hand
 * over to those that take one, so the reading and writing rules stand in one place.
 */
#include "framework/settings/EventSharing.h"

#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "framework/settings/TvlBuildSettings.h"

namespace Tavrel {

EventSharing::Answer EventSharing::answer() {
    if (!engine::Runtime::HasCurrent()) return Answer::NotAsked;
    return answer(engine::Runtime::Current().settings());
}

EventSharing::Answer EventSharing::answer(const engine::SettingsStore& store) {
    if (!store.HasKey(KEY)) return Answer::NotAsked;
    return store.GetInt(KEY, 0) == 1 ? Answer::Yes : Answer::No;
}

void EventSharing::Set(bool share) {
    // Without a runtime the choice is dropped, not queued.
    if (engine::Runtime::HasCurrent()) Set(engine::Runtime::Current().settings(), share);
}

void EventSharing::Set(engine::SettingsStore& store, bool share) {
    store.SetInt(KEY, share ? 1 : 0);
}

std::string EventSharing::Description() {
    // DEV_STABLE, STAGE and SERVICE all name the service host.
    std::string host = TvlBuildSettings::IsDev() ? TvlBuildSettings::AD_LOG_DEV_HOST()
                                                 : TvlBuildSettings::AD_LOG_SERVICE_HOST();
    if (host.empty()) host = "the maker's log server";
    return "Ad events (offered, shown, watched, failed) with a random player id go to " + host +
           ", and the attribution SDK gets \"first_open\" at each start. Nothing is sent until "
           "you say yes; change it any time in Settings.";
}

}  // namespace Tavrel
