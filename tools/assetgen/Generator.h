#pragma once
// Runs every painter and synthesiser, then writes the resources folder (and the contact sheet).

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/OutputFolder.h"

namespace assetgen {

struct GeneratorOptions {
    std::filesystem::path out;  // resources folder
    std::filesystem::path
        assets;  // hand-written data copied beside the generated files (may be empty)
    std::filesystem::path sheet;  // contact sheet PNG to write (may be empty)
    int threads = 0;              // 0: one per core
    std::vector<int> stages;      // stages of assets/static.json drawn beside the sheet
};

class Generator {
  public:
    explicit Generator(GeneratorOptions options);

    // Fills `list` with every generated asset (no files are written).
    void Build(AssetList& list) const;
    // Build, then write the folder; on failure returns false with a message in `error`.
    bool Run(std::string& error) const;

  private:
    std::vector<std::function<void(AssetList&)>> Tasks() const;
    // The contact sheet at `sheet` and a sample board per episode beside it
    // (<stem>-board-<id>.png), and each of `stages` (<stem>-stage-<n>.png).
    bool WriteSheets(const AssetList& list, std::string& error) const;
    // The sound as its kind of file (path.wav or path.ogg), the other kind removed.
    static bool WriteSound(OutputFolder& out, const std::string& path, const SoundAsset& sound,
                           std::string& error);

    void ReadCarRecords();
    bool TurnsWithRoad(int carId) const;

    GeneratorOptions _options;
    std::set<int> _fixedCars;  // car ids whose art keeps its rotation
};

}  // namespace assetgen
