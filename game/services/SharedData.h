#pragma once
// The player's progress and settings (kept in the settings store) and the values that carry
// information from one scene to the next while the game runs.

#include <string>
#include <vector>

#include "game/rules/Result.h"
#include "game/services/Statics.h"

namespace roadmend {

class SharedData {
  public:
    SharedData() = delete;

    // Saved settings. A getter writes the default under its key when the key is missing; a saved
    // boolean reads true only when it is exactly 1.
    static std::string episodeID();
    static void SetEpisodeID(const std::string& value);
    static int stageID();
    static void SetStageID(int value);
    static int allClearCount();
    static void SetAllClearCount(int value);
    static int failCount();
    static void SetFailCount(int value);
    static int playCount();
    // Runs started with the road shown ("hint_count").
    static int hintCount();
    static void SetHintCount(int value);
    static void SetPlayCount(int value);
    static bool sfxOn();
    static void SetSfxOn(bool value);
    static bool bgmOn();
    static void SetBgmOn(bool value);
    static bool tutorialRotateFinished();
    static void SetTutorialRotateFinished(bool value);
    static bool tutorialForkedFinished();
    static void SetTutorialForkedFinished(bool value);

    // In-memory values of the current run, kept by the runtime (a new runtime starts with none).
    static bool& isOnline();
    static std::string& countryCode();
    static bool& episodeChanged();
    static Result& stageResult();
    static std::string& loadedEpisodeID();
    static std::vector<std::string>& backupStageData();
    static std::vector<bool>& backupFixedData();
    static std::vector<bool>& backupFlipData();

    // The scene the player last left for the game or the garage; "MainScene" until one is stored.
    static std::string beforeScene();
    static void SetBeforeScene(const std::string& sceneName);

    // The checked records of the current stage and episode, looked up anew at every call; null
    // when the document has none or only one too broken to read.
    static const LevelRecord* currentLevelData();
    static const EpisodeRecord* currentEpisodeData();
    // The document has a record under the current stage number, readable or not: a stage without
    // one sends the player back to stage 1.
    static bool hasCurrentLevel();

    // Puts the in-memory values back to their start (autoplay between stages, tests).
    static void ResetMemory();

  private:
    struct Memory;
    static Memory& M();
};

}  // namespace roadmend
