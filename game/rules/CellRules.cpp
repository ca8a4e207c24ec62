/*
 * Walks a cell's codes from the shown piece to the last queued one and collects a message per
 * faulty code. The tests form one chain, so a code yields at most one problem, and an empty cell
 * is answered before the walk.
 */
#include "game/rules/CellRules.h"

#include "game/rules/Constants.h"

namespace roadmend {

std::vector<CellRules::Problem> CellRules::Problems(const std::vector<int>& codes,
                                                   std::optional<int> sceneryCount) {
    std::vector<Problem> problems;
    if (codes.empty()) return {{"the cell holds no piece", false}};
    for (size_t k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        const bool last = k + 1 == codes.size();
        if (code == Constants::EMPTY_TILE) {
            if (codes.size() != 1)
                problems.push_back({"the empty tile -999 cannot be part of a sequence", false});
        } else if (code > kLastRoadCode) {
            problems.push_back({"code " + std::to_string(code) + " is not a tile code", false});
        } else if (code <= 0 && sceneryCount && code <= -*sceneryCount) {
            // With a count of 4 the variants are 0 to -3: -3 passes and -4 is reported as needing
            // variant 4. Widening before the negation keeps the lowest int from overflowing.
            problems.push_back({"scenery " + std::to_string(code) + " needs variant " +
                                    std::to_string(-static_cast<long long>(code)) +
                                    " but the episode has " + std::to_string(*sceneryCount),
                                false});
        } else if (code <= 0 && !last) {
            problems.push_back({"scenery " + std::to_string(code) +
                                    " is followed by queued pieces that never show",
                                true});
        }
    }
    return problems;
}

}  // namespace roadmend
