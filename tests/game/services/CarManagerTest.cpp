/*
 * Checks how the static car service keeps its owned list, current car and ad view count in the
 * settings store, and how it draws from the static car data. No test has to call Init first: the
 * first call that needs the state loads it. Saved values must therefore be written before that
 * call, or after a Reset that makes the next load read them. Most checks compare the service's
 * answer with the raw stored string or number, so a change that stays in memory alone fails here.
 */
#include "game/services/CarManager.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "tests/game/services/ShellFixture.h"

namespace roadmend {
namespace {

using engine::SettingsStore;

// The ids are out of numeric order on purpose, so a list sorted by id would fail: the ad cars read
// 2, 5, 3. Car 9 has another unlock word and car 7 has none, so neither belongs to the ad or the
// stage list.
const char* kCars = R"({"cars": {
    "1": {"unlock": "stage"}, "2": {"unlock": "ad", "rotate": 1}, "5": {"unlock": "ad"},
    "3": {"unlock": "ad"}, "4": {"unlock": "stage"}, "9": {"unlock": "shop"}, "7": {}
}})";

class CarManagerTest : public testing::ShellFixture {
  protected:
    // The base SetUp comes first because it builds the runtime that the rest relies on. The
    // listener is added after the document is parsed, so errors logged by that parse do not count
    // in the tests.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(Statics::Init(kCars));
        _logId = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error) errors.push_back(m);
            });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the test object does.
        engine::Log::RemoveListener(_logId);
        ShellFixture::TearDown();
    }
    static std::string Saved() {
        // The fallback text tells a key that was never written from a list saved as an empty
        // string.
        return SettingsStore::Current().GetString("unlocked_cars", "<none>");
    }

    std::vector<std::string> errors;

  private:
    int _logId = 0;
};

// Reading is what writes the defaults here. The view count has its own first read: its key is
// still absent after the car list and current car are set up, and appears with GetADViewCount.
TEST_F(CarManagerTest, FirstStartWritesDefaults) {
    auto& store = SettingsStore::Current();
    EXPECT_EQ(CarManager::GetUnlockedCars(), "1");
    EXPECT_EQ(Saved(), "1");
    EXPECT_EQ(CarManager::GetCurrentCarID(), 1);
    EXPECT_EQ(store.GetInt("current_car_id", -1), 1);
    EXPECT_TRUE(CarManager::HasCar(1));
    EXPECT_FALSE(CarManager::HasCar(2));
    EXPECT_FALSE(store.HasKey("ad_view_count"));
    EXPECT_EQ(CarManager::GetADViewCount(), 4);
    EXPECT_EQ(store.GetInt("ad_view_count", -1), 4);
    EXPECT_TRUE(CarManager::isInit());
}

// GetCurrentCarIDPrefs answers from the store alone and leaves the service uninitialised, so it
// can be called before the static data exists.
TEST_F(CarManagerTest, CurrentCarFromPrefsNeedsNoStaticData) {
    Statics::Reset();  // nothing parsed, no resource either
    SettingsStore::Current().SetInt("current_car_id", 6);
    EXPECT_EQ(CarManager::GetCurrentCarIDPrefs(), 6);
    EXPECT_FALSE(CarManager::isInit());
}

TEST_F(CarManagerTest, SavedListKeepsFirstPlacesAndSkipsBrokenPieces) {
    struct Case {
        const char* saved;
        std::vector<int> owned;
        int errorLines;
        const char* afterAdd;  // after AddCar(5)
    };
    // In the third row "x", " 2" with its leading space and the empty piece after the last comma
    // are all dropped, yet the whole list gives a single error line. An empty saved string means
    // no cars at all, not the default car 1.
    const Case cases[] = {
        {"1,3,3,2", {1, 3, 2}, 0, "1,3,2,5"},
        {"4", {4}, 0, "4,5"},
        {"1,x,4, 2,", {1, 4}, 1, "1,4,5"},
        {"", {}, 0, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Without this Reset, Init would meet the state left by the previous row and the new
        // string would not be what is tested.
        CarManager::Reset();
        errors.clear();
        SettingsStore::Current().SetString("unlocked_cars", c.saved);
        CarManager::Init();
        EXPECT_EQ(CarManager::unlockedCars(), c.owned);
        EXPECT_EQ(static_cast<int>(errors.size()), c.errorLines);
        EXPECT_EQ(Saved(), c.saved);  // nothing is written until a change
        EXPECT_TRUE(CarManager::AddCar(5));
        EXPECT_EQ(Saved(), c.afterAdd);
    }
}

TEST_F(CarManagerTest, AddCarOfAnOwnedCarChangesNothing) {
    SettingsStore::Current().SetString("unlocked_cars", "1,3");
    EXPECT_FALSE(CarManager::AddCar(3));
    EXPECT_EQ(Saved(), "1,3");
    EXPECT_TRUE(CarManager::AddCar(42));  // ids outside the static data are kept too
    EXPECT_TRUE(CarManager::HasCar(42));
    EXPECT_EQ(Saved(), "1,3,42");
}

// The expected order is that of kCars, not of the ids.
TEST_F(CarManagerTest, ListsFollowDocumentOrder) {
    EXPECT_EQ(CarManager::GetCarData(CarUnlockCond::AD), (std::vector<int>{2, 5, 3}));
    EXPECT_EQ(CarManager::GetCarData(CarUnlockCond::Stage), (std::vector<int>{1, 4}));
}

TEST_F(CarManagerTest, RandomDrawPicksAnUnownedAdCarUniformly) {
    // With 1 and 5 owned, the ad cars left to draw are 2 and 3.
    SettingsStore::Current().SetString("unlocked_cars", "1,5");
    std::map<int, int> counts;
    // Fixed seeds make the counts repeatable. An even draw gives each car about 200 of the 400, so
    // the bound of 150 leaves room for chance but catches a clear bias. Exactly two keys in the
    // map also rules out an owned car or a -1 among the results.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        engine::Random::InitState(seed);
        ++counts[CarManager::GetRandomCar(false)];
    }
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[2], 150);
    EXPECT_GT(counts[3], 150);
    EXPECT_EQ(Saved(), "1,5");  // drawing alone owns nothing

    // Passing true also adds the drawn car to the saved list. That leaves one candidate for the
    // next draw, and after it none, which gives -1 and leaves the list as it is.
    const int won = CarManager::GetRandomCar(true);
    EXPECT_TRUE(won == 2 || won == 3);
    EXPECT_TRUE(CarManager::HasCar(won));
    EXPECT_EQ(Saved(), "1,5," + std::to_string(won));
    const int last = CarManager::GetRandomCar(true);
    EXPECT_EQ(last, won == 2 ? 3 : 2);
    EXPECT_EQ(CarManager::GetRandomCar(false), -1);
    EXPECT_EQ(CarManager::GetRandomCar(true), -1);
    EXPECT_EQ(Saved(), "1,5," + std::to_string(won) + "," + std::to_string(last));
}

