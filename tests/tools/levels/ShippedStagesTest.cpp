// Every shipped stage is well-formed and can be cleared, with either kind of car, and the stages
// together keep the curve's shape: pressure that rises to the last stage.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "game/rules/LevelSolver.h"
#include "game/rules/StaticDocument.h"
#include "tools/levels/LevelCommands.h"
#include "tools/levels/StageCurve.h"
#include "tools/levels/StageLikeness.h"

namespace roadmend::levels {
namespace {

const char* kStatic = ROADMEND_SOURCE_DIR "/assets/static.json";

class ShippedStagesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        doc = new StaticDocument;
        std::string error;
        ASSERT_TRUE(doc->LoadFile(kStatic, error)) << error;
        curve = new StageCurve(StageCurve::Of(*doc));
    }
    static void TearDownTestSuite() {
        delete curve;
        delete doc;
    }
    static EpisodeMedians Episode(size_t index) { return episodes().at(index); }
    static std::vector<EpisodeMedians> episodes() { return curve->Episodes(); }

    static StaticDocument* doc;
    static StageCurve* curve;
};

StaticDocument* ShippedStagesTest::doc = nullptr;
StageCurve* ShippedStagesTest::curve = nullptr;

TEST_F(ShippedStagesTest, DocumentPassesCheck) {
    for (const StaticProblem& issue : doc->problems())
        ADD_FAILURE() << issue.where << ": " << issue.message;
    EXPECT_EQ(doc->levels().size(), 120u);
    EXPECT_EQ(doc->episodes().size(), 10u);
    EXPECT_GE(doc->cars().size(), 24u);
}

TEST_F(ShippedStagesTest, EveryStageIsSolvableAsShown) {
    for (bool turning : {true, false}) {
        LevelSolver solver(SolverOptions{.turningCar = turning, .computeSlack = false});
        for (const auto& [stage, record] : doc->levels()) {
            EXPECT_FALSE(record.shuffle) << "stage " << stage << " must be checked as shown";
            const SolveResult s = solver.Solve(record);
            EXPECT_TRUE(s.solvable)
                << "stage " << stage << (turning ? "" : " (unturned car)") << ": " << s.reason;
            if (s.solvable) {
                EXPECT_EQ(solver.Replay(record, s.taps), Result::Success) << "stage " << stage;
            }
        }
    }
}

// Within an episode no stage is much easier than the one before it; a new idea may open with an
// easier stage, but not one that throws the player back to the start.
TEST_F(ShippedStagesTest, DifficultyRisesWithinEachEpisode) {
    for (int stage : curve->SharpDrops()) ADD_FAILURE() << "stage " << stage << " drops sharply";
}

// A human needs a margin on every stage; players learn with time to spare and end with almost
// none, and slack falls from episode to episode on the way.
TEST_F(ShippedStagesTest, SlackFallsToTheLastEpisodeAndNeverBelowTheFloor) {
    for (const CurvePoint& p : curve->points()) {
        ASSERT_TRUE(p.solvable) << "stage " << p.stage;
        if (p.stats.slackSeconds >= 0)
            EXPECT_GE(p.stats.slackSeconds, StageCurve::kMinSlackSeconds) << "stage " << p.stage;
    }
    const std::vector<EpisodeMedians> e = episodes();
    ASSERT_EQ(e.size(), 10u);
    EXPECT_GE(e.front().slack, 8.0);
    EXPECT_LE(e.back().slack, 2.0);
    for (size_t i = 1; i < e.size(); ++i)
        EXPECT_LT(e[i].slack, e[i - 1].slack) << "episode " << e[i].id;
}

TEST_F(ShippedStagesTest, TapsRiseToTheLastTwoEpisodes) {
    const std::vector<EpisodeMedians> e = episodes();
    ASSERT_EQ(e.size(), 10u);
    for (size_t i = 1; i < e.size(); ++i)
        EXPECT_GE(e[i].taps, e[i - 1].taps) << "episode " << e[i].id;
    EXPECT_GE(e[8].taps, 10);
    EXPECT_GE(e[9].taps, 10);
    int heavy = 0;
    for (const CurvePoint& p : curve->points()) heavy += p.stats.tapsNeeded >= 12 ? 1 : 0;
    EXPECT_GE(heavy, 20);
}

// The slow car's 0.7 stays a relief offer only if the last stages are fast.
TEST_F(ShippedStagesTest, SpeedRampsFromAHalfToNineTenths) {
    float previous = 0;
    for (const CurvePoint& p : curve->points()) {
        EXPECT_GE(p.speed, previous) << "stage " << p.stage;
        previous = p.speed;
    }
    EXPECT_FLOAT_EQ(curve->points().front().speed, 0.5f);
    EXPECT_GE(curve->points().back().speed, 0.9f);
}

