#include "game/puzzle/RoadTile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Sprite.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/CachedResources.h"
#include "game/puzzle/Constants.h"
#include "game/puzzle/SharedData.h"
#include "game/puzzle/TilePreview.h"
#include "game/puzzle/Util.h"

namespace roadmend {

namespace {

constexpr const char* kLockSprite = "Art/Sprites/lock";
constexpr const char* kPreviewSpritePrefix = "Art/Sprites/Preview/preview_";
constexpr engine::Vec2 kLockCorner{0.15f, 0.85f};
constexpr engine::Vec2 kPreviewCorner{0.85f, 0.85f};
constexpr engine::Color kSelectedTint{0.7f, 0.5f, 0.5f, 1.0f};

int Opposite(int side) {
    return Util::mod(side + 2, 4);
}

std::string PreviewSpritePath(int code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", code < 0 ? 0 : code);
    return kPreviewSpritePrefix + std::string(digits);
}

}  // namespace

RoadTile::RoadTile() : _tileNum(Constants::EMPTY_TILE) {
    flags = engine::TileFlags::LockColor | engine::TileFlags::LockTransform;
}

RoadTile::~RoadTile() {
    for (RoadTile* p : _pointedBy) {
        if (p == this) continue;
        for (auto& entry : p->_connected)
            if (entry == this) entry = nullptr;
    }
    for (int s = 0; s < 4; ++s)
        if (_connected[s] && _connected[s] != this) SetLink(s, nullptr);
}

void RoadTile::SetLink(int side, RoadTile* t) {
    RoadTile* old = _connected[side];
    if (old == t) return;
    if (old) {
        auto& refs = old->_pointedBy;
        if (auto it = std::find(refs.begin(), refs.end(), this); it != refs.end()) refs.erase(it);
    }
    _connected[side] = t;
    if (t) t->_pointedBy.push_back(this);
}

void RoadTile::Unlink() {
    for (int s = 0; s < 4; ++s) {
        RoadTile* t = _connected[s];
        if (!t) continue;
        if (t->_connected[Opposite(s)] == this) t->SetLink(Opposite(s), nullptr);
        SetLink(s, nullptr);
    }
}

bool RoadTile::ParseCellString(std::string_view nums, std::vector<int>& codes,
                               std::string& badPiece) {
    codes.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = nums.find(',', start);
        const std::string_view piece =
            nums.substr(start, comma == std::string_view::npos ? nums.npos : comma - start);
        int value = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        auto [end, ec] = std::from_chars(first, last, value);
        if (piece.empty() || ec != std::errc() || end != last) {
            badPiece = std::string(piece);
            return false;
        }
        codes.push_back(value);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

void RoadTile::SetMember(engine::Tilemap* tilemap, engine::Vec3Int position, TileType tileType,
                         std::string_view nums, std::shared_ptr<TilePreview> tilePreview,
                         const std::string& episodeID) {
    _tilemap = tilemap;
    _position = position;
    _tileType = tileType;
    _tilePreview = std::move(tilePreview);
    _episodeID = episodeID.empty() ? SharedData::episodeID() : episodeID;
    flags = engine::TileFlags::LockColor | engine::TileFlags::LockTransform;

    std::vector<int> codes;
    std::string bad;
    if (!ParseCellString(nums, codes, bad)) {
        engine::Log::Error(
            "Cell (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
            ") of episode " + _episodeID + ": cell string \"" + std::string(nums) +
            "\" has a piece that is not a decimal integer (\"" + bad + "\"); shown as scenery 0");
        codes.assign(1, 0);
    }
    _tileQueue.assign(codes.begin(), codes.end());
}

engine::Tilemap* RoadTile::tilemap() const {
    return _tilemap.get();
}

void RoadTile::Refresh() {
    if (auto* map = tilemap()) map->RefreshTile(_position);
}

void RoadTile::PopTile() {
    if (_tileQueue.empty()) return;
    const int code = _tileQueue.front();
    _tileQueue.pop_front();
    LoadTile(code);
    ShowNextPreview();
}

void RoadTile::ShowNextPreview() {
    if (!_tilePreview) return;
    const engine::Vec3 corner{static_cast<float>(_position.x) + kPreviewCorner.x,
                              static_cast<float>(_position.y) + kPreviewCorner.y, 0};
    if (_tileQueue.empty())
        _tilePreview->SetPreview(corner, nullptr, false);
    else
        _tilePreview->SetPreview(
            corner, CachedResources::Load<engine::Sprite>(PreviewSpritePath(_tileQueue.front())),
            false);
}

void RoadTile::SetFixed(bool val) {
    _fixed = val;
    if (_tilePreview) {
        const engine::Vec3 corner{static_cast<float>(_position.x) + kLockCorner.x,
                                  static_cast<float>(_position.y) + kLockCorner.y, 0};
        _tilePreview->SetPreview(
            corner, val ? CachedResources::Load<engine::Sprite>(kLockSprite) : nullptr, true);
    }
    Refresh();
}

bool RoadTile::Rotatable() const {
    if (_fixed) return false;
    return _tileNum > 0 && _tileType == TileType::None && !_carOn &&
           Constants::RotateTile(_tileNum) != _tileNum && _rotatable;
}

void RoadTile::Rotate() {
    if (Rotatable()) LoadTile(Constants::RotateTile(_tileNum));
}

void RoadTile::Shuffle() {
    if (!Rotatable()) return;
    const int turns = engine::Random::Range(0, 3);
    int code = _tileNum;
    for (int i = 0; i < turns; ++i) code = Constants::RotateTile(code);
    LoadTile(code);
}

void RoadTile::Flip() {
    if (_tileNum > 0) return;
    flip = !flip;
    _scale.x = -_scale.x;
    transform = engine::Matrix2D::TRS({0, 0}, 0, {_scale.x, _scale.y});
    Refresh();
}

void RoadTile::LoadTile(int tileNum) {
    if (tileNum <= 0 || Constants::BaseTile(tileNum) != Constants::BaseTile(_tileNum))
        sprite = LoadTileSprite(tileNum);
    transform = engine::Matrix2D::TRS({0, 0}, static_cast<float>(Constants::BaseRotate(tileNum)),
                                      {_scale.x, _scale.y});
    _walkable = GetWalkable(tileNum);
    Unlink();
    _tileNum = tileNum;
    if (tileNum >= 11 && tileNum <= 14)
        _tileType = TileType::DEAD_END;
    else if (_tileType == TileType::DEAD_END)
        _tileType = TileType::None;
    UpdateConnected();
    Refresh();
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
    if (push && _tileNum > 0)
        _tileQueue.push_back(tileNum);
    else
        LoadTile(tileNum);
}

void RoadTile::ChangeTileAtIdx(int idx, int tileNum) {
    if (idx == 0) {
        if (tileNum == Constants::EMPTY_TILE && !_tileQueue.empty())
            PopTile();
        else
            LoadTile(tileNum);
        return;
    }
    const size_t at = static_cast<size_t>(idx - 1);
    if (idx < 0 || at >= _tileQueue.size()) return;
    if (tileNum == Constants::EMPTY_TILE)
        _tileQueue.erase(_tileQueue.begin() + static_cast<std::ptrdiff_t>(at));
    else
        _tileQueue[at] = tileNum;
}

void RoadTile::UpdateConnected() {
    auto* map = tilemap();
    for (int s = 0; s < 4; ++s) {
        RoadTile* t = nullptr;
        if (map) {
            const engine::Vec3Int cell{_position.x + Constants::DX[s],
                                       _position.y + Constants::DY[s], _position.z};
            t = dynamic_cast<RoadTile*>(map->GetTile(cell).get());
        }
        if (!t || t == this) {
            SetLink(s, nullptr);
            continue;
        }
        const int facing = Opposite(s);
        const bool joined = _walkable[s] && t->_walkable[facing];
        SetLink(s, joined ? t : nullptr);
        t->SetLink(facing, joined ? this : nullptr);
    }
}

void RoadTile::SetCarOn(bool newCarOn) {
    if (_carOn && !newCarOn && !_tileQueue.empty()) PopTile();
    _carOn = newCarOn;
}

void RoadTile::DetermineDirection(Direction currentDirection, int& connectedDirection,
                                  int& walkableDirection) const {
    const int entry = static_cast<int>(currentDirection);
    auto usable = [this](int side) {
        const RoadTile* t = _connected[side];
        return t && t->_tileType != TileType::DEAD_END;
    };
    int joinedWays = 0;
    for (int s = 0; s < 4; ++s)
        if (s != entry && usable(s)) ++joinedWays;
    if (joinedWays >= 2) return;
    for (int offset : {2, 3, 1}) {
        const int side = (entry + offset) & 3;
        if (usable(side)) {
            connectedDirection = side;
            return;
        }
        if (walkableDirection < 0 && _walkable[side]) walkableDirection = side;
    }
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

std::string RoadTile::CellString() const {
    std::string s = std::to_string(_tileNum);
    for (int code : _tileQueue) s += "," + std::to_string(code);
    return s;
}

}  // namespace roadmend
