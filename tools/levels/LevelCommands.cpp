#include "tools/levels/LevelCommands.h"

#include <cstdio>
#include <ostream>

#include "game/puzzle/Constants.h"
#include "tools/levels/LevelDocument.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/LevelStats.h"
#include "tools/levels/StageBoard.h"

namespace roadmend::levels {

namespace {

std::string Seconds(int frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fs", frames / static_cast<double>(LevelSolver::kFramesPerSecond));
    return buf;
}

std::string CellName(int index) {
    if (index == StageBoard::kStart) return "Start";
    if (index == StageBoard::kEnd) return "End";
    char buf[16];
    std::snprintf(buf, sizeof buf, "r%dc%d", index / Constants::NUM_COLS, index % Constants::NUM_COLS);
    return buf;
}

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

bool LoadDocument(const std::string& file, LevelDocument& doc, std::ostream& err) {
    std::string error;
    if (!doc.LoadFile(file, error)) {
        err << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int LevelCommands::Check(const std::string& file) {
    LevelDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    for (const LevelIssue& issue : doc.issues()) _out << file << ": " << issue.where << ": " << issue.message << "\n";
    if (!doc.issues().empty()) {
        _out << doc.issues().size() << " problem(s)\n";
        return 1;
    }
    _out << file << ": " << doc.levels().size() << " stages, " << doc.episodes().size() << " episodes, "
         << doc.cars().size() << " cars: OK\n";
    return 0;
}

int LevelCommands::Solve(const std::string& file, const std::vector<int>& stages, bool fixedCar) {
    LevelDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    std::vector<int> list = stages;
    if (list.empty())
        for (const auto& [stage, r] : doc.levels()) list.push_back(stage);
    StageBoard board;
    LevelSolver solver(board, SolverOptions{.turningCar = !fixedCar});
    int unsolved = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const LevelRecord* r = doc.Level(list[k]);
        if (list.size() > 8) _err << "\rsolving " << (k + 1) << "/" << list.size() << std::flush;
        if (!r) {
            _out << "stage " << list[k] << ": no such stage\n";
            ++unsolved;
            continue;
        }
        const SolveResult s = solver.Solve(*r);
        _out << "stage " << list[k] << " (episode " << r->episodeID << ", speed " << Fixed(r->speed, 2) << "): ";
        if (!s.solvable) {
            _out << "NOT solvable: " << s.reason << " (" << s.routesFound << " route(s) tried)\n";
            ++unsolved;
            continue;
        }
        _out << "solvable\n  taps:";
        if (s.taps.empty()) _out << " none";
        for (const Tap& t : s.taps) _out << " " << CellName(t.cell) << "@" << Seconds(t.frame);
        _out << "\n  route:";
        for (const RouteStep& step : s.route) _out << " " << CellName(step.cell) << "@" << Seconds(step.frame);
        _out << "\n  end reached at " << Seconds(s.finishFrame) << ", best combo " << s.maxCombo;
        _out << "\n  slack: " << (s.slackFrames ? Seconds(*s.slackFrames) : std::string("no tap needed")) << "\n";
        if (r->shuffle) _out << "  note: \"shuffle\" is on; solved for the orientations as listed\n";
    }
    if (list.size() > 8) _err << "\n";
    return unsolved ? 1 : 0;
}

int LevelCommands::Stats(const std::string& file) {
    LevelDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    StageBoard board;
    LevelSolver solver(board);
    _out << "stage episode route taps slack  forks locks queue cross speed seconds difficulty\n";
    double previous = 0, total = 0;
    int dips = 0, unsolved = 0, count = 0;
    for (const auto& [stage, r] : doc.levels()) {
        _err << "\rstats " << stage << "/" << doc.levels().size() << std::flush;
        const SolveResult s = solver.Solve(r);
        if (!s.solvable) {
            _out << stage << " " << r.episodeID << " NOT solvable: " << s.reason << "\n";
            ++unsolved;
            continue;
        }
        const LevelStats st = LevelStats::Of(r, s);
        char line[200];
        std::snprintf(line, sizeof line, "%5d %-7s %5d %4d %6s %5d %5d %5d %5d %5.2f %7.1f %10.1f\n", stage,
                      r.episodeID.c_str(), st.routeLength, st.tapsNeeded,
                      st.slackSeconds < 0 ? "-" : Fixed(st.slackSeconds, 2).c_str(), st.forks, st.locks,
                      st.queueChanges, st.crossings, r.speed, st.seconds, st.difficulty);
        _out << line;
        if (count && st.difficulty + 1.5 < previous) ++dips;
        previous = st.difficulty;
        total += st.difficulty;
        ++count;
    }
    _err << "\n";
    _out << "curve: " << count << " solvable stages, mean difficulty " << Fixed(count ? total / count : 0, 2)
         << ", sharp drops " << dips << ", unsolvable " << unsolved << "\n";
    return unsolved ? 1 : 0;
}

int LevelCommands::Generate(const std::string& episode, double difficulty, uint64_t seed) {
    if (!Constants::EmptyTileCount(episode)) {
        _err << "unknown episode \"" << episode << "\"\n";
        return 2;
    }
    StageBoard board;
    LevelGenerator generator(board);
    GeneratorOptions o{episode, difficulty, seed};
    SolveResult solved;
    static std::ostream* progressStream = nullptr;
    progressStream = &_err;
    auto record = generator.Generate(o, &solved, [](int attempt) {
        if (attempt % 10 == 0) *progressStream << "\rattempt " << attempt << std::flush;
    });
    _err << "\n";
    if (!record) {
        _err << "no solvable stage found\n";
        return 1;
    }
    _out << record->ToJson() << "\n";
    return 0;
}

}  // namespace roadmend::levels
