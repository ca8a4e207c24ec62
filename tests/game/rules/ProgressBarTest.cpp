// The intro's progress car over the shipped static data: every stage stands on the bar, and the
// car never steps back from one stage to the next.

#include "game/rules/ProgressBar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace roadmend {
namespace {

// Copies the records out in the document's own iteration order and drops their ids, because
// Position takes a plain list of episodes.
std::vector<EpisodeRecord> Episodes(const StaticDocument& doc) {
    std::vector<EpisodeRecord> out;
    for (const auto& [id, e] : doc.episodes()) out.push_back(e);
    return out;
}

TEST(ProgressBarTest, EveryShippedStageStandsOnTheBarAndTheCarNeverStepsBack) {
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json", error))
        << error;
    const std::vector<EpisodeRecord> episodes = Episodes(doc);
    ASSERT_FALSE(doc.levels().empty());
    // Starts half a width to the left of the bar's left end, so the first stage passes the
    // no-step-back check wherever it stands on the bar.
    float previous = -ProgressBar::WIDTH;
    for (const auto& [stage, level] : doc.levels()) {
        const float x = ProgressBar::Position(episodes, stage);
        EXPECT_GE(x, -ProgressBar::WIDTH / 2) << "stage " << stage;
        EXPECT_LT(x, ProgressBar::WIDTH / 2) << "stage " << stage;
        EXPECT_GE(x, previous) << "stage " << stage << " steps back";
        previous = x;
    }
    EXPECT_FLOAT_EQ(ProgressBar::Position(episodes, doc.levels().begin()->first),
                    -ProgressBar::WIDTH / 2);
}

TEST(ProgressBarTest, SubEpisodesShareTheirEpisodesPartOfTheBar) {
    // The first two records share episode number 1, so the bar splits into two parts, not three.
    // The last one ends before it starts (9 to 3) and gets no part.
    const std::vector<EpisodeRecord> episodes = {
        {"1-1", 1, 2}, {"1-2", 3, 4}, {"2", 5, 8}, {"broken", 9, 3}};
    // Stage 4 is the fourth of episode 1's stages 1 to 4, so three quarters of a share lie behind
    // it. Stage 99 belongs to no episode and falls back to the left end.
    const float share = ProgressBar::WIDTH / 2;
    const float left = -ProgressBar::WIDTH / 2;
    struct Case {
        int stage;
        float x;
    } cases[] = {{1, left},         {3, left + share * 0.5f},  {4, left + share * 0.75f},
                 {5, left + share}, {8, left + share * 1.75f}, {99, left}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ProgressBar::Position(episodes, c.stage), c.x) << "stage " << c.stage;
    EXPECT_EQ(ProgressBar::EpisodeNumber("12-3"), 12);
    EXPECT_EQ(ProgressBar::EpisodeNumber("x-3"), 1);
    EXPECT_EQ(ProgressBar::EpisodeNumber(""), 1);
}

}  // namespace
}  // namespace roadmend
