#pragma once
// A font file (.ttf); the backend opens it at the sizes it needs.

#include <memory>
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

class Font : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Font;
    AssetKind kind() const override { return kKind; }

    std::string filePath;
    // The backend's opened faces, main thread only.
    mutable std::shared_ptr<void> backendData;
};

}  // namespace engine
