#pragma once
// What a cell of a level record may hold: the one rule that the static data's checker applies to
// every stage and the map tool applies to every edit, so a cell the tool lets a designer make is a
// cell the checker accepts.
//
//     CellRules::Problems({7, 13}, 4)    // none: a T-junction with a dead end queued behind it
//     CellRules::Problems({3, -999}, 4)  // "the empty tile -999 cannot be part of a sequence"
//     CellRules::Problems({0, 13}, 4)    // "scenery 0 is followed by queued pieces that never
//                                        // show" (the cell still reads as scenery 0)

#include <optional>
#include <string>
#include <vector>

namespace roadmend {

class CellRules {
  public:
    CellRules() = delete;

    static constexpr int kLastRoadCode = 15;

    struct Problem {
        std::string message;
        bool readable;  // the cell can still be read as what it shows
    };

    // Everything wrong with a cell of these codes (shown piece first) in an episode with
    // `sceneryCount` scenery variants; empty when the cell is sound. Without a count (an episode
    // the game has no scenery count for, a fault named once for its stage) the scenery variants
    // are not checked: the game shows them as variant 0.
    static std::vector<Problem> Problems(const std::vector<int>& codes,
                                         std::optional<int> sceneryCount);
};

}  // namespace roadmend
