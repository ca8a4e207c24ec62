/*
 * Runs the level tool's commands: checking a stage file, printing solutions, tabulating statistics
 * and generating a stage. Check and Stats both work on the curve that SolveAll builds, while Solve
 * runs the solver itself and Generate leaves the search to LevelGenerator. Results go to `_out`;
 * load errors and the progress line go to `_err`. ShowProgress and ClearProgress share
 * `_progressWidth`, and the progress line has to be cleared before results are printed. The
 * commands return 0 on success and 1 on failure, and Generate returns 2 for invalid options.
 */
#include "tools/levels/LevelCommands.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>

#include "game/rules/Board.h"
#include "game/rules/CarDriver.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/RulesText.h"
#include "game/rules/StaticDocument.h"
#include "tools/levels/CurvePlot.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelStats.h"
#include "tools/levels/StageLikeness.h"

namespace roadmend::levels {

namespace {

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Puts the loader's own message on `err`, so callers just return their failure code.
bool LoadDocument(const std::string& file, StaticDocument& doc, std::ostream& err) {
    std::string error;
    if (!doc.LoadFile(file, error)) {
        err << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Gathers problems from four sources before printing, so one run reports them together: the
// document itself, solvability and slack, likeness between stages, and the player model. A single
// problem makes the result 1.
int LevelCommands::Check(const std::string& file) {
    StaticDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    // A copy, because the checks below append to it.
    std::vector<StaticProblem> problems = doc.problems();
    // Fairness: every stage a player can clear with time to spare, not only the solver's best plan.
    const StageCurve curve = SolveAll(doc);
    // An unknown result counts as a problem too, though worded apart from a proven failure.
    // Negative slack means there is no figure to judge, so such a stage is not called unfair.
    for (const CurvePoint& p : curve.points()) {
        if (!p.readable) continue;
        if (!p.solvable)
            problems.push_back(doc.StageProblem(
                p.stage, (p.unknown ? "solvability unknown: " : "not solvable: ") + p.reason));
        else if (p.stats.slackSeconds >= 0 && p.stats.slackSeconds < StageCurve::kMinSlackSeconds)
            problems.push_back(doc.StageProblem(
                p.stage, "unfair: the last tap may be only " + Fixed(p.stats.slackSeconds, 2) +
                             "s late under the player model (at least " +
                             Fixed(StageCurve::kMinSlackSeconds, 2) + "s)"));
    }
    for (const StageRepeat& r : StageLikeness::Of(doc, curve))
        problems.push_back(doc.StageProblem(r.stage, r.Text()));
    // Unsolvable stages are left out here, having been reported above. The chances are fractions:
    // a withinTries of 0.42 prints as 42%.
    for (const CurvePoint& p : curve.points())
        if (p.solvable && p.human.withinTries < kFloorWithinTries)
            problems.push_back(doc.StageProblem(
                p.stage, "a normal player clears it within " +
                             std::to_string(HumanMeasure::kTries) + " tries only " +
                             Fixed(100 * p.human.withinTries, 0) + "% of the time (first try " +
                             Fixed(100 * p.human.firstTry, 0) + "%, expected attempts " +
                             Fixed(p.human.expectedAttempts, 1) + ")"));
    for (const StaticProblem& problem : problems) _out << problem.Text() << "\n";
    if (!problems.empty()) {
        _out << file << ": " << problems.size() << " problem(s)\n";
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
    // An empty list stands for the whole document.
    if (list.empty()) list.assign(doc.stageNumbers().begin(), doc.stageNumbers().end());
    // Changed on a copy, so `_search` keeps its setting for the other commands.
    SolverOptions options = _search;
    options.turningCar = !fixedCar;
    LevelSolver solver(options);
    _out << "times: seconds after the car is released (it starts to move at "
         << Fixed(CarDriver::START_WAIT, 2)
         << "s); cells: rRcC is row R from the top, column C from the left\n";
    // Counts missing stages, faulty records and stages without a solution alike; one of them is
    // enough for a result of 1, but the rest of the list is still worked through.
    int unsolved = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const LevelRecord* r = doc.Level(list[k]);
        // Short lists go without a progress line; it appears from nine stages on.
        if (list.size() > 8)
            ShowProgress("solving stage " + std::to_string(list[k]) + " (" + std::to_string(k + 1) +
                         "/" + std::to_string(list.size()) + ")");
        if (!r) {
            ClearProgress();
            // A stage number can exist without a usable record. That finding belongs to the
            // results, while a number the document lacks is an error in the request and goes to
            // `_err`.
            if (doc.HasStage(list[k]))
                _out << "stage " << list[k] << ": the record has problems (see check)\n";
            else
                _err << "stage " << list[k] << ": no such stage\n";
            ++unsolved;
            continue;
        }
        const SolveResult s = solver.Solve(*r);
        // Must come before the result is printed, or the text would continue on the progress line
        // when both streams share a terminal.
        ClearProgress();
        _out << "stage " << list[k] << " (episode " << r->episodeID << ", speed "
             << Fixed(r->speed, 2) << "): ";
        if (!s.solvable) {
            _out << (s.unknown ? "UNKNOWN: " : "NOT solvable: ") << s.reason << " ("
                 << s.routesTried << " route(s) tried)\n";
            ++unsolved;
            continue;
        }
        _out << "solvable\n  taps (" << s.taps.size() << "):";
        if (s.taps.empty()) _out << " none";
        for (const Tap& t : s.taps) _out << " " << RulesText::CellName(t.cell) << "@" << RulesText::Seconds(t.frame);
        _out << "\n  route:";
        for (const RouteStep& step : s.route)
            _out << " " << RulesText::CellName(step.cell) << "@" << RulesText::Seconds(step.frame);
        _out << "\n  end reached at " << RulesText::Seconds(s.finishFrame) << ", best combo " << s.maxCombo;
        // No slack value means the plan has no tap to be late with, which is different from a
        // slack of 0.
        _out << "\n  slack: "
             << (s.slackFrames ? RulesText::Seconds(*s.slackFrames) : std::string("no tap needed")) << "\n";
        if (r->shuffle)
            _out << "  note: \"shuffle\" is on; solved for the orientations as listed\n";
    }
    return unsolved ? 1 : 0;
}

// Stages that can't be read or solved get a line with the reason in place of figures, and they
// make the result 1 without stopping the table, the medians or the plot. A plot that can't be
// written also gives 1.
int LevelCommands::Stats(const std::string& file, const std::string& plotFile) {
    StaticDocument doc;
    if (!LoadDocument(file, doc, _err)) return 1;
    const StageCurve curve = SolveAll(doc);
    _out << "stage episode route taps slack  forks locks queue cross decoy speed seconds "
            "difficulty first retry in5 attempts traps rhythm react\n";
    int problems = 0;
    for (const CurvePoint& p : curve.points()) {
        if (!p.readable || !p.solvable) {
            _out << std::setw(5) << p.stage << " "
                 << (p.readable ? p.episodeID + (p.unknown ? " UNKNOWN: " : " NOT solvable: ") +
                                      p.reason
                                : std::string("the record has problems (see check)"))
                 << "\n";
            ++problems;
            continue;
        }
        const LevelStats& st = p.stats;
        const HumanMeasure& h = p.human;
        char line[300];
        // The field widths line up with the heading printed above, so a column has to be changed
        // in both places. Negative slack, rhythm and reaction times mean "no value" and print as a
        // dash. The strings made by Fixed last until this call ends, which is long enough for
        // their c_str() pointers.
        std::snprintf(line, sizeof line,
                      "%5d %-7s %5d %4d %6s %5d %5d %5d %5d %5d %5.2f %7.1f %10.1f %5.2f %5.2f "
                      "%4.2f %8.2f %5d %6s %5s\n",
                      p.stage, p.episodeID.c_str(), st.routeLength, st.tapsNeeded,
                      st.slackSeconds < 0 ? "-" : Fixed(st.slackSeconds, 2).c_str(), st.forks,
                      st.locks, st.queueChanges, st.crossings, st.decoys,
                      static_cast<double>(p.speed), st.seconds, st.difficulty, h.firstTry,
                      h.retry, h.withinTries, h.expectedAttempts, h.traps,
                      h.rhythmSeconds < 0 ? "-" : Fixed(h.rhythmSeconds, 2).c_str(),
                      h.reactionSeconds < 0 ? "-" : Fixed(h.reactionSeconds, 2).c_str());
        _out << line;
    }
    _out << "columns: route = board tiles driven, taps = taps of one solution, slack = seconds the "
            "last tap may be late, forks = junctions on the route, locks = locked road pieces, "
            "queue = pieces that change behind the car, cross = tiles driven twice, decoy = road "
            "pieces off the route, seconds = release to End; a normal player (the model in "
            "--help): first = chance to clear it on the first try, retry = on a later try, in5 = "
            "within 5 tries, attempts = expected tries, traps = trapped roads that look cheaper "
            "than the one that works, rhythm = tightest seconds per tap the deadlines leave, "
            "react = tightest seconds from a change behind the car or a late-seen decoy to its "
            "tap\n";
    _out << "by episode (medians): episode stages taps slack speed difficulty\n";
    for (const EpisodeMedians& e : curve.Episodes()) {
        char line[120];
        std::snprintf(line, sizeof line, "  %-7s %6d %4.1f %5.2f %5.2f %10.1f\n", e.id.c_str(),
                      e.stages, e.taps, e.slack, e.speed, e.difficulty);
        _out << line;
    }
    const std::vector<int> drops = curve.SharpDrops();
    _out << "sharp drops (" << Fixed(StageCurve::kSharpDrop, 2)
         << " or more expected attempts below the stage before in its episode): ";
    if (drops.empty()) _out << "none";
    // The first entry carries the word "stages" and later ones a comma, giving for example "stages
    // 12, 27".
    for (size_t i = 0; i < drops.size(); ++i) _out << (i ? ", " : "stages ") << drops[i];
    _out << "\nunsolvable or unreadable: " << problems << "\n";
    if (!plotFile.empty()) {
        std::string error;
        if (!CurvePlot::Write(curve, plotFile, error)) {
            _err << error << "\n";
            return 1;
        }
        _out << "plot written to " << plotFile << "\n";
    }
    return problems ? 1 : 0;
}

// Solves the document's stages with the shared search options and player model, so Check and Stats
// judge them by the same settings.
StageCurve LevelCommands::SolveAll(const StaticDocument& doc) {
    const size_t total = doc.stageNumbers().size();
    StageCurve curve = StageCurve::Of(
        doc,
        [&](int stage, size_t index) {
            // `index` counts from zero, hence the added 1: index 0 of 40 shows as 1/40.
            if (total > 8)
                ShowProgress("solving stage " + std::to_string(stage) + " (" +
                             std::to_string(index + 1) + "/" + std::to_string(total) + ")");
        },
        _search, _human);
    ClearProgress();
    return curve;
}

int LevelCommands::Generate(const GeneratorOptions& o) {
    std::string error;
    // Tested before any search starts; the separate code 2 tells bad options from a search that
    // found nothing.
    if (!o.Valid(error)) {
        _err << error << "\n";
        return 2;
    }
    LevelGenerator generator;
    SolveResult solved;
    // The callback reports every tenth attempt and skips attempt 0, so a quick success shows no
    // progress at all.
    auto record = generator.Generate(o, &solved, [this](int attempt) {
        if (attempt > 0 && attempt % 10 == 0) ShowProgress("attempt " + std::to_string(attempt));
    });
    ClearProgress();
    if (!record) {
        _err << "no solvable stage found\n";
        return 1;
    }
    const LevelStats st = LevelStats::Of(*record, solved);
    // The summary goes to `_err` so that `_out` carries nothing but the record's JSON and can be
    // redirected straight into a file.
    _err << "taps " << st.tapsNeeded << ", slack "
         << (st.slackSeconds < 0 ? std::string("-") : Fixed(st.slackSeconds, 2) + "s")
         << ", difficulty " << Fixed(st.difficulty, 1) << "\n";
    _out << record->ToJson() << "\n";
    return 0;
}

// Rewrites one line in place: the carriage return goes back to its start, and spaces cover what a
// longer earlier text left behind. After a text of 34 characters, one of 30 is followed by 4
// spaces.
void LevelCommands::ShowProgress(const std::string& text) {
    if (_progress == Progress::Hidden) return;
    _err << "\r" << text;
    if (text.size() < _progressWidth) _err << std::string(_progressWidth - text.size(), ' ');
    _err << std::flush;
    // Keeps the widest text since the last clear, so ClearProgress can blank the full width.
    _progressWidth = std::max(_progressWidth, text.size());
}

void LevelCommands::ClearProgress() {
    // Zero means nothing is on display. Hidden progress leaves it unchanged, so callers can clear
    // without checking the mode.
    if (!_progressWidth) return;
    // The second carriage return puts the cursor back at the line's start for whatever is printed
    // next.
    _err << "\r" << std::string(_progressWidth, ' ') << "\r" << std::flush;
    _progressWidth = 0;
}

}  // namespace roadmend::levels
