#pragma once
// Base of everything the resource loader hands out; loaded assets are shared and read-only once
// handed over.

#include <string>

namespace engine {

// What a resource path is asked for as; Any takes the first file kind that exists.
enum class AssetKind { Any, Texture, Sprite, AudioClip, Text, Prefab, AnimatorController, Font };

const char* AssetKindName(AssetKind kind);

class Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Any;

    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    virtual AssetKind kind() const = 0;
    // The resource path it was loaded from (no extension); empty for assets made in code.
    const std::string& path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

  private:
    std::string _path;
};

}  // namespace engine
