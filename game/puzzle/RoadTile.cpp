#include "game/puzzle/RoadTile.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Sprite.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

namespace {

constexpr const char* kLockSprite = "Art/Sprites/lock";
constexpr const char* kPreviewSpritePrefix = "Art/Sprites/Preview/preview_";
constexpr engine::Vec2 kLockCorner{0.15f, 0.85f};
constexpr engine::Vec2 kPreviewCorner{0.85f, 0.85f};
constexpr engine::Color kSelectedTint{0.7f, 0.5f, 0.5f, 1.0f};

std::string PreviewSpritePath(int code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", code < 0 ? 0 : code);
    return kPreviewSpritePrefix + std::string(digits);
}

}  // namespace

RoadTile::RoadTile() : _drawnTile(Constants::EMPTY_TILE) {
    flags = engine::TileFlags::LockColor | engine::TileFlags::LockTransform;
}

RoadTile::~RoadTile() = default;

const Board& RoadTile::shown() const {
    static const Board kNoBoard;
    return _play ? _play->board() : kNoBoard;
}

const BoardCell& RoadTile::cell() const {
    return shown().cell(_index);
}

void RoadTile::SetMember(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap,
                         engine::Vec3Int position, TileType tileType, std::string_view nums,
                         std::shared_ptr<TilePreview> tilePreview, const std::string& episodeID) {
    _tilemap = tilemap;
    _position = position;
    _tilePreview = std::move(tilePreview);
    _episodeID = episodeID.empty() ? SharedData::episodeID() : episodeID;
    flags = engine::TileFlags::LockColor | engine::TileFlags::LockTransform;

    _index = play ? Board::IndexAt(position.x, position.y) : Board::NONE;
    _play = _index == Board::NONE ? nullptr : std::move(play);
    std::vector<int> codes;
    std::string bad;
    if (!Board::ParseCellString(nums, codes, bad)) {
        engine::Log::Error(
            "Cell (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
            ") of episode " + _episodeID + ": cell string \"" + std::string(nums) +
            "\" has a piece that is not a decimal integer (\"" + bad + "\"); shown as scenery 0");
        codes.assign(1, 0);
    }
    if (Board* b = edited()) b->SetMember(_index, tileType, codes);
    _drawnTile = Constants::EMPTY_TILE;
}

engine::Tilemap* RoadTile::tilemap() const {
    return _tilemap.get();
}

void RoadTile::Refresh() {
    if (auto* map = tilemap()) map->RefreshTile(_position);
}

void RoadTile::Redraw(bool preview) {
    const int code = currentTile();
    if (code <= 0 || Constants::BaseTile(code) != Constants::BaseTile(_drawnTile))
        sprite = LoadTileSprite(code);
    _drawnTile = code;
    const float scaleX = flip() ? -1.0f : 1.0f;
    transform = engine::Matrix2D::TRS({0, 0}, static_cast<float>(Constants::BaseRotate(code)),
                                      {scaleX, 1.0f});
    if (preview) ShowNextPreview();
    Refresh();
}

void RoadTile::PopTile() {
    if (Board* b = edited(); b && b->PopTile(_index)) Redraw(true);
}

void RoadTile::ShowNextPreview() {
    if (!_tilePreview) return;
    const engine::Vec3 corner{static_cast<float>(_position.x) + kPreviewCorner.x,
                              static_cast<float>(_position.y) + kPreviewCorner.y, 0};
    if (!Changeable())
        _tilePreview->SetPreview(corner, nullptr, false);
    else
        _tilePreview->SetPreview(
            corner, CachedResources::Load<engine::Sprite>(PreviewSpritePath(PeekQueue())), false);
}

void RoadTile::ShowLock() {
    if (!_tilePreview) return;
    const engine::Vec3 corner{static_cast<float>(_position.x) + kLockCorner.x,
                              static_cast<float>(_position.y) + kLockCorner.y, 0};
    _tilePreview->SetPreview(
        corner, fixedVal() ? CachedResources::Load<engine::Sprite>(kLockSprite) : nullptr, true);
}

void RoadTile::SetFixed(bool val) {
    if (Board* b = edited()) b->SetFixed(_index, val);
    ShowLock();
    Refresh();
}

bool RoadTile::Rotatable() const {
    return shown().Rotatable(_index);
}

void RoadTile::Rotate() {
    if (Board* b = edited(); b && b->Rotate(_index)) Redraw(false);
}

void RoadTile::Shuffle() {
    // The draw only happens for a turnable tile, so seeded runs draw the same numbers.
    Board* b = edited();
    if (!b || !Rotatable()) return;
    b->Shuffle(_index, engine::Random::Range(0, 3));
    Redraw(false);
}

void RoadTile::Flip() {
    if (Board* b = edited(); b && b->Flip(_index)) Redraw(false);
}

void RoadTile::LoadTile(int tileNum) {
    if (Board* b = edited()) b->LoadTile(_index, tileNum);
    Redraw(false);
}

void RoadTile::SetAlpha(float alpha) {
    color.a = alpha;
    Refresh();
}

void RoadTile::ColorTile(bool selected) {
    const engine::Color tint = selected ? kSelectedTint : engine::Color::White();
    color = {tint.r, tint.g, tint.b, color.a};
    Refresh();
}

void RoadTile::SetTile(int tileNum, bool push) {
    Board* b = edited();
    if (b && b->SetTile(_index, tileNum, push) != Board::Change::None) Redraw(false);
}

void RoadTile::ChangeTileAtIdx(int idx, int tileNum) {
    Board* b = edited();
    const Board::Change change = b ? b->ChangeTileAtIdx(_index, idx, tileNum) : Board::Change::None;
    if (change != Board::Change::None) Redraw(change == Board::Change::Popped);
}

void RoadTile::UpdateConnected() {
    Refresh();
}

void RoadTile::SetCarOn(bool newCarOn) {
    if (_play && _play->SetCarOn(_index, newCarOn)) Redraw(true);
}

bool RoadTile::Changeable() const {
    return shown().Changeable(_index);
}

int RoadTile::PeekQueue() const {
    return shown().PeekQueue(_index);
}

void RoadTile::SetTileType(TileType type) {
    if (Board* b = edited()) b->SetTileType(_index, type);
}

void RoadTile::SetRotatable(bool value) {
    if (Board* b = edited()) b->SetRotatable(_index, value);
}

void RoadTile::DetermineDirection(Direction currentDirection, int& connectedDirection,
                                  int& walkableDirection) const {
    shown().DetermineDirection(_index, currentDirection, connectedDirection, walkableDirection);
}

std::array<RoadTile*, 4> RoadTile::connected() const {
    std::array<RoadTile*, 4> tiles{};
    auto* map = tilemap();
    if (!map) return tiles;
    for (int s = 0; s < 4; ++s) {
        const int n = shown().Connected(_index, s);
        if (n == Board::NONE) continue;
        const engine::Vec3Int at{Board::XOf(n), Board::YOf(n), _position.z};
        tiles[static_cast<size_t>(s)] = map->GetTile<RoadTile>(at).get();
    }
    return tiles;
}

std::array<bool, 4> RoadTile::GetWalkable(int tileNum) {
    return Constants::OpenSides(tileNum);
}

std::shared_ptr<RoadTile> RoadTile::GetRoadTile(engine::Vec3Int position) const {
    auto* map = tilemap();
    return map ? map->GetTile<RoadTile>(position) : nullptr;
}

std::shared_ptr<engine::Sprite> RoadTile::LoadTileSprite(int tileNum) const {
    return CachedResources::LoadTile(_episodeID, Constants::BaseTile(tileNum));
}

}  // namespace roadmend
