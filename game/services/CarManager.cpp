/*
 * Keeps the car collection in memory and writes changes back to the settings store. Build fills
 * the state from two sources: the saved strings give the owned and current cars, and the static
 * document gives the lists of cars to win. Most queries build the state on first use through
 * EnsureInit. Changes to ownership go through Own, which keeps list and set in step, and
 * SetUnlockedCars then saves the whole list.
 */
#include "game/services/CarManager.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefab/Prefab.h"
#include "engine/settings/SettingsStore.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/CarArt.h"

namespace roadmend {

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}

// The whole piece must be a number that fits an int: "12" passes, while "", "12x" and " 12" fail,
// as from_chars skips no spaces.
bool ParseId(std::string_view text, int& id) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

int ReadCurrentCarID(const char* key) {
    if (!Store().HasKey(key)) Store().SetInt(key, 1);
    return Store().GetInt(key, 1);
}

}  // namespace

struct CarManager::State {
    // The vector keeps the order of winning and is what gets saved; the set answers HasCar
    // quickly. Both must hold the same ids.
    std::vector<int> unlockedCars;
    std::unordered_set<int> owned;
    int currentCarID = 1;
    std::vector<int> adCars;
    std::vector<int> stageCars;
    bool isInit = false;
};

CarManager::State& CarManager::S() {
    return engine::RuntimeState<State>();
}

void CarManager::EnsureInit() {
    if (!S().isInit) Init();
}

void CarManager::Init() {
    if (S().isInit) return;
    Build();
}

void CarManager::Own(int carID) {
    // The insert reports whether the id is new, so a saved "1,2,1" yields 1 and 2 once each.
    if (S().owned.insert(carID).second) S().unlockedCars.push_back(carID);
}

