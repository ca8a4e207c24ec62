/*
 * Opens the real garage scene, drives it with clicks, key events and stepped time, and compares
 * what it shows with the state behind it. A test sets up the static game state first (view count,
 * owned cars, connection, recorded scene), because the scene draws itself from that state when it
 * opens. Results are then read from the controller's widgets, from CarManager and from the
 * settings store. Animations, fades and ad answers take simulated time, so those checks follow
 * StepUntil or StepSeconds.
 */
#include "game/scenes/GarageScene.h"

#include <algorithm>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsLogController.h"
#include "framework/settings/EventSharing.h"
#include "game/services/GachaController.h"
#include "game/shell/GarageController.h"
#include "tests/game/scenes/ShellSceneFixture.h"

namespace roadmend {
namespace {

constexpr const char* kADCar = "GarageScene/Canvas/ADCarButton";

// The helpers below read through the garage pointer, so a test has to call OpenGarage before using
// them. OwnedAdCars and VideoLoaded are the exceptions: they ask the static managers and work
// without an open scene.
class GarageSceneTest : public testing::ShellSceneFixture {
  protected:
    GarageController* OpenGarage() {
        // ASSERT macros need a function that returns void, so a missing controller is recorded
        // here without ending the test. The first test repeats the check with ASSERT_NE.
        garage = Open<GarageController>(kGarageSceneName, "GarageScene/GarageController");
        EXPECT_NE(garage, nullptr);
        return garage;
    }
    std::string Label() const { return garage->adCarButtonText->text; }
    bool LabelShown() const { return garage->adCarButtonText->gameObject()->activeSelf(); }
    // The steps of the counter display that are shown (1-based).
    std::vector<int> StepsShown() const {
        std::vector<int> shown;
        if (!garage->progress->activeSelf()) return shown;
        for (size_t i = 0; i < garage->progress->childCount(); ++i)
            if (garage->progress->child(i)->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }
    // Any sprite other than the AD_CAR_ON resource reads as "off", so that answer means "not the
    // lit sprite" and does not identify the one in use.
    std::string ButtonSprite() const {
        auto* image = garage->adCarButton->gameObject()->GetComponent<engine::Image>();
        return image->sprite == CachedResources::Load<engine::Sprite>(GarageController::AD_CAR_ON)
                   ? "on"
                   : "off";
    }
    // The items are looked up by car ID and hold the cars of the tab now listed, so carID must
    // belong to that tab.
    engine::Color CellColor(int carID) const {
        return garage->items().at(carID)->GetComponent<engine::Image>()->color;
    }
    // IDs come back in data order. Comparing a list taken before an action with one taken after it
    // shows which car was handed out, without assuming which one the garage picks.
    std::vector<int> OwnedAdCars() const {
        std::vector<int> owned;
        for (int id : CarManager::GetCarData(CarUnlockCond::AD))
            if (CarManager::HasCar(id)) owned.push_back(id);
        return owned;
    }

    // Static and without arguments, so it can be passed to StepUntil directly as the condition to
    // wait for.
    static bool VideoLoaded() {
        return TVLGSP::Ads::TvlMoPubManager::Instance().IsAdLoaded(
            TVLGSP::Ads::EMoPubAdType::REWARDED_VIDEO);
    }

    // Replaced at every OpenGarage. Once a test has left the scene, the pointer is not read again
    // until the garage has been reopened.
    GarageController* garage = nullptr;
};

TEST_F(GarageSceneTest, OpensWithEveryFieldWiredAndTheAdCarsInDataOrder) {
    OpenGarage();
    ASSERT_NE(garage, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty error list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    const auto& cars = CarManager::GetCarData(CarUnlockCond::AD);
    ASSERT_EQ(garage->items().size(), cars.size());
    // Rounds up to whole rows of four: 8 cars give 11 / 4 = 2 rows, 9 cars give 12 / 4 = 3.
    const int rows = static_cast<int>((cars.size() + 3) / 4);
    EXPECT_EQ(garage->rowCount(), rows);
    EXPECT_EQ(garage->currentCond(), CarUnlockCond::AD);
    EXPECT_FALSE(Shown("GarageScene/Canvas/Debug")) << "debug buttons only with --debug-controls";
}

// A full counter (4) turns the click into a free car instead of a video. With no count stored
// beforehand, the garage has to create the full value itself when it opens.
TEST_F(GarageSceneTest, FirstVisitHandsOutAFreeCarThenCountsFromZero) {
    SetOnline(true);
    OpenGarage();
    auto& store = runner->runtime().settings();
    // The -1 default tells a key that was never written from a stored count of 0.
    EXPECT_EQ(store.GetInt("ad_view_count", -1), 4) << "created full";
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(StepsShown(), std::vector<int>{4});
    const auto ownedBefore = OwnedAdCars();

    Click(kADCar);
    std::vector<int> owned;
    for (int id : OwnedAdCars())
        if (std::find(ownedBefore.begin(), ownedBefore.end(), id) == ownedBefore.end())
            owned.push_back(id);
    ASSERT_EQ(owned.size(), 1u);
    // Ownership, the zeroed counter and the new label are all checked straight after the click,
    // before the reveal has run: the gift does not depend on the animation finishing. Untouchable
    // is up meanwhile to hold back input.
    EXPECT_TRUE(garage->scrolling());
    EXPECT_TRUE(Shown("GarageScene/Canvas/Untouchable"));
    EXPECT_TRUE(garage->gacha->GetComponent<GachaController>()->IsAnimating());
    EXPECT_EQ(store.GetInt("ad_view_count", -1), 0);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "4 LEFT");
    EXPECT_TRUE(StepsShown().empty());
    EXPECT_NE(CarManager::GetCurrentCarID(), owned[0]) << "owned, not driven";

    // Reveal (2 s), scroll (1 s), unlock (0.6 s): then the cell shows the car and input is back.
    StepUntil([&] { return !garage->scrolling(); }, 5);
    EXPECT_FALSE(garage->scrolling());
    EXPECT_FALSE(Shown("GarageScene/Canvas/Untouchable"));
    EXPECT_EQ(CellColor(owned[0]), GarageController::OWNED_CAR_COLOR);
    auto* picture = garage->items().at(owned[0])->Find("Button/Car");
    EXPECT_EQ(picture->transform().localScale().x, 3);
}

// The label counts down while the step display counts up: after two videos it reads 4 - 2 = "2
// LEFT" and step 2 is lit.
TEST_F(GarageSceneTest, WatchedVideosFillTheCounterAndOnlyAShownOneCounts) {
    SetOnline(true);
    // Without this the counter would be created full, and the first click would give a car instead
    // of playing a video.
    CarManager::SetADViewCount(0);
    OpenGarage();
    EXPECT_EQ(Label(), "4 LEFT");
    EXPECT_TRUE(StepsShown().empty());
    for (int watched = 1; watched <= 2; ++watched) {
        // A video has to be loaded again before each click, and the click's reward arrives later,
        // so every round waits twice: for the ad, then for the count.
        StepUntil(VideoLoaded, 5);
        Click(kADCar);
        StepUntil([&] { return CarManager::GetADViewCount() == watched; }, 5);
    }
    EXPECT_EQ(Label(), "2 LEFT");
    EXPECT_EQ(StepsShown(), std::vector<int>{2});

    // The choice has to be in the environment before Reset, because the network's settings are
    // built from the environment there. After the reset a video must load again, hence the new
    // wait.
    env.Set("ROADMEND_AD_CHOICE", "close");
    adsdk::AdNetwork::Instance().Reset(
        adsdk::AdNetworkSettings::FromEnvironment(adsdk::PlayerChoice::Manual));
    StepUntil(VideoLoaded, 5);
    Click(kADCar);
    // A reward that should not come cannot be waited for, so a fixed three seconds pass, giving a
    // wrong one time to arrive before the count is read.
    runner->StepSeconds(3);
    EXPECT_EQ(CarManager::GetADViewCount(), 2) << "a video closed early earns nothing";
    EXPECT_EQ(Label(), "2 LEFT");
}

TEST_F(GarageSceneTest, TheVideoOfferIsReportedOnlyOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Restarts the fixture by hand so that the online pass inherits nothing from the offline
        // one. The connection, the sharing answer and the empty queue must be set after SetUp and
        // before the garage opens, since opening is what queues the record.
        TearDown();
        SetUp();
        SetOnline(online);
        Tavrel::EventSharing::Set(true);  // the player shares events: what is reported is queued
        auto& events = TVLGSP::AdsLogController::Instance();
        events.Initialize(5, false);  // an empty queue
        OpenGarage();
        // The offer's record is queued (and being sent) from the garage's first frame online.
        EXPECT_EQ(events.queuedCount() > 0 || events.draining(), online);
    }
}

TEST_F(GarageSceneTest, AWatchedVideoCountsWhenTheGarageIsLeftBeforeItsAnswer) {
    SetOnline(true);
    CarManager::SetADViewCount(0);
    OpenGarage();
    StepUntil(VideoLoaded, 5);
    Click(kADCar);
    auto onScreen = [] { return adsdk::AdNetwork::Instance().current() != nullptr; };
    // Waiting for the ad to appear comes first: before it is shown, "not on screen" is already
    // true, and the next wait would end at once without any video having played.
    StepUntil(onScreen, 2);
    StepUntil([&] { return !onScreen(); }, 10);
    // The answer comes a moment after the close: the player has gone back to the menu.
    ASSERT_TRUE(engine::Scenes::Load(kMainSceneName));
    runner->StepSeconds(2.0);
    // The garage is gone by now, so the count must reach CarManager without needing that scene.
    EXPECT_EQ(CarManager::GetADViewCount(), 1);
}

// SetOnline is not called, so this relies on the connection state the fixture starts with.
TEST_F(GarageSceneTest, OfflineTheCountingButtonIsOffButAFullOneStillGives) {
    struct Case {
        int count;
        bool interactable;
        const char* sprite;
        bool progressShown;
    };
    // The full case has to stay last: the click after the loop uses the garage it leaves open,
    // where a count of 4 gives a car without a connection.
    for (const Case& c : {Case{2, false, "off", false}, Case{4, true, "on", true}}) {
        CarManager::SetADViewCount(c.count);
        OpenGarage();
        EXPECT_EQ(garage->adCarButton->interactable(), c.interactable) << c.count;
        EXPECT_EQ(ButtonSprite(), c.sprite) << c.count;
        EXPECT_EQ(garage->progress->activeSelf(), c.progressShown) << c.count;
    }
    const size_t before = OwnedAdCars().size();
    Click(kADCar);
    EXPECT_EQ(OwnedAdCars().size(), before + 1);
}

TEST_F(GarageSceneTest, NineCarsMakeRowsOfFourFourAndOne) {
    // Replaces the game data with nine ad cars, and must run before OpenGarage, which builds the
    // rows from it.
    Statics::Init(R"({"cars": {"1": {"unlock": "ad"}, "2": {"unlock": "ad"}, "3": {"unlock": "ad"},
        "4": {"unlock": "ad"}, "5": {"unlock": "ad"}, "6": {"unlock": "ad"}, "7": {"unlock": "ad"},
        "8": {"unlock": "ad"}, "9": {"unlock": "ad"}}})");
    OpenGarage();
    ASSERT_EQ(garage->rowCount(), 3);
    auto* content = garage->garageScroll->content->gameObject();
    std::vector<size_t> cells;
    // Rows marked for destruction can still be listed as children, so they are skipped; counting
    // them would add cells that are on their way out.
    for (const auto& row : content->children())
        if (!row->destroyPending()) cells.push_back(row->childCount());
    EXPECT_EQ(cells, (std::vector<size_t>{4, 4, 1}));
}

