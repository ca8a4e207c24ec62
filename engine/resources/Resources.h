#pragma once
// Loads resources by the game's path (no extension) under Runtime::resourcesDir():
//
//   sprites  .png (+ optional .sprite.json)   audio  .wav / .ogg      text  .json / .txt
//   prefabs  .prefab.json                     controllers  .controller.json    fonts  .ttf
//
// Loads are cached per runtime by kind and path. A missing or broken resource loads as null and
// says so once in the log. Main thread only, except where noted.

#include <memory>
#include <string>

#include "engine/resources/Asset.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class Resources {
  public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(T::kKind, path));
    }
    // Decodes on a worker thread; the request is done on a later frame (never the one that asked).
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsync(T::kKind, path);
    }

    static std::shared_ptr<Asset> Load(AssetKind kind, const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadAsync(AssetKind kind, const std::string& path);

    // True when a file for `path` of that kind exists (nothing is loaded or logged).
    static bool Exists(AssetKind kind, const std::string& path);
    // Forgets every cached asset and every logged miss of the current runtime.
    static void UnloadAll();
};

}  // namespace engine
