/*
 * Solves a list of stages and, for each one the solver can clear, has a bot play the plan in the
 * real game scene. Run sets up one offline runtime on a scratch folder, loads a document of its
 * own for the plans and checks the requested stages before playing. Each readable record goes to
 * the solver, its plan to PlayStage, and the StageRun that comes back to Proven and Describe. The
 * stages share that runtime, so PlayStage resets the stored state before it loads the scene.
 */
#include "apps/roadmend/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "apps/roadmend/AutoplayBot.h"
#include "apps/roadmend/SceneRegistry.h"
#include "engine/app/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/SettingsStore.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/StaticDocument.h"
#include "game/scenes/GameScene.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

// The stage as a returning player meets it: its episode stored, the tutorials seen, no counters
// that would bring up offers.
void PrepareStage(const LevelRecord& record) {
    // The reset comes first: stages follow each other in the same runtime, and the values set
    // below must outlast it.
    SharedData::ResetMemory();
    SharedData::SetStageID(record.stage);
    SharedData::SetEpisodeID(record.episodeID);
    SharedData::SetTutorialRotateFinished(true);
    SharedData::SetTutorialForkedFinished(true);
    SharedData::SetPlayCount(0);
    SharedData::SetFailCount(0);
}

// A car the document does not list counts as one that turns, so the solver gets a definite answer
// for it.
bool CarTurns(const StaticDocument& document, int carID) {
    const CarRecord* car = document.Car(carID);
    return !car || car->Turns();
}

// Why a stage's record could not be read: the document's first problem about that stage.
std::string Unreadable(const StaticDocument& document, int stage) {
    const std::string place = "stage " + std::to_string(stage);
    // Matching the name alone or followed by a comma keeps stage 1 from picking up the problems of
    // "stage 12".
    for (const StaticProblem& p : document.problems())
        if (p.where == place || p.where.rfind(place + ",", 0) == 0) return p.Text();
    return "its record cannot be read";
}

std::string Describe(int stage, const StageRun& run) {
    std::string line = "stage " + std::to_string(stage) + ": ";
    line += Autoplay::Proven(run) ? "cleared" : "NOT PROVEN";
    line += ", " + std::to_string(run.frames) + " frames, " + std::to_string(run.taps) +
            (run.taps == 1 ? " tap" : " taps") + ", cell times within " +
            std::to_string(run.drift) + (run.drift == 1 ? " frame" : " frames") + " of the plan";
    // The place of the largest gap is added just when the gap fails the run; with the limit at 0,
    // a drift of 1 does.
    if (run.drift > Autoplay::kMaxDriftFrames) line += " (" + run.driftAt + ")";
    if (!run.problem.empty()) line += " (" + run.problem + ")";
    return line;
}
}  // namespace

bool Autoplay::Proven(const StageRun& run) {
    // Success alone is not enough: a car that gets home after a tap that turned nothing, or after
    // entering a cell one frame late, is not proven.
    return run.result == Result::Success && run.problem.empty() && run.drift <= kMaxDriftFrames;
}

StageRun Autoplay::PlayStage(engine::Runtime& runtime, const LevelRecord& record,
                             const SolveResult& plan) {
    // The stage and episode are stored before the load, so that the scene comes up on them.
    PrepareStage(record);
    if (!runtime.world().LoadNow(kGameSceneName)) {
        StageRun run;
        run.problem = "the game scene cannot be opened";
        return run;
    }
    // The bot keeps references to the runtime and the plan and counts a single run, so it is built
    // afresh for each call.
    return AutoplayBot(runtime, plan).Play();
}

int Autoplay::Run(std::ostream& out, std::ostream& progress) {
    // A data folder of its own: autoplay never touches the player's progress.
    engine::ScratchFolder data("roadmend-autoplay");
    engine::RuntimeOptions ro;
    // The folder object is declared before the runtime and so is destroyed after it.
    ro.dataDir = data.path();
    ro.resourcesDir = _options.resourcesDir;
    ro.logToFile = false;
    // A fixed seed repeats the same random draws from run to run.
    ro.seed = 1;
    engine::Runtime rt(ro);
    // Offline: no advertisement comes between the car and the result.
    rt.OverrideReachability(engine::Reachability::NotReachable);
    RegisterScenes(rt);
    // The run's static data starts empty with the runtime.
    if (!_options.staticFile.empty()) Statics::UseFile(_options.staticFile);

    // The plans come from the same document that the game scene plays.
    StaticDocument document;
    std::string error;
    bool read = false;
    if (!_options.staticFile.empty()) {
        read = document.LoadFile(_options.staticFile, error);
    } else if (auto text = CachedResources::Load<engine::TextAsset>(
                   std::string(Statics::_staticDataPath))) {
        read = document.LoadText(text->text, error);
    } else {
        error = "no resource \"static\"";
    }
    if (!read) {
        engine::Log::Error("autoplay: cannot read the static data: " + error);
        return 2;
    }
    // Every stage the document names, also those whose record cannot be read: they fail the run.
    std::vector<int> stages = _options.stages;
    if (stages.empty()) stages.assign(document.stageNumbers().begin(), document.stageNumbers().end());
    // An unknown number ends the run with 2 before a stage is played; a known stage with an
    // unreadable record costs just its own line.
    for (int stage : stages)
        if (!document.HasStage(stage)) {
            engine::Log::Error("autoplay: there is no stage " + std::to_string(stage));
            return 2;
        }

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    // Time and frames are summed around PlayStage alone, so solving does not lower the reported
    // frame rate.
    Clock::duration playing{};
    int proven = 0;
    long frames = 0;
    int unreadable = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        progress << "autoplay: stage " << stages[i] << " (" << i + 1 << " of " << stages.size()
                 << ")\n"
                 << std::flush;
        if (!document.Level(stages[i])) {
            ++unreadable;
            out << "stage " << stages[i] << ": UNREADABLE (" << Unreadable(document, stages[i])
                << ")\n"
                << std::flush;
            continue;
        }
        const LevelRecord& record = *document.Level(stages[i]);
        SolverOptions so;
        // The solver must assume the same kind of car as the scene drives, or the cell times could
        // not be compared.
        so.turningCar = CarTurns(document, CarManager::GetCurrentCarIDPrefs());
        so.computeSlack = false;
        const SolveResult plan = LevelSolver(so).Solve(record);
        StageRun run;
        // An unsolvable stage is not played: its run keeps Result::None and is reported as not
        // proven.
        if (!plan.solvable) {
            run.problem = "the solver finds no way: " + plan.reason;
        } else {
            const uint64_t before = rt.frameCount();
            const auto playStarted = Clock::now();
            run = PlayStage(rt, record, plan);
            playing += Clock::now() - playStarted;
            frames += static_cast<long>(rt.frameCount() - before);
        }
        if (Proven(run)) ++proven;
        out << Describe(record.stage, run) << "\n" << std::flush;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double played = std::chrono::duration<double>(playing).count();
    char timing[96];
    std::snprintf(timing, sizeof timing, "%.2f s in all, %.0f frames/s while playing", seconds,
                  played > 0 ? static_cast<double>(frames) / played : 0.0);
    out << "autoplay: " << proven << " of " << stages.size() << " stages cleared as planned";
    if (unreadable > 0) out << " (" << unreadable << " unreadable)";
    out << "; " << frames << " frames, " << timing << "\n";
    rt.world().Clear();
    // Unreadable and unsolvable stages stay in the total: 40 stages with one unreadable give at
    // most 39 proven, hence 1.
    return proven == static_cast<int>(stages.size()) ? 0 : 1;
}

}  // namespace roadmend
