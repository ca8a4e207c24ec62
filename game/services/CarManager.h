#pragma once
// The player's car collection: every car of the static data split by how it is won, the cars
// owned, the one driven, and the rewarded videos watched towards a random car. Per-run state kept
// by the runtime, mirrored into three saved settings.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/rules/CarUnlockCond.h"
#include "game/services/Statics.h"

namespace engine {
class Prefab;
}

namespace roadmend {

class CarManager {
  public:
    CarManager() = delete;

    static void Init();
    static const std::vector<int>& GetCarData(CarUnlockCond cond);
    static int GetCurrentCarID();
    // Straight from the saved settings, for callers that run before the static data is read.
    static int GetCurrentCarIDPrefs();
    // A car from the "ad" list that the player does not own, or -1; with addCar it becomes owned.
    static int GetRandomCar(bool addCar);
    // The current car's checked record, or null when the static data has none.
    static const CarRecord* GetCurrentCarRecord();
    static void SetCurrentCarID(int carID);
    // False, changing nothing, when the car is owned already.
    static bool AddCar(int carID);
    static bool HasCar(int carID);
    static std::shared_ptr<engine::Prefab> GetCarPrefab(int carID);
    static std::string CarPrefabPath(int carID);
    static std::string GetUnlockedCars();
    static void SetUnlockedCars();
    static int GetADViewCount();
    // Clamped to at most AD_COUNT_FOR_RANDOM_CAR; returns what was written.
    static int SetADViewCount(int count);
    // Debug: forget the collection and start again with car 1.
    static void ResetAll();
    // Debug: own every car of the static data.
    static void GetAll();

    static bool isInit();
    // The cars owned, in the order they were won.
    static const std::vector<int>& unlockedCars();
    // Back to the uninitialised state of a new runtime, leaving the saved settings alone (tests).
    static void Reset();

  private:
    struct State;
    static State& S();
    static void EnsureInit();
    static void Build();
    static void Own(int carID);

    static constexpr const char* _unlockedCarsKey = "unlocked_cars";
    static constexpr const char* _currentCarIDKey = "current_car_id";
    static constexpr const char* _adViewCountKey = "ad_view_count";
};

}  // namespace roadmend
