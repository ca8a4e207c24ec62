#include "game/puzzle/BoardCursor.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Backend.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"

namespace roadmend {

namespace {
// Rows count downward, so End is one row above row 0 and Start is one row below the last.
constexpr int kStartRow = Constants::NUM_ROWS, kEndRow = -1;

// Without a backend the window counts as focused, so a run without one is not paused by this
// check.
bool BackendHasFocus() {
    engine::Backend* b = engine::Runtime::Current().backend();
    return !b || b->hasFocus();
}
}  // namespace

void BoardCursor::Start() {
    if (!hasFocus) hasFocus = BackendHasFocus;
    _focused = hasFocus();
    engine::SceneObject* marker = engine::SceneObject::Create("BoardCursor", gameObject());
    auto* renderer = marker->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = CachedResources::Load<engine::Sprite>(SPRITE_PATH);
    renderer->sortingOrder = CURSOR_SORTING_ORDER;
    marker->SetActive(false);
    _marker = marker;
}

void BoardCursor::OnDestroy() {
    if (auto* m = _marker.get()) engine::Destroy(m);
}

// On the Start and End rows the column plays no part in the result.
engine::Vec3Int BoardCursor::cell() const {
    if (_row == kStartRow) return Constants::START_CELL;
    if (_row == kEndRow) return Constants::END_CELL;
    return Constants::CellOf(_row, _col);
}

bool BoardCursor::StageInProgress() const {
    const StageController* s = stage.get();
    return s && !s->stopped() && !s->startAnimation() && !s->resultAnimating() &&
           !s->endingAnimation() && s->ShownPanel().empty();
}

void BoardCursor::Update() {
    StageController* s = stage.get();
    if (!s) return;
    // The stage decides when a lost focus pauses: now in play, else as soon as play can begin.
    const bool focused = hasFocus();
    if (_focused && !focused) s->OnFocusLost();
    if (!_focused && focused) s->OnFocusBack();
    _focused = focused;

    using engine::Input;
    using engine::InputAction;
    const bool playing = StageInProgress();
    // While the board is played the arrows are the cursor's; over a panel they walk its buttons.
    engine::EventSystem::current().navigation = !playing;
    // Over a panel, or once the pointer moves, the cursor steps aside.
    if ((Input::pointerMoved() || !playing) && _shown) {
        _shown = false;
        Place();
    }
    if (Input::GetActionDown(InputAction::Pause) || Input::GetActionDown(InputAction::Cancel)) {
        if (playing)
            PauseIfPlaying();
        else
            ResumeFromPause();
    }
    if (!playing) return;
    struct Step {
        InputAction action;
        int rows, cols;
    };
    static constexpr Step kSteps[] = {{InputAction::Up, -1, 0},
                                      {InputAction::Down, 1, 0},
                                      {InputAction::Left, 0, -1},
                                      {InputAction::Right, 0, 1}};
    for (const Step& step : kSteps)
        if (Input::GetActionDown(step.action)) Move(step.rows, step.cols);
    if (_shown && Input::GetActionDown(InputAction::Submit)) s->TapCell(cell());
}

void BoardCursor::Move(int rows, int cols) {
    // The first key only shows the cursor where it is.
    if (_shown) {
        // Start and End lie beyond the middle column and have no neighbours beside them.
        const bool onStartOrEnd = _row == kEndRow || _row == kStartRow;
        // The column moves before the row range is chosen. In the middle column, Down from the
        // last row reaches Start; in another column the same key leaves the row as it is.
        if (!onStartOrEnd) _col = std::clamp(_col + cols, 0, Constants::NUM_COLS - 1);
        const bool middle = _col == Constants::NUM_COLS / 2;
        _row = std::clamp(_row + rows, middle ? kEndRow : 0,
                          middle ? kStartRow : Constants::NUM_ROWS - 1);
    }
    _shown = true;
    Place();
}

void BoardCursor::Place() {
    engine::SceneObject* m = _marker.get();
    if (!m) return;
    m->SetActive(_shown);
    const engine::Vec2 centre = Constants::CellCenter(cell());
    m->transform().SetPosition({centre.x, centre.y, static_cast<float>(Constants::CELL_Z) - 1});
}

void BoardCursor::PauseIfPlaying() {
    if (StageInProgress()) stage->OnSettingClick();
}

void BoardCursor::ResumeFromPause() {
    StageController* s = stage.get();
    const engine::Button* resume = s ? s->settingResumeButton.get() : nullptr;
    // Only while the pause panel offers its resume button (not during its countdown).
    if (resume && resume->gameObject()->activeInHierarchy() && resume->interactable())
        s->OnSettingResumeClick();
}

void BoardCursor::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    auto& c = dump["boardCursor"];
    c["row"] = _row;
    c["col"] = _col;
    c["shown"] = _shown;
}

}  // namespace roadmend
