#include "framework/reports/ReportTaskRunner.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace TvlLogCollector {
namespace {

struct HeldRunner {
    engine::Ref<ReportTaskRunner> runner;
};

engine::Ref<ReportTaskRunner>& Held() {
    return engine::RuntimeState<HeldRunner>().runner;
}

}  // namespace

ReportTaskRunner& ReportTaskRunner::Instance() {
    auto& runner = Held();
    if (!runner || runner->destroyPending()) {
        auto* object = engine::SceneObject::Create("LogCollector");
        engine::Scenes::KeepAlive(object);
        runner = object->AddComponent<ReportTaskRunner>();
    }
    return *runner;
}

size_t ReportTaskRunner::RunningCount() {
    if (!engine::Runtime::HasCurrent()) return 0;
    auto& runner = Held();
    return runner ? runner->Running() : 0;
}

void ReportTaskRunner::Run(engine::Sequence task) {
    // Finished handles are dropped first, so the list does not grow with each report of a long
    // run.
    std::erase_if(_tasks, [](const engine::SequenceHandle& t) { return !t.running(); });
    _tasks.push_back(StartSequence(std::move(task)));
}

size_t ReportTaskRunner::Running() {
    std::erase_if(_tasks, [](const engine::SequenceHandle& t) { return !t.running(); });
    return _tasks.size();
}

}  // namespace TvlLogCollector
