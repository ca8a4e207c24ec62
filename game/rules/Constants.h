#pragma once
// The puzzle's fixed vocabulary: the grid and its cells, the tile-code tables, thresholds and the
// scenery variants of each episode. Read-only; the maps are the authoritative tables, the small
// lookup functions answer the same questions without a map search for the hot paths.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Math.h"

namespace roadmend {

class Constants {
  public:
    Constants() = delete;

    static constexpr int NUM_ROWS = 7;
    static constexpr int NUM_COLS = 5;
    static constexpr int NUM_CELLS = NUM_ROWS * NUM_COLS;
    static constexpr int CELL_Z = -10;
    static constexpr int EMPTY_TILE = -999;
    // Road codes run from 1 to MAX_ROAD; the dead ends are FIRST_DEAD_END to LAST_DEAD_END.
    // Scenery is 0 and below.
    static constexpr int MAX_ROAD = 15;
    static constexpr int FIRST_DEAD_END = 11;
    static constexpr int LAST_DEAD_END = 14;
    static constexpr bool IsRoad(int code) { return code >= 1 && code <= MAX_ROAD; }
    static constexpr bool IsDeadEnd(int code) {
        return code >= FIRST_DEAD_END && code <= LAST_DEAD_END;
    }

    static constexpr int AD_COUNT_FOR_RANDOM_CAR = 4;
    static constexpr int SKIP_LEVEL_THRESHOLD = 5;
    static constexpr int INTERSTITIAL_THRESHOLD = 4;
    // Plain C strings, so that they go straight into calls taking a std::string or a view.
    static constexpr const char* READY_ANIMATION = "Ready_01";
    static constexpr const char* SFX_SELECT_CAR_01 = "Button/Select_Car_01";
    static constexpr const char* SFX_STAGE_CLEAR_01 = "InGame/Stage/Clear_01";

    // Code -> shape (art), code -> art turn in degrees counter-clockwise, code -> code after one
    // tap.
    static const std::map<int, int> BASE_TILE_MAP;
    static const std::map<int, int> BASE_ROTATE_MAP;
    static const std::map<int, int> ROTATE_TILE_MAP;
    // Episode id -> number of scenery variants.
    static const std::map<std::string, int> EMPTY_TILE_COUNT;

    // Neighbour offsets by side: side 0 is the bottom edge, 1 right, 2 top, 3 left.
    static constexpr std::array<int, 4> DX = {0, 1, 0, -1};
    static constexpr std::array<int, 4> DY = {-1, 0, 1, 0};

    static constexpr core::Vec3Int START_CELL = {0, -(NUM_ROWS / 2) - 1, CELL_Z};
    static constexpr core::Vec3Int END_CELL = {0, NUM_ROWS / 2 + 1, CELL_Z};

    // Shape of a code; a code that is not a key of BASE_TILE_MAP is its own shape.
    static int BaseTile(int code);
    // Art turn of a code; 0 when it is not a key of BASE_ROTATE_MAP.
    static int BaseRotate(int code);
    // The code one tap turns `code` into; codes without road (and unknown codes) map to themselves.
    static int RotateTile(int code);
    // Open sides of a code; all closed for anything outside 1 to 15.
    static std::array<bool, 4> OpenSides(int code);
    static std::optional<int> EmptyTileCount(const std::string& episodeID);

    // Board cell of row r, column c and of a level's cell index (row by row from the top).
    static constexpr core::Vec3Int CellOf(int row, int col) {
        return {col - NUM_COLS / 2, NUM_ROWS / 2 - row, CELL_Z};
    }
    static constexpr core::Vec3Int CellOfIndex(int index) {
        return CellOf(index / NUM_COLS, index % NUM_COLS);
    }
    // The cell that holds a world point, and a cell's centre.
    static core::Vec3Int WorldToCell(core::Vec2 world);
    static constexpr core::Vec2 CellCenter(core::Vec3Int cell) {
        return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
    }
};

}  // namespace roadmend
