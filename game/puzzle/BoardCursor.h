#pragma once
// Desktop and controller habits of the game scene: while a stage is being played the arrow keys
// (or d-pad) move a visible cursor over the board (and onto the Start and End cells from the
// middle column), Space, Enter or A turns the tile under it through the stage's own tap path, the
// stage hears when the window loses and gets back the focus, and the pause panel opens on Escape,
// B or Start. The same keys on the open pause panel resume, as its button does; over any panel the
// arrows walk its buttons. The cursor shows from the first arrow key and hides when the pointer
// moves, so mouse and touch players never see it.

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace roadmend {

class StageController;

class BoardCursor : public engine::Component {
  public:
    static constexpr int CURSOR_SORTING_ORDER = 50;  // above tiles and car
    // The marker: a ring one cell wide, drawn by the asset generator.
    static constexpr const char* SPRITE_PATH = "Art/Sprites/UI/InGame/board_cursor";

    engine::Ref<StageController> stage;
    // Whether the program's window has the focus (the backend's, unless a test says otherwise).
    std::function<bool()> hasFocus;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Board row (-1: the End cell, 7: the Start cell) and column under the cursor.
    int row() const { return _row; }
    int col() const { return _col; }
    bool shown() const { return _shown; }
    engine::Vec3Int cell() const;
    // The stage is being played: past its intro, not paused, no result or pop-up over it.
    bool StageInProgress() const;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void Move(int rows, int cols);
    void Place();
    void PauseIfPlaying();
    void ResumeFromPause();

    int _row = 3, _col = 2;
    bool _shown = false, _focused = true;
    engine::Ref<engine::SceneObject> _marker;
};

}  // namespace roadmend
