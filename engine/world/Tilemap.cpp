/*
 * Keeps a sorted map from cell to tile and caches what each cell draws. Placing, refreshing,
 * tinting and moving a tile lead to Read, which asks the tile for its data and merges it with the
 * cell's own colour and matrix. The getters and ForEachCell serve that cache without asking the
 * tile again. A cell exists only while it has a tile, so setting a colour or matrix on an empty
 * cell does nothing.
 */
#include "engine/world/Tilemap.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"

namespace engine {

namespace {
// GetTile returns a reference, so empty cells need a null pointer that outlives the call.
const std::shared_ptr<TileBase> kNoTile;
// A tile refreshing its neighbours, which refresh theirs, must end somewhere.
constexpr int kMaxRefreshDepth = 8;
}  // namespace

Tilemap::~Tilemap() = default;

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile) {
    if (!tile) {
        _cells.erase(cell);
        return;
    }
    // A replaced tile reuses its cell, and placed makes the next Read overwrite the colour and
    // matrix left by the old tile.
    Cell& c = _cells[cell];
    c.tile = std::move(tile);
    c.placed = true;
    RefreshTile(cell);
}

const std::shared_ptr<TileBase>& Tilemap::GetTile(Vec3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? kNoTile : it->second.tile;
}

void Tilemap::RefreshTile(Vec3Int cell) {
    auto it = _cells.find(cell);
    if (it == _cells.end() || _refreshDepth >= kMaxRefreshDepth) return;
    std::shared_ptr<TileBase> tile = it->second.tile;  // the hook may replace it
    ++_refreshDepth;
    tile->RefreshTile(cell, *this);
    --_refreshDepth;
    // The hook may have removed this cell, which would leave the earlier iterator dangling, so it
    // is looked up again.
    it = _cells.find(cell);
    if (it != _cells.end()) Read(cell, it->second);
}

// Re-reads the cells without calling the tiles' refresh hooks.
void Tilemap::RefreshAllTiles() {
    for (auto& [cell, c] : _cells) Read(cell, c);
}

void Tilemap::ClearAllTiles() {
    _cells.clear();
}

void Tilemap::Read(Vec3Int cell, Cell& c) {
    TileData data;
    data.color = c.color;
    data.transform = c.matrix;
    // Holds the tile alive in case its own GetTileData replaces or removes it in the map.
    std::shared_ptr<TileBase> keep = c.tile;
    keep->GetTileData(cell, *this, data);
    if (c.placed) {
        c.color = data.color;
        c.matrix = data.transform;
        c.placed = false;
    }
    // After the placing read both colours agree; a later SetColor shows only if the tile does not
    // report LockColor. The matrix follows the same rule.
    const Color tint = HasFlag(data.flags, TileFlags::LockColor) ? data.color : c.color;
    const Matrix2D& m = HasFlag(data.flags, TileFlags::LockTransform) ? data.transform : c.matrix;
    c.draw.sprite = std::move(data.sprite);
    c.draw.color = tint;
    // The tile's matrix applies first, about the origin, and the move to the cell centre second:
    // cell (2, 3) moves by (2.5, 3.5).
    c.draw.matrix = Matrix2D::TRS({cell.x + 0.5f, cell.y + 0.5f}, 0, {1, 1}) * m;
}

void Tilemap::SetColor(Vec3Int cell, Color c) {
    auto it = _cells.find(cell);
    if (it == _cells.end()) return;
    it->second.color = c;
    Read(cell, it->second);
}

Color Tilemap::GetColor(Vec3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? Color::White() : it->second.draw.color;
}

void Tilemap::SetTransformMatrix(Vec3Int cell, const Matrix2D& m) {
    auto it = _cells.find(cell);
    if (it == _cells.end()) return;
    it->second.matrix = m;
    Read(cell, it->second);
}

Matrix2D Tilemap::GetTransformMatrix(Vec3Int cell) const {
    auto it = _cells.find(cell);
    if (it == _cells.end()) return {};
    // The drawn matrix without the move to the cell centre.
    return Matrix2D::TRS({-(cell.x + 0.5f), -(cell.y + 0.5f)}, 0, {1, 1}) * it->second.draw.matrix;
}

const TileDraw* Tilemap::GetDraw(Vec3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : &it->second.draw;
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    Vec2 p = gameObject() ? transform().TransformPoint({float(cell.x), float(cell.y)})
                          : Vec2(float(cell.x), float(cell.y));
    return {p.x, p.y, float(cell.z)};
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
    Vec2 local{cell.x + 0.5f, cell.y + 0.5f};
    Vec2 p = gameObject() ? transform().TransformPoint(local) : local;
    return {p.x, p.y, float(cell.z)};
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    Vec2 local = gameObject() ? transform().InverseTransformPoint(world.xy()) : world.xy();
    // A plain cast rounds towards zero and would put x = -0.25 in cell 0; floor gives -1.
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)), 0};
}

void Tilemap::ForEachCell(const std::function<void(Vec3Int, const TileDraw&)>& fn) const {
    for (auto& [cell, c] : _cells) fn(cell, c.draw);
}

}  // namespace engine
