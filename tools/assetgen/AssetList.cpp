/*
 * Files each generated asset under its path while holding one mutex, so several threads can add at
 * once; a repeated path replaces the earlier entry.
 */
#include "tools/assetgen/AssetList.h"

namespace assetgen {

void AssetList::AddSprite(const std::string& path, SpriteAsset sprite) {
    std::lock_guard lock(_mutex);
    _sprites[path] = std::move(sprite);
}

void AssetList::AddSound(const std::string& path, SoundAsset sound) {
    std::lock_guard lock(_mutex);
    _sounds[path] = std::move(sound);
}

void AssetList::AddText(const std::string& file, std::string text) {
    std::lock_guard lock(_mutex);
    _texts[file] = std::move(text);
}

}  // namespace assetgen
