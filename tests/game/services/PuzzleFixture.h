#pragma once
// A bare runtime with a fresh data folder and resources folder, and the game's process-wide state
// put back to its start, so that every test sees a first start.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/BareRunner.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend::testing {

class PuzzleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        _resourcesDir = engine::testing::BareRunner::MakeTempDir();
        engine::RuntimeOptions options;
        options.resourcesDir = _resourcesDir;
        options.logToFile = false;
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->EmptyScene();
    }
    void TearDown() override {
        runner.reset();
        std::error_code ec;
        std::filesystem::remove_all(_resourcesDir, ec);
    }

    // Writes a resource file (path relative to the resources folder, with its extension).
    void WriteResource(const std::string& relativePath, const std::string& content) {
        auto full = std::filesystem::path(_resourcesDir) / relativePath;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    void RemoveResource(const std::string& relativePath) {
        std::filesystem::remove(std::filesystem::path(_resourcesDir) / relativePath);
    }
    const std::string& resourcesDir() const { return _resourcesDir; }

    // A 1 x 1 picture at a sprite path (no extension).
    void WriteSprite(const std::string& path) {
        static const char kPng[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
            "\x00"
            "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c"
            "\x63"
            "\xf8\x0f\x04\x00\x09\xfb\x03\xfd\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
            "\x42"
            "\x60\x82";
        WriteResource(path + ".png", std::string(kPng, sizeof kPng - 1));
    }
    // The lock, the preview pictures and the icon template that the board's corner icons use.
    void WriteIconArt() {
        WriteSprite("Art/Sprites/lock");
        for (int code = 0; code <= 15; ++code)
            WriteSprite("Art/Sprites/Preview/preview_" + std::string(code < 10 ? "0" : "") +
                        std::to_string(code));
        WriteResource("Art/Sprites/Preview/TilePreview.prefab.json", R"({
            "name": "Icon",
            "children": [{"name": "preview_base", "children": [
                {"name": "preview_tile", "components": [{"type": "SpriteRenderer", "sortingOrder": 3}]}]}]
        })");
    }
    // The square, the scenery variants and the five road shapes of an episode.
    void WriteTileArt(const std::string& episode, int sceneryCount = 4) {
        WriteSprite("Art/Sprites/Road/square");
        for (int v = 0; v < sceneryCount; ++v)
            WriteSprite("Art/Sprites/Road/episode_" + episode + "/tile_0_" + std::to_string(v));
        for (int shape = 1; shape <= 5; ++shape)
            WriteSprite("Art/Sprites/Road/episode_" + episode + "/tile_" + std::to_string(shape));
    }

    std::unique_ptr<engine::testing::BareRunner> runner;

  private:
    std::string _resourcesDir;
};

}  // namespace roadmend::testing