// Once introduced, every idea comes back in every later episode, twice at least.
TEST_F(ShippedStagesTest, EveryIdeaKeepsComingBack) {
    for (int i = 0; i < kIdeaCount; ++i) {
        const Idea idea = static_cast<Idea>(i);
        const std::optional<int> first = curve->Introduction(idea);
        ASSERT_TRUE(first.has_value()) << StageCurve::IdeaName(idea) << " is never used";
        EXPECT_LE(*first, 48) << StageCurve::IdeaName(idea) << " comes too late";
        std::map<std::string, int> uses;
        std::string firstEpisode;
        for (const CurvePoint& p : curve->points()) {
            if (p.stage == *first) firstEpisode = p.episodeID;
            if (p.stage > *first && p.Uses(idea)) ++uses[p.episodeID];
        }
        bool after = false;
        for (const EpisodeMedians& e : episodes()) {
            if (after)
                EXPECT_GE(uses[e.id], 2)
                    << StageCurve::IdeaName(idea) << " fades out in episode " << e.id;
            after = after || e.id == firstEpisode;
        }
    }
}

// No stage is a copy of another, shares most of another's board or drives another's road: a
// repeat teaches nothing.
TEST_F(ShippedStagesTest, NoStageRepeatsAnother) {
    for (const StageRepeat& r : StageLikeness::Of(*doc, *curve))
        ADD_FAILURE() << "stage " << r.stage << ": " << r.Text();
}

// Road pieces off the route a teaching board may show at most.
constexpr int kTeachingDecoys = 6;

// Each idea is first met on a sparse board, and no other idea is new there.
TEST_F(ShippedStagesTest, EachIdeaIsFirstMetAloneOnASparseBoard) {
    std::map<int, Idea> firstMet;
    for (int i = 0; i < kIdeaCount; ++i) {
        const Idea idea = static_cast<Idea>(i);
        const std::optional<int> first = curve->Introduction(idea);
        ASSERT_TRUE(first.has_value()) << StageCurve::IdeaName(idea) << " is never used";
        const auto [where, alone] = firstMet.emplace(*first, idea);
        EXPECT_TRUE(alone) << StageCurve::IdeaName(idea) << " is first met on stage " << *first
                           << " together with " << StageCurve::IdeaName(where->second);
        for (const CurvePoint& p : curve->points())
            if (p.stage == *first)
                EXPECT_LE(p.stats.decoys, kTeachingDecoys)
                    << StageCurve::IdeaName(idea) << " is first met on a full board, stage "
                    << p.stage;
    }
}

// Stages in a row whose expected attempts lie this close together are a plateau.
constexpr int kPlateauStages = 10;
constexpr double kPlateauSpread = 0.04;

// A normal player's expected attempts rise from the first episode on: no plateau of ten stages
// alike, episode medians that never fall, each episode ending on one of its three hardest stages
// and the finale the hardest of all.
TEST_F(ShippedStagesTest, ExpectedAttemptsRiseToTheFinale) {
    const std::vector<CurvePoint>& points = curve->points();
    ASSERT_EQ(points.size(), 120u);
    for (size_t i = 0; i + kPlateauStages <= points.size(); ++i) {
        const auto [low, high] = std::minmax_element(
            points.begin() + static_cast<long>(i),
            points.begin() + static_cast<long>(i + kPlateauStages),
            [](const CurvePoint& a, const CurvePoint& b) {
                return a.human.expectedAttempts < b.human.expectedAttempts;
            });
        EXPECT_GT(high->human.expectedAttempts - low->human.expectedAttempts, kPlateauSpread)
            << "stages " << points[i].stage << " to " << points[i + kPlateauStages - 1].stage
            << " are a plateau";
    }
    const std::vector<EpisodeMedians> e = episodes();
    ASSERT_EQ(e.size(), 10u);
    for (size_t i = 1; i < e.size(); ++i)
        EXPECT_GE(e[i].attempts, e[i - 1].attempts) << "episode " << e[i].id;
    EXPECT_GT(e.back().attempts, e.front().attempts);
    for (const EpisodeMedians& episode : e) {
        const CurvePoint* last = nullptr;
        for (const CurvePoint& p : points)
            if (p.episodeID == episode.id) last = &p;
        ASSERT_NE(last, nullptr);
        int harder = 0;
        for (const CurvePoint& p : points)
            if (p.episodeID == episode.id &&
                p.human.expectedAttempts > last->human.expectedAttempts)
                ++harder;
        EXPECT_LT(harder, 3) << "episode " << episode.id << " ends on stage " << last->stage
                             << ", easier than " << harder << " of its stages";
    }
    const CurvePoint& finale = points.back();
    for (const CurvePoint& p : points)
        if (&p != &finale)
            EXPECT_LT(p.human.expectedAttempts, finale.human.expectedAttempts)
                << "stage " << p.stage << " is as hard as the finale";
}

// Every stage is one a normal player clears within the tries before the game offers a skip.
TEST_F(ShippedStagesTest, ANormalPlayerClearsEveryStage) {
    for (const CurvePoint& p : curve->points())
        EXPECT_GE(p.human.withinTries, LevelCommands::kFloorWithinTries) << "stage " << p.stage;
}

}  // namespace
}  // namespace roadmend::levels