// Must not call anything that goes through EnsureInit, such as HasCar or AddCar: isInit is still
// false here, so that would start Build again without end.
void CarManager::Build() {
    // ResetAll runs this again over filled lists, so they are emptied first.
    S().unlockedCars.clear();
    S().owned.clear();
    S().adCars.clear();
    S().stageCars.clear();

    const std::string saved = GetUnlockedCars();
    std::string skipped;
    if (!saved.empty()) {
        size_t start = 0;
        // Splits at commas and keeps empty pieces: "1,,7" gives "1", "" and "7", of which the
        // middle one is reported and skipped. The last piece has no comma after it and ends the
        // loop.
        while (true) {
            const size_t comma = saved.find(',', start);
            const std::string_view piece = std::string_view(saved).substr(
                start, comma == std::string::npos ? std::string::npos : comma - start);
            int id = 0;
            if (ParseId(piece, id))
                Own(id);
            else
                skipped += (skipped.empty() ? "\"" : ", \"") + std::string(piece) + "\"";
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (!skipped.empty())
        engine::Log::Error("CarManager: saved \"unlocked_cars\" (" + engine::Log::Quote(saved) +
                           ") has pieces that are not car ids: " + engine::Log::Quote(skipped) +
                           "; they are skipped");

    S().currentCarID = ReadCurrentCarID(_currentCarIDKey);

    // The document's own checks have named every car record they could not read.
    const StaticDocument* document = Statics::Document();
    if (!document || document->cars().empty()) {
        engine::Log::Error("CarManager: the static data has no cars; no car can be won");
    } else {
        // A car with any other unlock value joins neither list.
        for (const CarRecord& car : document->cars()) {
            if (car.unlock == "ad")
                S().adCars.push_back(car.id);
            else if (car.unlock == "stage")
                S().stageCars.push_back(car.id);
        }
    }
    // The result is dropped; the call is there to put the driven car's prefab in the cache.
    GetCarPrefab(S().currentCarID);
    S().isInit = true;
}

const std::vector<int>& CarManager::GetCarData(CarUnlockCond cond) {
    EnsureInit();
    return cond == CarUnlockCond::AD ? S().adCars : S().stageCars;
}

int CarManager::GetCurrentCarID() {
    EnsureInit();
    return S().currentCarID;
}

int CarManager::GetCurrentCarIDPrefs() {
    return ReadCurrentCarID(_currentCarIDKey);
}

int CarManager::GetRandomCar(bool addCar) {
    EnsureInit();
    std::vector<int> candidates;
    for (int id : S().adCars)
        if (!HasCar(id)) candidates.push_back(id);
    if (candidates.empty()) return -1;
    // Indexing this way relies on Range leaving out its upper bound.
    const int picked = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    if (addCar) AddCar(picked);
    return picked;
}

const CarRecord* CarManager::GetCurrentCarRecord() {
    EnsureInit();
    const StaticDocument* document = Statics::Document();
    return document ? document->Car(S().currentCarID) : nullptr;
}

// Works before Init as well, since Build later reads the current car from the setting written
// here.
void CarManager::SetCurrentCarID(int carID) {
    S().currentCarID = carID;
    Store().SetInt(_currentCarIDKey, carID);
    GetCarPrefab(carID);  // cached for the next scene
}

bool CarManager::AddCar(int carID) {
    EnsureInit();
    if (HasCar(carID)) return false;
    Own(carID);
    SetUnlockedCars();
    return true;
}

bool CarManager::HasCar(int carID) {
    EnsureInit();
    return S().owned.contains(carID);
}

std::string CarManager::CarPrefabPath(int carID) {
    return CarArt::PrefabPath(carID);
}

std::shared_ptr<engine::Prefab> CarManager::GetCarPrefab(int carID) {
    return CachedResources::Load<engine::Prefab>(CarPrefabPath(carID));
}

std::string CarManager::GetUnlockedCars() {
    // The default is written on first read, so a new player owns car 1 and the key exists from
    // then on.
    if (!Store().HasKey(_unlockedCarsKey)) Store().SetString(_unlockedCarsKey, "1");
    return Store().GetString(_unlockedCarsKey, "1");
}

void CarManager::SetUnlockedCars() {
    std::string joined;
    // Ids 1, 4 and 7 become "1,4,7", the form that Build splits again.
    for (int id : S().unlockedCars) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    Store().SetString(_unlockedCarsKey, joined);
}

int CarManager::GetADViewCount() {
    // An unset count starts at the cap, the highest value SetADViewCount will write.
    if (!Store().HasKey(_adViewCountKey))
        Store().SetInt(_adViewCountKey, Constants::AD_COUNT_FOR_RANDOM_CAR);
    return Store().GetInt(_adViewCountKey, Constants::AD_COUNT_FOR_RANDOM_CAR);
}

int CarManager::SetADViewCount(int count) {
    const int written =
        count > Constants::AD_COUNT_FOR_RANDOM_CAR ? Constants::AD_COUNT_FOR_RANDOM_CAR : count;
    Store().SetInt(_adViewCountKey, written);
    return written;
}

// The keys go before Init, because Build reads the store; it then writes the defaults for the
// owned and current cars. The video count gets its default at the next GetADViewCount.
void CarManager::ResetAll() {
    Store().DeleteKey(_currentCarIDKey);
    Store().DeleteKey(_unlockedCarsKey);
    Store().DeleteKey(_adViewCountKey);
    S().isInit = false;
    Init();
}

void CarManager::GetAll() {
    EnsureInit();
    S().unlockedCars.clear();
    S().owned.clear();
    if (const StaticDocument* document = Statics::Document())
        for (const CarRecord& car : document->cars()) Own(car.id);
    SetUnlockedCars();
}

void CarManager::Reset() {
    engine::DropRuntimeState<State>();
}

bool CarManager::isInit() {
    return S().isInit;
}

const std::vector<int>& CarManager::unlockedCars() {
    // Unlike HasCar, this does not initialise, so the list is empty until something else has.
    return S().unlockedCars;
}

}  // namespace roadmend
