#pragma once
// An asynchronous load: decoded on the loader's worker thread, handed over on the main thread on a
// later frame than the one that asked for it.

#include <memory>
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

class ResourceRequest {
  public:
    ResourceRequest(std::string path, AssetKind kind) : _path(std::move(path)), _kind(kind) {}

    const std::string& path() const { return _path; }
    AssetKind kind() const { return _kind; }
    bool done() const { return _done; }
    // The loaded asset once done; null while loading and when the resource is missing or broken.
    const std::shared_ptr<Asset>& asset() const { return _asset; }
    template <class T>
    std::shared_ptr<T> assetAs() const {
        return std::dynamic_pointer_cast<T>(_asset);
    }

    // The loader's hand-over (main thread).
    void Complete(std::shared_ptr<Asset> asset) {
        _asset = std::move(asset);
        _done = true;
    }

  private:
    std::string _path;
    AssetKind _kind;
    std::shared_ptr<Asset> _asset;
    bool _done = false;
};

}  // namespace engine
