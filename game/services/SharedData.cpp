#include "game/services/SharedData.h"

#include "engine/settings/SettingsStore.h"

namespace roadmend {

namespace {

engine::SettingsStore& Store() {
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
    return ReadInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteBool(const char* key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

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
    return _hasBeforeScene ? _beforeScene : "MainScene";
}

void SharedData::SetBeforeScene(const std::string& sceneName) {
    _beforeScene = sceneName;
    _hasBeforeScene = true;
}

const Statics::Node* SharedData::currentLevelData() {
    return Statics::Val({"levels", std::to_string(stageID())});
}

const Statics::Node* SharedData::currentEpisodeData() {
    return Statics::Val({"episodes", episodeID()});
}

void SharedData::ResetMemory() {
    isOnline = false;
    countryCode.clear();
    episodeChanged = false;
    stageResult = Result::None;
    loadedEpisodeID.clear();
    backupStageData.clear();
    backupFixedData.clear();
    backupFlipData.clear();
    _beforeScene.clear();
    _hasBeforeScene = false;
}

}  // namespace roadmend
