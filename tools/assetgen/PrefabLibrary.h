#pragma once
// The object templates and animation controllers the game instantiates, written as the engine's
// prefab and controller documents (docs/formats.md).

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class PrefabLibrary {
  public:
    // (file path with extension, document text) for every prefab and controller. `fixedCarIds`
    // are the cars that keep their rotation and show their heading in their pictures.
    static std::vector<std::pair<std::string, std::string>> All(
        const std::vector<std::string>& episodeIds, const std::vector<int>& carIds,
        const std::set<int>& fixedCarIds);

    static std::string CarPrefab(int carId, bool turnsWithRoad);
    static std::string CarController();
    static std::string TilePreviewPrefab();
    static std::string BackgroundPrefab(const std::string& episodeId);
    static std::string TileRotatorPrefab();
    static std::string TileRotatorController();
    static std::string TileChangerPrefab();
    static std::string TileChangerController();
    static std::string PanelController();
    static std::string CellController();
    static std::string GachaPrefab();
    static std::string GachaController();
    static std::string DriverPrefab();
    static std::string DriverController();
    static std::string SignPrefab(const std::string& name, const std::string& sprite,
                                  int sortingOrder);

    // Resource paths (no extension) of the documents above, for the game and the tests.
    static std::string CarPrefabPath(int carId);
    static constexpr const char* kCarController = "Art/Animation/Car/Car";
    static constexpr const char* kTilePreview = "Art/Sprites/Preview/TilePreview";
    static constexpr const char* kTileRotator = "Art/Prefabs/InGame/TileRotator";
    static constexpr const char* kTileRotatorController = "Art/Animation/InGame/TileRotator";
    static constexpr const char* kTileChanger = "Art/Prefabs/InGame/TileChanger";
    static constexpr const char* kTileChangerController = "Art/Animation/InGame/TileChanger";
    static constexpr const char* kPanelController = "Art/Animation/UI/Panel";
    static constexpr const char* kCellController = "Art/Animation/Garage/Cell";
    static constexpr const char* kGacha = "Art/Prefabs/Garage/Gacha";
    static constexpr const char* kGachaController = "Art/Animation/Garage/Gotcha";
    static constexpr const char* kDriver = "Art/Prefabs/InGame/EndingDriver";
    static constexpr const char* kDriverController = "Art/Animation/InGame/EndingDriver";
    static constexpr const char* kQuestionBubble = "Art/Prefabs/InGame/QuestionBubble";
    static constexpr const char* kSpeedDown = "Art/Prefabs/InGame/SpeedDown";
};

}  // namespace assetgen
