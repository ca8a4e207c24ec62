/*
 * Serves two kinds of values: saved ones, read and written in the settings store under string
 * keys, and values of the run, kept in Memory and mostly handed out as references that callers
 * change in place. The lookups of the current stage and episode join the two services: they take
 * the saved ID and ask the static document for its record.
 */
#include "game/services/SharedData.h"

#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"

namespace roadmend {

namespace {

engine::SettingsStore& Store() {
    // Fetched at each use and not held, so the helpers below work on whichever store is current.
    return engine::SettingsStore::Current();
}

int ReadInt(const char* key, int defaultValue) {
    if (!Store().HasKey(key)) Store().SetInt(key, defaultValue);
    return Store().GetInt(key, defaultValue);
}

std::string ReadString(const char* key, const std::string& defaultValue) {
    if (!Store().HasKey(key)) Store().SetString(key, defaultValue);
    return Store().GetString(key, defaultValue);
}

bool ReadBool(const char* key, bool defaultValue) {
    // Booleans are stored as integers. With no key and a default of true, 1 is stored and the
    // comparison gives true; a stored 2 gives false.
    return ReadInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteBool(const char* key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

struct SharedData::Memory {
    bool isOnline = false;
    std::string countryCode;
    bool episodeChanged = false;
    Result stageResult = Result::None;
    std::string loadedEpisodeID;
    std::vector<std::string> backupStageData;
    std::vector<bool> backupFixedData;
    std::vector<bool> backupFlipData;
    std::string beforeScene;
    // Tells a stored name from none, so an empty name that was set is returned as it is and not
    // replaced by the default.
    bool hasBeforeScene = false;
};

SharedData::Memory& SharedData::M() {
    // The references handed out by the accessors point into this state, so fetch them again after
    // ResetMemory and do not keep them.
    return engine::RuntimeState<Memory>();
}

bool& SharedData::isOnline() {
    return M().isOnline;
}
std::string& SharedData::countryCode() {
    return M().countryCode;
}
bool& SharedData::episodeChanged() {
    return M().episodeChanged;
}
Result& SharedData::stageResult() {
    return M().stageResult;
}
std::string& SharedData::loadedEpisodeID() {
    return M().loadedEpisodeID;
}
std::vector<std::string>& SharedData::backupStageData() {
    return M().backupStageData;
}
std::vector<bool>& SharedData::backupFixedData() {
    return M().backupFixedData;
}
std::vector<bool>& SharedData::backupFlipData() {
    return M().backupFlipData;
}

std::string SharedData::episodeID() {
    return ReadString("episode_id", "1-1");
}
void SharedData::SetEpisodeID(const std::string& value) {
    Store().SetString("episode_id", value);
}
int SharedData::stageID() {
    return ReadInt("stage_id", 1);
}
void SharedData::SetStageID(int value) {
    Store().SetInt("stage_id", value);
}
int SharedData::allClearCount() {
    return ReadInt("all_clear_count", 0);
}
void SharedData::SetAllClearCount(int value) {
    Store().SetInt("all_clear_count", value);
}
int SharedData::hintCount() {
    return ReadInt("hint_count", 0);
}
void SharedData::SetHintCount(int value) {
    Store().SetInt("hint_count", value);
}

int SharedData::failCount() {
    return ReadInt("fail_count", 0);
}
void SharedData::SetFailCount(int value) {
    Store().SetInt("fail_count", value);
}
int SharedData::playCount() {
    return ReadInt("play_count", 0);
}
void SharedData::SetPlayCount(int value) {
    Store().SetInt("play_count", value);
}
bool SharedData::sfxOn() {
    return ReadBool("sfx_on", true);
}
void SharedData::SetSfxOn(bool value) {
    WriteBool("sfx_on", value);
}
bool SharedData::bgmOn() {
    return ReadBool("bgm_on", true);
}
void SharedData::SetBgmOn(bool value) {
    WriteBool("bgm_on", value);
}
bool SharedData::tutorialRotateFinished() {
    return ReadBool("tutorial_rotate_finished", false);
}
void SharedData::SetTutorialRotateFinished(bool value) {
    WriteBool("tutorial_rotate_finished", value);
}
bool SharedData::tutorialForkedFinished() {
    return ReadBool("tutorial_forked_finished", false);
}
void SharedData::SetTutorialForkedFinished(bool value) {
    WriteBool("tutorial_forked_finished", value);
}

std::string SharedData::beforeScene() {
    return M().hasBeforeScene ? M().beforeScene : "MainScene";
}

void SharedData::SetBeforeScene(const std::string& sceneName) {
    M().beforeScene = sceneName;
    M().hasBeforeScene = true;
}

const LevelRecord* SharedData::currentLevelData() {
    const StaticDocument* doc = Statics::Document();
    // The stage number is read from the store at each call. The record comes from the document
    // held at that moment, so look it up again after Statics::Init or Statics::UseFile has
    // replaced it.
    return doc ? doc->Level(stageID()) : nullptr;
}

const EpisodeRecord* SharedData::currentEpisodeData() {
    const StaticDocument* doc = Statics::Document();
    return doc ? doc->Episode(episodeID()) : nullptr;
}

bool SharedData::hasCurrentLevel() {
    const StaticDocument* doc = Statics::Document();
    // Asks whether the record is there, not whether it could be read, so this can be true while
    // currentLevelData gives null.
    return doc && doc->HasStage(stageID());
}

void SharedData::ResetMemory() {
    // Drops only the values of the run; progress and settings stay in the store.
    engine::DropRuntimeState<Memory>();
}

}  // namespace roadmend
