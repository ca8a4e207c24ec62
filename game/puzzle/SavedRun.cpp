/*
 * Moves the counters between a RunState and SharedData. Load overwrites them in a copy of the
 * caller's run and leaves the other fields as given, and Store writes them back. Both must cover
 * the same fields, or a counter would be read but not kept.
 */
#include "game/puzzle/SavedRun.h"

#include "game/services/SharedData.h"

namespace roadmend {

RunState SavedRun::Load(const RunState& local) {
    RunState run = local;
    run.stageID = SharedData::stageID();
    run.episodeID = SharedData::episodeID();
    run.playCount = SharedData::playCount();
    run.failCount = SharedData::failCount();
    run.allClearCount = SharedData::allClearCount();
    run.hintCount = SharedData::hintCount();
    run.result = SharedData::stageResult();
    run.episodeChanged = SharedData::episodeChanged();
    return run;
}

void SavedRun::Store(const RunState& run) {
    // The setters run just for values that differ; the result and episodeChanged are plain
    // assignments through references.
    if (run.stageID != SharedData::stageID()) SharedData::SetStageID(run.stageID);
    if (run.episodeID != SharedData::episodeID()) SharedData::SetEpisodeID(run.episodeID);
    if (run.playCount != SharedData::playCount()) SharedData::SetPlayCount(run.playCount);
    if (run.failCount != SharedData::failCount()) SharedData::SetFailCount(run.failCount);
    if (run.allClearCount != SharedData::allClearCount())
        SharedData::SetAllClearCount(run.allClearCount);
    if (run.hintCount != SharedData::hintCount()) SharedData::SetHintCount(run.hintCount);
    SharedData::stageResult() = run.result;
    SharedData::episodeChanged() = run.episodeChanged;
}

}  // namespace roadmend
