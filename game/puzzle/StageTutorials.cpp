#include "game/puzzle/StageTutorials.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/StageController.h"
#include "game/services/SharedData.h"

namespace roadmend {

namespace {

constexpr const char* kCloseButtonName = "CloseButton";

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void StageTutorials::Open(const std::string& name) {
    StageController& s = _stage;
    s._stop = true;
    if (auto* c = s._carController.get()) c->SetStop(true);
    if (auto* b = s.settingButton.get()) SetShown(b->gameObject(), false);
    if (auto* b = s.tutorialCloseButton.get()) SetShown(b->gameObject(), false);
    _name = name;
    _open = true;
    if (name == ROTATE) {
        SetShown(s.tutorialRotate.get(), true);
        SharedData::SetTutorialRotateFinished(true);
    } else if (name == FORKED) {
        SetShown(s.tutorialForked.get(), true);
        SharedData::SetTutorialForkedFinished(true);
    }
    StageController::DimScreen(s.tutorialParentPanel.get(), true);
    s.StartSequence(ActivateCloseButton());
}

engine::Sequence StageTutorials::ActivateCloseButton() {
    engine::Sequence wait = _stage.WaitPlayTime(CLOSE_DELAY);
    co_await wait;
    if (auto* b = _stage.tutorialCloseButton.get()) SetShown(b->gameObject(), true);
}

void StageTutorials::Close() {
    StageController& s = _stage;
    if (!_open) return;
    _open = false;
    s._stop = false;
    if (auto* panel = s.tutorialPanel.get())
        for (const auto& child : panel->children())
            if (child->name() != kCloseButtonName) child->SetActive(false);
    if (auto* b = s.settingButton.get()) SetShown(b->gameObject(), true);
    StageController::DimScreen(s.tutorialParentPanel.get(), false);
    auto* c = s._carController.get();
    if (!c) return;
    if (_name == ROTATE)
        c->SetStop(false);
    else
        c->StartSequence(c->SetStopAfterSeconds(false, CLOSE_DELAY));
}

}  // namespace roadmend