// A target of 1 is the top of the list and 0 the bottom. The expected values fit 1 - row / rows,
// so row 2 of 5 gives 0.6, except that the last row goes fully to the bottom: row 1 of 2 gives 0,
// not 0.5. A single row is also the last one, hence 0.
TEST_F(GarageSceneTest, ScrollTargetsByRow) {
    struct Case {
        int row, rows;
        float target;
    };
    for (const Case& c :
         {Case{0, 5, 1.0f}, Case{2, 5, 0.6f}, Case{4, 5, 0.0f}, Case{1, 2, 0.0f}, Case{0, 1, 0.0f}})
        EXPECT_FLOAT_EQ(GarageController::ScrollTarget(c.row, c.rows), c.target)
            << c.row << " of " << c.rows;
}

TEST_F(GarageSceneTest, ChoosingACarRecoloursTwoCellsAndIsKeptAcrossVisits) {
    CarManager::Init();
    const auto& cars = CarManager::GetCarData(CarUnlockCond::AD);
    // Two cars take part in the change; a third is needed to show that other cells keep their
    // colour.
    ASSERT_GE(cars.size(), 3u);
    CarManager::AddCar(cars[0]);
    CarManager::AddCar(cars[1]);
    CarManager::SetCurrentCarID(cars[0]);
    OpenGarage();
    // Every cell's colour is kept, not just the two expected to change, so an unwanted repaint
    // elsewhere shows up in the changed set.
    std::map<int, engine::Color> before;
    for (const auto& [id, cell] : garage->items())
        before[id] = cell->GetComponent<engine::Image>()->color;
    EXPECT_EQ(before[cars[0]], GarageController::CURRENT_CAR_COLOR);

    // The second car in data order is among the first four, so its cell is in Row_0.
    Click("GarageScene/Canvas/Scroll/Content/Row_0/Cell_" + std::to_string(cars[1]) + "/Button");
    std::set<int> changed;
    for (const auto& [id, cell] : garage->items())
        if (!(cell->GetComponent<engine::Image>()->color == before[id])) changed.insert(id);
    EXPECT_EQ(changed, (std::set<int>{cars[0], cars[1]}));
    EXPECT_EQ(CarManager::GetCurrentCarID(), cars[1]);
    EXPECT_EQ(runner->runtime().settings().GetInt("current_car_id", -1), cars[1]);

    Click("GarageScene/Canvas/Header/BackButton");
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    // The reopened scene has new cells, so their colours show that the choice was read back and
    // not merely left over from the click.
    OpenGarage();
    EXPECT_EQ(CellColor(cars[1]), GarageController::CURRENT_CAR_COLOR);
    EXPECT_EQ(CellColor(cars[0]), GarageController::OWNED_CAR_COLOR);
}

