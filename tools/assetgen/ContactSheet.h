#pragma once
// Review pictures: every sprite with its path on one sheet, and a sample board for each episode.

#include <string>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/StageBoard.h"

namespace assetgen {

class ContactSheet {
  public:
    static Image Sprites(const AssetList& list);
    // A 5 × 7 board of one episode (with Start and End cells and some turned pieces), full size.
    static Image Board(const AssetList& list, const std::string& episodeId);
    // A stage of the static data drawn the same way, with its locks and next pieces.
    static Image Board(const AssetList& list, const StageBoard& stage);
};

}  // namespace assetgen
