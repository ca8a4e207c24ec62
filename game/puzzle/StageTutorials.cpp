/*
 * Opens a tutorial over the stage, halts the car, frames the cells the tutorial speaks of and
 * moves its panel to where it hides the least of them. Show does the part common to both
 * tutorials; Mark then stores the cells, draws the frames and calls PlacePanel. Close undoes this
 * and releases the car. The stop is held in two places, the controller and the car, and after
 * "Forked" the car's is lifted later.
 */
#include "game/puzzle/StageTutorials.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelRecord.h"
#include "game/rules/RoadHint.h"
#include "game/services/SharedData.h"

namespace roadmend {

namespace {

constexpr const char* kCloseButtonName = "CloseButton";
constexpr const char* kTextName = "Text";
constexpr int kSides = 4;
// Canvas units between the panel heights tried when it makes room.
constexpr float kPlacementStep = 10.0f;

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Drops cells off the board as well as repeats, so callers can pass neighbours without checking
// them first.
void AddOnce(std::vector<int>& cells, int cell) {
    if (Board::Valid(cell) && std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
}

// A board cell's square in screen pixels.
engine::Rect ScreenRectOf(const engine::Camera& camera, int cell) {
    // A cell spans one world unit from its own coordinates: column 2, row 3 covers (2, 3) to (3,
    // 4). Taking the minimum and the absolute difference below keeps the size positive whichever
    // way the camera orders the corners.
    const engine::Vec2 low{static_cast<float>(Board::XOf(cell)),
                           static_cast<float>(Board::YOf(cell))};
    const engine::Vec2 a = camera.WorldToScreen(low);
    const engine::Vec2 b = camera.WorldToScreen(low + engine::Vec2{1, 1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Squares spanning 0 to 10 and 6 to 16 on both axes share 4 by 4, so 16. Both sides must be
// positive, or two negative gaps would multiply into a false overlap.
float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The road marks as a drawing of junction frames: white, so they read on grass and road alike.
RouteStyle MarkStyle() {
    RouteStyle style;
    style.showTaps = false;
    style.junction = {1.0f, 1.0f, 1.0f, 0.95f};
    return style;
}

}  // namespace

std::string StageTutorials::TurnableSentence(const ForkAhead& ahead) {
    if (ahead.turnable.empty()) return "No tile here turns:\nthe car goes straight on.";
    if (ahead.forkTurns()) return "Turn the fork or a\nframed tile beside it.";
    return "The fork is fixed: turn\na framed tile beside it.";
}

void StageTutorials::Open(const std::string& name) {
    Show(name);
    if (name == ROTATE) {
        // The tile to tap is framed and kept uncovered, while the car's cells are only kept
        // uncovered. When no tap is found nothing is framed, but the panel still avoids the car.
        std::vector<int> tap = FirstTap();
        std::vector<int> keep = tap;
        for (int cell : CarCells()) AddOnce(keep, cell);
        Mark(std::move(tap), std::move(keep));
    }
}

void StageTutorials::OpenForked(const ForkAhead& ahead) {
    // Without a fork nothing opens: the run goes on and the tutorial is not counted as seen.
    if (!ahead.found()) return;
    Show(FORKED);
    _fork = ahead.fork;
    SetForkText(TurnableSentence(ahead));
    // The fork and its neighbours stay visible even when they do not turn; only the turnable cells
    // are framed. A fork at the board's edge adds fewer than four neighbours.
    std::vector<int> keep{ahead.fork};
    for (int side = 0; side < kSides; ++side) AddOnce(keep, Board::Neighbour(ahead.fork, side));
    for (int cell : CarCells()) AddOnce(keep, cell);
    Mark(ahead.turnable, std::move(keep));
}

void StageTutorials::Show(const std::string& name) {
    StageController& s = _stage;
    // Taken once, before the panel is first moved or the text first extended. Taking them again
    // while a tutorial is open could store a moved panel or a text that already has a sentence
    // added.
    if (!_defaultsTaken) {
        if (auto* panel = engine::RectTransform::Of(s.tutorialPanel.get()))
            _panelDefault = panel->anchoredPosition;
        if (auto* text = s.tutorialForked ? s.tutorialForked->Find(kTextName) : nullptr)
            if (auto* t = text->GetComponent<engine::Text>()) _forkText = t->text;
        _defaultsTaken = true;
    }
    s._stop = true;
    if (auto* c = s._carController.get()) c->SetStop(true);
    if (auto* b = s.settingButton.get()) SetShown(b->gameObject(), false);
    // Hidden here and shown again by ActivateCloseButton, which is started at the end of this
    // method.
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

void StageTutorials::Mark(std::vector<int> cells, std::vector<int> keptClear) {
    _marked = std::move(cells);
    _keptClear = std::move(keptClear);
    if (auto* drawing = _stage.tutorialMarks.get()) {
        RoadHint frames;
        frames.junctions = _marked;
        drawing->Draw(frames, MarkStyle());
    }
    PlacePanel();
}

void StageTutorials::PlacePanel() {
    auto* panel = engine::RectTransform::Of(_stage.tutorialPanel.get());
    const engine::Camera* camera = engine::Camera::main();
    if (!panel || !camera || _keptClear.empty()) return;
    std::vector<engine::Rect> clear;
    for (int cell : _keptClear) clear.push_back(ScreenRectOf(*camera, cell));
    // Measures by really moving the panel and reading its screen rectangle back, so each call
    // leaves the panel at the height tried. That is why the best height is assigned once more
    // after the loop.
    auto overlap = [&](float y) {
        panel->anchoredPosition = {_panelDefault.x, y};
        const engine::Rect r = panel->screenRect();
        float area = 0;
        for (const engine::Rect& c : clear) area += OverlapArea(r, c);
        return area;
    };
    // Every height that keeps the panel on the canvas, the least covering one nearest the default.
    const float room = std::max(0.0f, (panel->parentRect().height - panel->rect().height) / 2);
    // The default height is the first candidate and wins every tie, since no other height is
    // nearer to itself. With a parent 600 high and a panel 200 high, room is 200 and the loop
    // tries -200, -190 and so on up to 200. If the default is 150 but covers something, and both
    // -50 and 60 cover nothing, 60 wins: it is 90 away, not 200. A panel taller than its parent
    // gives room 0, so only height 0 is tried besides the default.
    float bestY = _panelDefault.y;
    float best = overlap(bestY);
    for (float y = -room; y <= room; y += kPlacementStep) {
        const float area = overlap(y);
        const bool nearer = std::fabs(y - _panelDefault.y) < std::fabs(bestY - _panelDefault.y);
        if (area < best || (area == best && nearer)) best = area, bestY = y;
    }
    panel->anchoredPosition = {_panelDefault.x, bestY};
}

void StageTutorials::SetForkText(const std::string& sentence) {
    engine::SceneObject* text =
        _stage.tutorialForked ? _stage.tutorialForked->Find(kTextName) : nullptr;
    // Built from the stored original each time, so sentences do not pile up; an empty one restores
    // the original text.
    if (auto* t = text ? text->GetComponent<engine::Text>() : nullptr)
        t->text = sentence.empty() ? _forkText : _forkText + "\n" + sentence;
}

std::vector<int> StageTutorials::CarCells() const {
    std::vector<int> cells;
    if (auto* c = _stage._carController.get())
        for (int cell : c->CoveredCells()) AddOnce(cells, cell);
    return cells;
}

std::vector<int> StageTutorials::FirstTap() const {
    SolverOptions options;
    // Only the taps of the solution are used here, so the slack is not computed.
    options.computeSlack = false;
    const RoadHint hint =
        RoadHint::Solve(LevelRecord::FromBoard(_stage.board(), SharedData::episodeID()), options);
    if (hint.taps.empty()) return {};
    return {hint.taps.front()};
}

engine::Sequence StageTutorials::ActivateCloseButton() {
    engine::Sequence wait = _stage.WaitPlayTime(CLOSE_DELAY);
    co_await wait;
    // The button is looked up after the wait, so no pointer to it is held while the sequence is
    // suspended.
    if (auto* b = _stage.tutorialCloseButton.get()) SetShown(b->gameObject(), true);
}

void StageTutorials::Close() {
    StageController& s = _stage;
    // A close with nothing open must not touch the stop flags, or it could release a car that was
    // stopped for another reason.
    if (!_open) return;
    _open = false;
    s._stop = false;
    // Hides the contents of either tutorial without asking which was open. The close button is
    // left out because Show hides it at the next opening.
    if (auto* panel = s.tutorialPanel.get())
        for (const auto& child : panel->children())
            if (child->name() != kCloseButtonName) child->SetActive(false);
    if (auto* b = s.settingButton.get()) SetShown(b->gameObject(), true);
    StageController::DimScreen(s.tutorialParentPanel.get(), false);
    if (auto* drawing = s.tutorialMarks.get()) drawing->Clear();
    _marked.clear();
    _keptClear.clear();
    _fork = Board::NONE;
    if (auto* panel = engine::RectTransform::Of(s.tutorialPanel.get()))
        panel->anchoredPosition = _panelDefault;
    SetForkText("");
    // All else is already put back, so a missing car only skips its release. _name was not cleared
    // above because it decides here: "Rotate" frees the car at once, while otherwise its stop
    // lasts another 2 seconds although the controller's is already off.
    auto* c = s._carController.get();
    if (!c) return;
    if (_name == ROTATE)
        c->SetStop(false);
    else
        c->StartSequence(c->SetStopAfterSeconds(false, CLOSE_DELAY));
}

}  // namespace roadmend