TEST_F(GarageSceneTest, StageTabListsStageCarsAndTurnsTheADCarButtonOff) {
    // getACarShown is the prompt on the Stage tab pointing at a waiting free car: hidden at a
    // count of 2, shown at 4, when the counter is full.
    struct Case {
        int count;
        bool getACarShown;
    };
    SetOnline(true);
    CarManager::Init();
    const auto& stageCars = CarManager::GetCarData(CarUnlockCond::Stage);
    ASSERT_GE(stageCars.size(), 2u);
    // Owning the second stage car but not the first gives the test one cell that may be chosen and
    // one that must refuse.
    CarManager::AddCar(stageCars[1]);
    auto tabColor = [](const engine::Ref<engine::Button>& tab) {
        return tab->gameObject()->GetComponent<engine::Image>()->color;
    };
    for (const Case& c : {Case{2, false}, Case{4, true}}) {
        CarManager::SetADViewCount(c.count);
        OpenGarage();
        // The scene opens on the AD tab, drawn so from its first frame.
        EXPECT_EQ(tabColor(garage->adTabButton), GarageController::TAB_SELECTED_COLOR);
        EXPECT_EQ(tabColor(garage->stageTabButton), GarageController::TAB_FADED_COLOR);
        // Remembered so that the end of the pass can restore it. Otherwise the second pass would
        // begin with stageCars[1] already current, and choosing it would prove nothing.
        const int current = CarManager::GetCurrentCarID();
        Click("GarageScene/Canvas/StageTab");
        EXPECT_EQ(garage->currentCond(), CarUnlockCond::Stage);
        EXPECT_FALSE(garage->adCarButton->interactable()) << c.count;
        EXPECT_EQ(ButtonSprite(), "off") << c.count;
        EXPECT_FALSE(garage->progress->activeSelf()) << c.count;
        EXPECT_EQ(garage->garageIcon->activeSelf(), c.getACarShown) << c.count;
        EXPECT_EQ(garage->getACarText->activeSelf(), c.getACarShown) << c.count;
        EXPECT_EQ(tabColor(garage->adTabButton), GarageController::TAB_FADED_COLOR);
        EXPECT_EQ(tabColor(garage->stageTabButton), GarageController::TAB_SELECTED_COLOR);
        ASSERT_EQ(garage->items().size(), stageCars.size());
        // Integer division finds the row: index 3 is in Row_0, index 4 in Row_1.
        for (size_t i = 0; i < stageCars.size(); ++i)
            EXPECT_TRUE(Shown("GarageScene/Canvas/Scroll/Content/Row_" + std::to_string(i / 4) +
                              "/Cell_" + std::to_string(stageCars[i])))
                << "data order " << i;

        const std::string row0 = "GarageScene/Canvas/Scroll/Content/Row_0/Cell_";
        runner->Click(row0 + std::to_string(stageCars[0]) + "/Button");
        runner->Step();
        EXPECT_EQ(CarManager::GetCurrentCarID(), current) << "a car not owned is not chosen";
        Click(row0 + std::to_string(stageCars[1]) + "/Button");
        EXPECT_EQ(CarManager::GetCurrentCarID(), stageCars[1]);
        EXPECT_EQ(CellColor(stageCars[1]), GarageController::CURRENT_CAR_COLOR);

        Click("GarageScene/Canvas/ADTab");
        EXPECT_EQ(garage->currentCond(), CarUnlockCond::AD);
        // Online, the button is on again even at a count of 2, since a video can still be watched;
        // offline the same count leaves it off.
        EXPECT_TRUE(garage->adCarButton->interactable()) << c.count;
        EXPECT_EQ(ButtonSprite(), "on") << c.count;
        EXPECT_TRUE(garage->progress->activeSelf()) << c.count;
        EXPECT_FALSE(garage->garageIcon->activeSelf()) << c.count;
        EXPECT_EQ(tabColor(garage->adTabButton), GarageController::TAB_SELECTED_COLOR);
        EXPECT_EQ(tabColor(garage->stageTabButton), GarageController::TAB_FADED_COLOR);
        CarManager::SetCurrentCarID(current);
    }
}

