#pragma once
// Stages that repeat one another: the same board, a board that shares most of its cells with an
// earlier one, or the same road driven. A player who meets a repeat learns nothing new.

#include <string>
#include <vector>

#include "game/rules/LevelRecord.h"
#include "tools/levels/StageCurve.h"

namespace roadmend::levels {

struct StageRepeat {
    enum class Kind { SameBoard, SameRoute, MostlyShared };
    Kind kind = Kind::SameBoard;
    int stage = 0;  // the later stage
    int other = 0;  // the earlier one it repeats
    int sharedCells = 0;  // road cells alike
    int roadCells = 0;    // cells with road on either board

    std::string Text() const;
};

class StageLikeness {
  public:
    // Of the cells that carry road on either board, those whose pieces have the same shapes in the
    // same order (orientations aside: the player turns those). Scenery is not compared, so two
    // sparse boards are not alike for their empty cells.
    static void Overlap(const LevelRecord& a, const LevelRecord& b, int& shared, int& road);
    // Every later stage that repeats an earlier one, against the first it repeats, in stage order:
    // the same cell strings and locks, the same solved road, or more than half of the road cells
    // alike.
    static std::vector<StageRepeat> Of(const StaticDocument& doc, const StageCurve& curve);
};

}  // namespace roadmend::levels