TEST_F(CarManagerTest, ViewCountIsClampedAboveOnly) {
    // 4 is the upper limit, so 7 is stored as 4, while -1 passes through unchanged. SetADViewCount
    // returns the value it stored, not the one it was given.
    const std::pair<int, int> cases[] = {{7, 4}, {4, 4}, {3, 3}, {0, 0}, {-1, -1}};
    for (auto [count, written] : cases) {
        EXPECT_EQ(CarManager::SetADViewCount(count), written) << count;
        EXPECT_EQ(CarManager::GetADViewCount(), written) << count;
    }
}

TEST_F(CarManagerTest, ArtPathsHaveAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{1, "Art/Sprites/Car/Prefab/Car_01"},
                                                 {7, "Art/Sprites/Car/Prefab/Car_07"},
                                                 {10, "Art/Sprites/Car/Prefab/Car_10"},
                                                 {123, "Art/Sprites/Car/Prefab/Car_123"}};
    for (auto [id, path] : cases) EXPECT_EQ(CarManager::CarPrefabPath(id), path);
    // No prefab file is written for this car, so IsCached shows here that the path was asked for,
    // not that art was found.
    CarManager::GetCarPrefab(7);
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Car/Prefab/Car_07"));
}

TEST_F(CarManagerTest, CurrentCarIsSavedAndItsArtCached) {
    CarManager::SetCurrentCarID(3);
    EXPECT_EQ(SettingsStore::Current().GetInt("current_car_id"), 3);
    EXPECT_EQ(CarManager::GetCurrentCarID(), 3);
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Car/Prefab/Car_03"));
}

TEST_F(CarManagerTest, CurrentCarRecord) {
    CarManager::SetCurrentCarID(2);
    const CarRecord* record = CarManager::GetCurrentCarRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, 2);
    EXPECT_EQ(record->rotate, 1);
    EXPECT_TRUE(record->Turns());
    // An id without static data is accepted as the current car; callers of GetCurrentCarRecord
    // must be ready for null.
    CarManager::SetCurrentCarID(42);
    EXPECT_EQ(CarManager::GetCurrentCarRecord(), nullptr);
}

TEST_F(CarManagerTest, ResetAllStartsOverWithCarOne) {
    CarManager::AddCar(2);
    CarManager::AddCar(4);
    CarManager::SetCurrentCarID(2);
    CarManager::SetADViewCount(1);
    CarManager::ResetAll();
    for (int id : {2, 3, 4, 5, 7, 9}) EXPECT_FALSE(CarManager::HasCar(id)) << id;
    EXPECT_TRUE(CarManager::HasCar(1));
    EXPECT_EQ(CarManager::GetCurrentCarID(), 1);
    EXPECT_EQ(Saved(), "1");
    EXPECT_EQ(CarManager::GetADViewCount(), 4);
    // The lists taken from the static data are still complete after the reset, which clears the
    // player's progress and not the document.
    EXPECT_EQ(CarManager::GetCarData(CarUnlockCond::AD), (std::vector<int>{2, 5, 3}));
}

TEST_F(CarManagerTest, GetAllOwnsEveryCarInDocumentOrder) {
    CarManager::SetCurrentCarID(4);
    CarManager::GetAll();
    // Cars 9 and 7 are included although they are in neither unlock list. Car 1 was owned already
    // and is not written twice.
    EXPECT_EQ(Saved(), "1,2,5,3,4,9,7");
    EXPECT_EQ(CarManager::GetCurrentCarID(), 4);
    EXPECT_EQ(CarManager::GetRandomCar(false), -1);
}

TEST_F(CarManagerTest, StaticDataWithoutCarsGivesEmptyListsAndOneLine) {
    // This second Init replaces the document from SetUp before the service has read it.
    ASSERT_TRUE(Statics::Init(R"({"levels": {}})"));
    errors.clear();  // the document check's own lines ("cars" is missing ...)
    CarManager::Init();
    EXPECT_TRUE(CarManager::GetCarData(CarUnlockCond::AD).empty());
    EXPECT_TRUE(CarManager::GetCarData(CarUnlockCond::Stage).empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(CarManager::GetRandomCar(true), -1);
    EXPECT_TRUE(CarManager::HasCar(1));
}

}  // namespace
}  // namespace roadmend