TEST_F(GarageSceneTest, DebugButtonsKeepClearOfTheADCarButton) {
    DebugControls::SetShown(true);
    OpenGarage();
    runner->Step();
    // Returns null for a missing object or rect after recording its path, so callers assert the
    // pointer before they use it.
    auto rectOf = [](const std::string& path) {
        auto* object = engine::Scenes::FindPath("GarageScene/Canvas/" + path);
        auto* rect = object ? engine::RectTransform::Of(object) : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        return rect;
    };
    engine::RectTransform* adCar = rectOf("ADCarButton");
    ASSERT_TRUE(adCar);
    // Screen pixels per layout unit, and the gap between tap targets the layout keeps.
    const float scale = adCar->screenRect().height / adCar->rect().height;
    // Layout sizes are turned into screen pixels so that the check holds at any window size: at a
    // scale of 0.5 the gap is 12 pixels.
    const float minGap = 24 * scale;
    // Screen y grows downwards, so the bottom edge is y plus height, and a button below it has the
    // larger y.
    const float adCarBottom = adCar->screenRect().y + adCar->screenRect().height;
    for (const char* debug : {"Debug/AddAllButton", "Debug/ResetAllButton"}) {
        engine::RectTransform* button = rectOf(debug);
        ASSERT_TRUE(button);
        // Half a pixel of slack absorbs rounding in the scaled height.
        EXPECT_GE(button->screenRect().height, 140 * scale - 0.5f) << debug;
        EXPECT_GE(button->screenRect().y - adCarBottom, minGap) << debug;
    }
}

