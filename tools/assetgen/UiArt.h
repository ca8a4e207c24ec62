#pragma once
// Interface pictures: panels, buttons, icons, the in-game signs and the garage's buttons and cells.

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/AssetList.h"

namespace assetgen {

class UiArt {
  public:
    // Every interface sprite with its resource path.
    static std::vector<std::pair<std::string, SpriteAsset>> All();

    static SpriteAsset Panel();
    static SpriteAsset Ribbon(uint32_t colour);
    static SpriteAsset Button(uint32_t fill);
    static SpriteAsset Pixel();
    // A 128 px icon drawn in dark ink: "pause", "play", "replay", "home", "garage", "next",
    // "settings", "music", "music_off", "sound", "sound_off", "film", "close", "back", "check",
    // "star".
    static SpriteAsset Icon(const std::string& name);
    // The same icon drawn in white, for an image whose colour tints it (a gold star, a red cross):
    // a tint multiplies, so only a white picture takes the tint's own colour.
    static SpriteAsset WhiteIcon(const std::string& name);
    static SpriteAsset QuestionBubble();
    static SpriteAsset SlowCarSign();
    static SpriteAsset Hand();
    // The board cursor: a ring just inside one cell, one cell per sprite.
    static SpriteAsset BoardCursor();
    static SpriteAsset AdCarButton(bool enabled);
    static SpriteAsset GarageCell();
    static SpriteAsset ProgressStep(bool filled);
    static SpriteAsset Glow();

    static const std::vector<std::string>& IconNames();
    // The icons also drawn white, at "Icons/White/<name>".
    static const std::vector<std::string>& WhiteIconNames();
};

}  // namespace assetgen
