#pragma once
// A grid of tiles at integer cells (x, y, z). Cell (x, y) covers (x, y)..(x + 1, y + 1) in the
// object's space. Each cell keeps the draw data last read from its tile; RefreshTile re-reads it.
// Where a tile does not lock them, the cell's own colour and matrix are used.

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/TileBase.h"

namespace engine {

class Sprite;

// What the backend draws for one cell.
struct TileDraw {
    std::shared_ptr<Sprite> sprite;
    Color color;  // the tile's (or the cell's) colour; the backend also multiplies Tilemap::color
    Matrix2D matrix;  // cell centre and tile matrix, in the tilemap's object space
};

class Tilemap : public Component {
  public:
    Tilemap() = default;
    ~Tilemap() override;

    // Places (or replaces, or with null removes) the tile at `cell` and reads its draw data.
    void SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile);
    const std::shared_ptr<TileBase>& GetTile(Vec3Int cell) const;
    template <class T>
    std::shared_ptr<T> GetTile(Vec3Int cell) const {
        return std::dynamic_pointer_cast<T>(GetTile(cell));
    }
    bool HasTile(Vec3Int cell) const { return _cells.count(cell) != 0; }
    // Lets the tile refresh what it wants, then re-reads this cell's draw data.
    void RefreshTile(Vec3Int cell);
    void RefreshAllTiles();
    void ClearAllTiles();
    size_t tileCount() const { return _cells.size(); }

    // Used for the cell unless its tile locks colour / transform.
    void SetColor(Vec3Int cell, Color color);
    Color GetColor(Vec3Int cell) const;
    void SetTransformMatrix(Vec3Int cell, const Matrix2D& matrix);
    Matrix2D GetTransformMatrix(Vec3Int cell) const;
    // The draw data last read for the cell (null when empty).
    const TileDraw* GetDraw(Vec3Int cell) const;

    Color color = Color::White();
    int sortingOrder = 0;

    // Cell <-> world through this object's transform. CellToWorld is the cell's (x, y) corner.
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
    Vec3Int WorldToCell(Vec3 world) const;  // z of the result is 0

    // Every cell with a tile, in drawing order: z ascending, then y descending (top rows first),
    // then x ascending.
    void ForEachCell(const std::function<void(Vec3Int, const TileDraw&)>& fn) const;

  private:
    struct CellOrder {
        bool operator()(const Vec3Int& a, const Vec3Int& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y > b.y;
            return a.x < b.x;
        }
    };
    struct Cell {
        std::shared_ptr<TileBase> tile;
        Color color = Color::White();
        Matrix2D matrix;
        TileDraw draw;
        bool placed = false;  // the next read starts colour and matrix from the tile
    };
    void Read(Vec3Int cell, Cell& c);
    std::map<Vec3Int, Cell, CellOrder> _cells;
    int _refreshDepth = 0;
};

}  // namespace engine