TEST_F(GarageSceneTest, BackGoesToTheRecordedSceneWithTheEpisodeTune) {
    struct Case {
        const char* recorded;
        const char* opened;
    };
    // A recorded garage would lead back to itself, and an empty record names no scene; both fall
    // back to the menu.
    for (const Case& c : {Case{"GameScene", "GameScene"}, Case{"GarageScene", "MainScene"},
                          Case{"", "MainScene"}}) {
        // The previous pass ended with the garage recorded as the scene before. Clearing that lets
        // the empty case, which skips SetBeforeScene, start with no record.
        SharedData::ResetMemory();
        if (*c.recorded) SharedData::SetBeforeScene(c.recorded);
        OpenGarage();
        runner->StepSeconds(2.5);  // the garage tune has faded in
        EXPECT_EQ(BackgroundMusicManager::source()->clip,
                  CachedResources::Load<engine::AudioClip>("Sound/BGM/Garage"));
        Click("GarageScene/Canvas/Header/BackButton");
        EXPECT_EQ(engine::Scenes::ActiveName(), c.opened) << c.recorded;
        EXPECT_EQ(SharedData::beforeScene(), "GarageScene");
        runner->StepSeconds(2.5);  // 1.5 s out, then in again
        EXPECT_EQ(BackgroundMusicManager::source()->clip,
                  CachedResources::Load<engine::AudioClip>("Sound/BGM/Episode_1-1"))
            << c.recorded;
        // Full volume shows that the fade in has finished, not just that the clip was swapped.
        EXPECT_FLOAT_EQ(BackgroundMusicManager::source()->volume(),
                        BackgroundMusicManager::MUSIC_VOLUME);
    }
}

TEST_F(GarageSceneTest, EscapeLeavesForTheMenuButNotDuringAReveal) {
    OpenGarage();
    Click(kADCar);  // full on a first visit: the reveal starts
    runner->runtime().input().FeedKey("Escape", true);
    runner->Step();
    // The key is released here so that the later press counts as a new one.
    runner->runtime().input().FeedKey("Escape", false);
    runner->Step();
    EXPECT_EQ(engine::Scenes::ActiveName(), "GarageScene");
    StepUntil([&] { return !garage->scrolling(); }, 5);
    runner->runtime().input().FeedKey("Escape", true);
    // Two frames with the key still down: the scene changes, and the menu then sees a key that was
    // pressed before it opened. It must not take that as its own press.
    runner->Step(2);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    EXPECT_FALSE(runner->runtime().quitRequested()) << "the held key does not quit the menu";
}

}  // namespace
}  // namespace roadmend
