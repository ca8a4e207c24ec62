#include "tools/levels/LevelCommands.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "game/puzzle/Board.h"
#include "game/puzzle/CarDriver.h"
#include "game/puzzle/Constants.h"
#include "game/puzzle/LevelSolver.h"
#include "game/puzzle/StaticDocument.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {

namespace {

// A stage this much easier than the one before breaks the curve.
constexpr double kSharpDrop = 1.5;

std::string Seconds(int frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fs",
                  frames / static_cast<double>(LevelSolver::kFramesPerSecond));
    return buf;
}

std::string CellName(int index) {
    if (index == Board::START) return "Start";
    if (index == Board::END) return "End";
    char buf[16];
    std::snprintf(buf, sizeof buf, "r%dc%d", index / Constants::NUM_COLS,
                  index % Constants::NUM_COLS);
    return buf;
}

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

bool LoadDocument(const std::string& file, StaticDocument& doc, std::ostream& err) {
    std::string error;
    if (!doc.LoadFile(file, error)) {
        err << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int LevelCommands::Check(const std::string& file) {
    StaticDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    for (const StaticProblem& problem : doc.problems()) _out << problem.Text() << "\n";
    if (!doc.problems().empty()) {
        _out << file << ": " << doc.problems().size() << " problem(s)\n";
        return 1;
    }
    _out << file << ": " << doc.levels().size() << " stages, " << doc.episodes().size()
         << " episodes, " << doc.cars().size() << " cars: OK\n";
    return 0;
}

int LevelCommands::Solve(const std::string& file, const std::vector<int>& stages, bool fixedCar) {
    StaticDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    std::vector<int> list = stages;
    if (list.empty())
        for (const auto& [stage, r] : doc.levels()) list.push_back(stage);
    LevelSolver solver(SolverOptions{.turningCar = !fixedCar});
    _out << "times: seconds after the car is released (it starts to move at "
         << Fixed(CarDriver::START_WAIT, 2)
         << "s); cells: rRcC is row R from the top, column C from the left\n";
    int unsolved = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const LevelRecord* r = doc.Level(list[k]);
        if (list.size() > 8)
            ShowProgress("solving stage " + std::to_string(list[k]) + " (" + std::to_string(k + 1) +
                         "/" + std::to_string(list.size()) + ")");
        if (!r) {
            ClearProgress();
            _out << "stage " << list[k] << ": "
                 << (doc.HasStage(list[k]) ? "the record has problems (see check)"
                                           : "no such stage")
                 << "\n";
            ++unsolved;
            continue;
        }
        const SolveResult s = solver.Solve(*r);
        ClearProgress();
        _out << "stage " << list[k] << " (episode " << r->episodeID << ", speed "
             << Fixed(r->speed, 2) << "): ";
        if (!s.solvable) {
            _out << "NOT solvable: " << s.reason << " (" << s.routesFound << " route(s) tried)\n";
            ++unsolved;
            continue;
        }
        _out << "solvable\n  taps:";
        if (s.taps.empty()) _out << " none";
        for (const Tap& t : s.taps) _out << " " << CellName(t.cell) << "@" << Seconds(t.frame);
        _out << "\n  route:";
        for (const RouteStep& step : s.route)
            _out << " " << CellName(step.cell) << "@" << Seconds(step.frame);
        _out << "\n  end reached at " << Seconds(s.finishFrame) << ", best combo " << s.maxCombo;
        _out << "\n  slack: "
             << (s.slackFrames ? Seconds(*s.slackFrames) : std::string("no tap needed")) << "\n";
        if (r->shuffle)
            _out << "  note: \"shuffle\" is on; solved for the orientations as listed\n";
    }
    return unsolved ? 1 : 0;
}

int LevelCommands::Stats(const std::string& file) {
    StaticDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    LevelSolver solver;
    _out << "stage episode route taps slack  forks locks queue cross decoy speed seconds "
            "difficulty\n";
    struct EpisodeCurve {
        std::string id;
        double total = 0;
        int count = 0;
    };
    std::vector<EpisodeCurve> episodes;  // in stage order
    std::vector<int> drops;
    double previous = 0, total = 0;
    int unsolved = 0, count = 0;
    for (const auto& [stage, r] : doc.levels()) {
        ShowProgress("stats " + std::to_string(stage) + "/" + std::to_string(doc.levels().size()));
        const SolveResult s = solver.Solve(r);
        ClearProgress();
        if (!s.solvable) {
            _out << stage << " " << r.episodeID << " NOT solvable: " << s.reason << "\n";
            ++unsolved;
            continue;
        }
        const LevelStats st = LevelStats::Of(r, s);
        char line[200];
        std::snprintf(
            line, sizeof line, "%5d %-7s %5d %4d %6s %5d %5d %5d %5d %5d %5.2f %7.1f %10.1f\n",
            stage, r.episodeID.c_str(), st.routeLength, st.tapsNeeded,
            st.slackSeconds < 0 ? "-" : Fixed(st.slackSeconds, 2).c_str(), st.forks, st.locks,
            st.queueChanges, st.crossings, st.decoys, r.speed, st.seconds, st.difficulty);
        _out << line;
        if (count && st.difficulty + kSharpDrop < previous) drops.push_back(stage);
        previous = st.difficulty;
        total += st.difficulty;
        ++count;
        if (episodes.empty() || episodes.back().id != r.episodeID)
            episodes.push_back({r.episodeID});
        episodes.back().total += st.difficulty;
        ++episodes.back().count;
    }
    _out << "columns: route = board tiles driven, taps = taps of one solution, slack = seconds the "
            "last tap may be "
            "late, forks = junctions on the route, locks = locked cells, queue = pieces that "
            "change behind the car, "
            "cross = tiles driven twice, decoy = road pieces off the route, seconds = release to "
            "End\n";
    _out << "curve: " << count << " solvable stages, mean difficulty "
         << Fixed(count ? total / count : 0, 2) << ", unsolvable " << unsolved << "\n";
    _out << "by episode:";
    for (const EpisodeCurve& e : episodes)
        _out << " " << e.id << " " << Fixed(e.total / e.count, 1);
    _out << "\nsharp drops (" << Fixed(kSharpDrop, 1) << " or more below the stage before): ";
    if (drops.empty()) _out << "none";
    for (size_t i = 0; i < drops.size(); ++i) _out << (i ? ", " : "stages ") << drops[i];
    _out << "\n";
    return unsolved ? 1 : 0;
}

int LevelCommands::Generate(const std::string& episode, double difficulty, uint64_t seed) {
    if (!Constants::EmptyTileCount(episode)) {
        _err << "unknown episode \"" << episode << "\"\n";
        return 2;
    }
    LevelGenerator generator;
    GeneratorOptions o{episode, difficulty, seed};
    SolveResult solved;
    auto record = generator.Generate(o, &solved, [this](int attempt) {
        if (attempt > 0 && attempt % 10 == 0) ShowProgress("attempt " + std::to_string(attempt));
    });
    ClearProgress();
    if (!record) {
        _err << "no solvable stage found\n";
        return 1;
    }
    _out << record->ToJson() << "\n";
    return 0;
}

void LevelCommands::ShowProgress(const std::string& text) {
    _err << "\r" << text;
    if (text.size() < _progressWidth) _err << std::string(_progressWidth - text.size(), ' ');
    _err << std::flush;
    _progressWidth = std::max(_progressWidth, text.size());
}

void LevelCommands::ClearProgress() {
    if (!_progressWidth) return;
    _err << "\r" << std::string(_progressWidth, ' ') << "\r" << std::flush;
    _progressWidth = 0;
}

}  // namespace roadmend::levels
