/*
 * Runs the start-up of the game as one coroutine that ends by loading the next scene. Start
 * empties the step trace and launches StartUp, which begins two prefab loads early, does the
 * online, country, sharing and ad steps while they run, and waits for both before the background
 * and car managers are set up. Frame waits between the steps spread the work over several frames.
 * Note records each step reached in a trace that the static trace() can read without an instance.
 */
#include "game/shell/PreloadController.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "framework/ads/TvlAppsFlyerConfiguration.h"
#include "framework/ads/TvlMoPubManager.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/settings/EventSharing.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "game/shell/ShareEventsPanel.h"

namespace roadmend {

namespace {
// The unsigned char parameter matters: std::toupper is undefined for negative values, which a
// plain char may hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

struct PreloadController::State {
    std::vector<Step> trace;
};

std::vector<PreloadController::Step>& PreloadController::Trace() {
    return engine::RuntimeState<State>().trace;
}

const std::vector<PreloadController::Step>& PreloadController::trace() {
    return Trace();
}

void PreloadController::Start() {
    Trace().clear();
    StartSequence(StartUp());
}

engine::Sequence PreloadController::StartUp() {
    co_await engine::Wait(FIRST_WAIT);
    Note("waited");

    // Started before the slower steps so that loading overlaps them; the handles are awaited
    // further down.
    StartLoads();
    SharedData::isOnline() =
        engine::Runtime::Current().reachability() != engine::Reachability::NotReachable;
    Note(SharedData::isOnline() ? "online" : "offline");
    co_await engine::PromptNextFrame();

    // Nothing below waits for the answer, so later steps can't rely on countryCode being filled
    // in.
    GetCountryCode(mainActivityName,
                   [](const std::string& country) { SharedData::countryCode() = country; });
    Note("country asked");
    co_await engine::PromptNextFrame();

    // Offline, the sharing question, attribution and the ad manager are all skipped. Online, the
    // ad manager starts whatever the answer was; only attribution depends on it.
    if (SharedData::isOnline()) {
        co_await AskToShareEvents();
        if (Tavrel::EventSharing::allowed()) {
            TVLGSP::TvlAppsFlyerConfiguration::Instance().Initialze();
            TVLGSP::TvlAppsFlyerConfiguration::SendEvent(FIRST_OPEN_EVENT, std::nullopt);
            Note("attribution");
        } else {
            Note("attribution not started: events are not shared");
        }
        co_await engine::PromptNextFrame();
        TVLGSP::Ads::TvlMoPubManager::Instance().Initialize();
        Note("ad manager");
    }
    KeepObjectsAlive();
    co_await engine::PromptNextFrame();

    CachedResources::PreloadTile();
    Note("tiles");
    co_await engine::PromptNextFrame();

    ParseStaticData();
    Note("static data");
    // Both loads must have ended before the Init calls below. Awaiting them one after the other
    // costs no extra time, since both are already running.
    co_await _backgroundLoad;
    Note("background loaded");
    co_await _carLoad;
    Note("car loaded");

    BackgroundImageManager::Init(backgroundCamera.get());
    CarManager::Init();
    Note("background and cars");
    co_await engine::PromptNextFrame();

    Note(NEXT_SCENE);
    engine::Scenes::Load(NEXT_SCENE);
}

engine::Sequence PreloadController::AskToShareEvents() {
    // An answer given earlier stands, so the player isn't asked again.
    if (Tavrel::EventSharing::asked()) co_return;
    if (!sharePanel || !sharePanel->canAsk()) {
        // Nothing can ask, so nothing is shared this run; the next start asks again.
        engine::Log::Error("PreloadScene: no panel to ask whether to share events; none are sent");
        co_return;
    }
    sharePanel->Ask();
    Note("sharing asked");
    // There is no time limit: start-up stays here, and the next scene isn't loaded, until the
    // question is answered.
    co_await engine::WaitUntil([] { return Tavrel::EventSharing::asked(); });
    Note(Tavrel::EventSharing::allowed() ? "sharing: yes" : "sharing: no");
    co_await engine::PromptNextFrame();
}

void PreloadController::StartLoads() {
    // Episode and car are read once here; a later change doesn't alter which prefabs this run
    // loads.
    const std::string episode = SharedData::episodeID();
    const int carID = CarManager::GetCurrentCarIDPrefs();
    _backgroundLoad = StartSequence(CachedResources::LoadAsync<engine::Prefab>(
        BackgroundImageManager::PREFAB_PREFIX + episode));
    _carLoad =
        StartSequence(CachedResources::LoadAsync<engine::Prefab>(CarManager::CarPrefabPath(carID)));
}

void PreloadController::KeepObjectsAlive() {
    // Must run before the scene change. References that are not set are skipped.
    for (const auto* kept : {&backgroundCamera, &backgroundMusic, &SFX})
        if (engine::SceneObject* object = kept->get()) engine::Scenes::KeepAlive(object);
    Note("kept alive");
}

void PreloadController::ParseStaticData() {
    // Without the document the menu still opens; stages and cars are then absent.
    Statics::Load();
}

void PreloadController::GetCountryCode(const std::string& inMainActivityName,
                                       std::function<void(const std::string&)> outCountry) {
    auto& bridge = TavrelNativeExtension::Instance();
    bridge.Initialize(
        [&bridge, outCountry = std::move(outCountry)](bool /*success*/) {
            // The success flag is ignored. Missing device data gives an empty string, and a
            // country "us" arrives as "US".
            if (!outCountry) return;
            const auto* device = bridge.DeviceData();
            outCountry(device ? Upper(device->Country()) : std::string());
        },
        inMainActivityName, TvlEnums::EPlatformType::Android);
}

// Steps with the same frame number ran without a frame between them: "waited" and "online" share
// one, "country asked" comes later.
void PreloadController::Note(std::string step) {
    Trace().push_back({std::move(step), engine::Time::frameCount()});
}

}  // namespace roadmend
