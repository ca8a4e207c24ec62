/*
 * Places a stage on a bar centred on 0. Records are merged by episode number, each number gets an
 * equal share of the width however many stages it has, and the stage sits in proportion within its
 * share.
 */
#include "game/rules/ProgressBar.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace roadmend {

namespace {

struct Span {
    int first = 0, last = 0;
};

}  // namespace

// "12-3" gives 12, and an id without a dash is read whole. A head that is not entirely digits, is
// too large for an int or is below 1 gives 1.
int ProgressBar::EpisodeNumber(const std::string& episodeID) {
    const std::string head = episodeID.substr(0, episodeID.find('-'));
    int n = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), n);
    return error == std::errc() && end == head.data() + head.size() && n > 0 ? n : 1;
}

float ProgressBar::Position(const std::vector<EpisodeRecord>& episodes, int stage) {
    // Each episode number's stages, from the first start to the last end of its records.
    std::map<int, Span> spans;
    for (const EpisodeRecord& e : episodes) {
        if (e.endStage < e.startStage) continue;
        const int n = EpisodeNumber(e.id);
        auto [it, fresh] = spans.try_emplace(n, Span{e.startStage, e.endStage});
        if (!fresh) {
            it->second.first = std::min(it->second.first, e.startStage);
            it->second.last = std::max(it->second.last, e.endStage);
        }
    }
    const float left = -WIDTH / 2;
    if (spans.empty()) return left;
    const float share = WIDTH / static_cast<float>(spans.size());
    int index = 0;
    for (const auto& [n, span] : spans) {
        if (stage >= span.first && stage <= span.last) {
            // With spans 1 to 10 and 11 to 20, stage 16 has index 1 and into 5/10, so it lies at
            // 0.75 of the width.
            const float into = static_cast<float>(stage - span.first) /
                               static_cast<float>(span.last - span.first + 1);
            return left + share * (static_cast<float>(index) + into);
        }
        ++index;
    }
    return left;
}

}  // namespace roadmend
