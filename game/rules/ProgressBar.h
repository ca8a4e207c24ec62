#pragma once
// Where the stage intro's progress car stands on its bar: the bar is shared equally by the game's
// episodes (an episode's number is its id up to the first "-"; "1-1" and "1-2" are both episode
// 1), and within its episode's share a stage stands by how far into the episode it is. Every stage
// of the episodes given stands on the bar, and a later stage never stands left of an earlier one.

#include <vector>

#include "game/rules/StaticDocument.h"

namespace roadmend {

class ProgressBar {
  public:
    ProgressBar() = delete;

    // The bar's length in its own units, centred on 0.
    static constexpr float WIDTH = 897.0f;

    // The x of `stage` on the bar, from -WIDTH / 2 (the first stage) towards +WIDTH / 2; the left
    // end for a stage in no episode.
    static float Position(const std::vector<EpisodeRecord>& episodes, int stage);
    // The episode number of an id: its text up to the first "-", 1 when that is not a number.
    static int EpisodeNumber(const std::string& episodeID);
};

}  // namespace roadmend
