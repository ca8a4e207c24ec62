#pragma once
// Draws a solver's road over the board: a line through the cells the car drives, a diamond on each
// tapped cell, and a frame round each junction that would mislead the car. The marks are children
// of this component's object, named RouteStep, RouteTap and RouteJunction; Clear removes them.
// The map tool's Check draws it bold with its taps; the stage's hint draws it faint, junctions
// only.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace roadmend {

struct RoadHint;

struct RouteStyle {
    engine::Color road{1.0f, 0.82f, 0.4f, 0.85f};
    engine::Color tap{0.91f, 0.44f, 0.32f, 0.95f};
    engine::Color junction{0.91f, 0.44f, 0.32f, 0.95f};
    float roadWidth = 0.12f;  // world units (one cell is one unit)
    bool showTaps = true;
};

class RouteDrawing : public engine::Component {
  public:
    static constexpr const char* STEP = "RouteStep";
    static constexpr const char* TAP = "RouteTap";
    static constexpr const char* JUNCTION = "RouteJunction";
    // Above the board's tiles and lock icons, below the car.
    static constexpr int SORTING_ORDER = 3;

    // The Check's drawing: the whole plan, plainly.
    static RouteStyle Bold();
    // The hint's drawing: a faint road the player still reads the board through, and the
    // misleading junctions marked.
    static RouteStyle Faint();

    // Replaces what is drawn with `hint`.
    void Draw(const RoadHint& hint, const RouteStyle& style);
    void Clear();
    bool drawn() const { return _drawn; }
    // The cells of the drawn road (Start first) and its marked junctions; empty when none.
    const std::vector<int>& cells() const { return _cells; }
    const std::vector<int>& junctions() const { return _junctions; }
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void Mark(const char* name, engine::Vec3 at, engine::Vec2 size, float degrees,
              engine::Color color, int order);
    void Frame(engine::Vec3 centre, engine::Color color);

    bool _drawn = false;
    std::vector<int> _cells;
    std::vector<int> _junctions;
};

}  // namespace roadmend
