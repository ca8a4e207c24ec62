/*
 * Solves the stages of a document one by one and keeps a point for each, then answers questions
 * about the whole series from those points. Of is where the points are made; Episodes, SharpDrops
 * and Introduction only read them, in the order the document lists its stages. Stages without a
 * solution keep their point, but the three readers leave them out of their results.
 */
#include "tools/levels/StageCurve.h"

#include <algorithm>
#include <array>

namespace roadmend::levels {

namespace {

// The position of a name is the value of its Idea, and both conversions below rely on that. A new
// enumerator needs its name at the same position and a higher kIdeaCount.
constexpr std::array<const char*, kIdeaCount> kIdeaNames = {"lock",       "fork",  "dead-end",
                                                            "crossroads", "queue", "crossing",
                                                            "trap"};

}  // namespace

bool CurvePoint::Uses(Idea idea) const {
    switch (idea) {
        case Idea::Lock:
            return stats.locks > 0;
        case Idea::Fork:
            return stats.forks > 0;
        case Idea::DeadEnd:
            return stats.deadEnds > 0;
        case Idea::Crossroads:
            return stats.crossroads > 0;
        case Idea::Queue:
            return stats.queueChanges > 0;
        case Idea::Crossing:
            return stats.crossings > 0;
        case Idea::Trap:
            return human.traps > 0;
    }
    return false;
}

StageCurve StageCurve::Of(const StaticDocument& doc,
                          const std::function<void(int, size_t)>& progress,
                          const SolverOptions& options, const HumanModel& model) {
    StageCurve curve;
    LevelSolver solver(options);
    HumanPlayer player(model);
    for (int stage : doc.stageNumbers()) {
        // The default callback is empty, and calling an empty std::function throws. The index
        // passed is the number of points finished so far, so it starts at 0.
        if (progress) progress(stage, curve._points.size());
        CurvePoint p;
        p.stage = stage;
        const LevelRecord* r = doc.Level(stage);
        // A stage whose record can't be read still gets a point, with only its number set, so the
        // points match the document's stage keys one for one.
        if (r) {
            p.readable = true;
            p.episodeID = r->episodeID;
            p.speed = r->speed;
            const SolveResult s = solver.Solve(*r);
            p.solvable = s.solvable;
            p.unknown = s.unknown;
            p.reason = s.reason;
            // Without a solution the stats keep their defaults, such as a slack of -1, so readers
            // must test solvable first.
            if (s.solvable) {
                p.stats = LevelStats::Of(*r, s);
                p.human = player.Measure(*r, s, solver);
            }
            // Drops steps outside the board's cells, such as the start and the end, so that routes
            // can be compared cell by cell.
            for (const RouteStep& step : s.route)
                if (step.cell >= 0 && step.cell < LevelRecord::kCells) p.route.push_back(step.cell);
        }
        curve._points.push_back(std::move(p));
    }
    return curve;
}

// Fills two lists in step: values[i] holds the raw numbers behind out[i].
std::vector<EpisodeMedians> StageCurve::Episodes() const {
    struct Values {
        std::vector<double> taps, slack, speed, difficulty, attempts;
    };
    std::vector<EpisodeMedians> out;
    std::vector<Values> values;
    for (const CurvePoint& p : _points) {
        if (!p.solvable) continue;
        // A new group starts when the episode differs from that of the last solvable stage. Stages
        // of one episode must therefore stand together, or the episode would be listed twice.
        if (out.empty() || out.back().id != p.episodeID) {
            out.push_back({p.episodeID});
            values.emplace_back();
        }
        ++out.back().stages;
        Values& v = values.back();
        v.taps.push_back(p.stats.tapsNeeded);
        // A negative slack means that no tap is needed. Counting it would pull the median down; if
        // no stage is left, Median gives 0.
        if (p.stats.slackSeconds >= 0) v.slack.push_back(p.stats.slackSeconds);
        v.speed.push_back(p.speed);
        v.difficulty.push_back(p.stats.difficulty);
        v.attempts.push_back(p.human.expectedAttempts);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].taps = Median(values[i].taps);
        out[i].slack = Median(values[i].slack);
        out[i].speed = Median(values[i].speed);
        out[i].difficulty = Median(values[i].difficulty);
        out[i].attempts = Median(values[i].attempts);
    }
    return out;
}

std::vector<int> StageCurve::SharpDrops() const {
    std::vector<int> drops;
    const CurvePoint* previous = nullptr;
    for (const CurvePoint& p : _points) {
        if (!p.solvable) {
            // Forgetting the previous stage means the one after an unsolved stage is compared with
            // nothing.
            previous = nullptr;
            continue;
        }
        // After a stage with 2.0 expected attempts, 1.75 is reported and 1.8 is not. Only
        // neighbours are compared, so a slow slide of 0.2 per stage goes unreported.
        if (previous && previous->episodeID == p.episodeID &&
            p.human.expectedAttempts + kSharpDrop <= previous->human.expectedAttempts)
            drops.push_back(p.stage);
        previous = &p;
    }
    return drops;
}

std::optional<int> StageCurve::Introduction(Idea idea) const {
    for (const CurvePoint& p : _points)
        if (p.solvable && p.Uses(idea)) return p.stage;
    return std::nullopt;
}

const char* StageCurve::IdeaName(Idea idea) {
    return kIdeaNames[static_cast<size_t>(idea)];
}

std::optional<Idea> StageCurve::IdeaNamed(const std::string& name) {
    for (size_t i = 0; i < kIdeaNames.size(); ++i)
        if (name == kIdeaNames[i]) return static_cast<Idea>(i);
    return std::nullopt;
}

// Takes a copy because it sorts. {10, 1, 2} gives 2, and {10, 1, 2, 3} gives the mean of the
// middle two, 2.5.
double StageCurve::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace roadmend::levels
