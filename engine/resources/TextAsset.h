#pragma once
// A text resource (.json or .txt) as written.

#include <string>

#include "engine/resources/Asset.h"

namespace engine {

class TextAsset : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset() = default;
    explicit TextAsset(std::string t) : text(std::move(t)) {}
    AssetKind kind() const override { return kKind; }

    std::string text;
};

}  // namespace engine
