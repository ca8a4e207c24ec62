// Board building and the car's per-tile question. Goals: LoadLevel of a full board under 50 us,
// DetermineDirection under 20 ns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/StageLoader.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

using namespace roadmend;

namespace {

// A stage as the shipped levels look: every kind of piece, some queues, locks and mirrored scenery.
std::string FullBoardDocument() {
    const char* cells[] = {"3", "1", "7",  "2",  "6",  "0", "9,2",  "15", "4",  "-1", "10", "5",
                           "2", "8", "11", "3",  "1",  "7", "2,13", "6",  "-2", "9",  "4",  "1",
                           "5", "2", "3",  "14", "10", "8", "0",    "2",  "7",  "6",  "12"};
    nlohmann::json tiles = nlohmann::json::array();
    for (const char* c : cells) tiles.push_back(c);
    nlohmann::json fixed = nlohmann::json::array(), flip = nlohmann::json::array();
    for (int i = 0; i < 35; ++i) {
        fixed.push_back(i % 7 == 0 ? 1 : 0);
        flip.push_back(i == 9 ? 1 : 0);
    }
    nlohmann::json doc = {
        {"levels",
         {{"1", {{"episode_id", "1-1"}, {"tiles", tiles}, {"fixed", fixed}, {"flip", flip}}}}},
        {"episodes", {{"1-1", {{"start_stage", 1}, {"end_stage", 10}}}}}};
    return doc.dump();
}

struct Board {
    engine::testing::BareRunner runner;
    engine::Tilemap* tilemap = nullptr;
    StageLoader* loader = nullptr;

    Board() {
        engine::Log::SetEcho(
            false);  // no art here: every tile sprite is a cached miss, as cheap as a hit
        runner.EmptyScene();  // a new runtime: no document, nothing cached
        Statics::Init(FullBoardDocument());
        auto* object = engine::SceneObject::Create("Board");
        tilemap = object->AddComponent<engine::Tilemap>();
        loader = object->AddComponent<StageLoader>();
        loader->tilemap = tilemap;
    }
};

void BM_LoadLevel_FullBoard(benchmark::State& state) {
    Board board;
    board.loader->LoadLevel();  // the first board fills the caches, as the preload does
    for (auto _ : state) {
        board.loader->LoadLevel();
        benchmark::DoNotOptimize(board.tilemap->tileCount());
    }
}
BENCHMARK(BM_LoadLevel_FullBoard)->Unit(benchmark::kMicrosecond);

void BM_DetermineDirection(benchmark::State& state) {
    // The car asks the stage's board, which the stage owns: no tilemap is involved.
    roadmend::Board board;
    // A T-junction joined on the right, open but unjoined on the left: the common case.
    board.CreateCell(roadmend::Board::IndexAt(1, 0), {1});
    const int cell = roadmend::Board::IndexAt(0, 0);
    board.CreateCell(cell, {7});
    int heading = 0;
    for (auto _ : state) {
        int connected = -1, walkable = -1;
        board.DetermineDirection(cell, static_cast<Direction>(heading), connected, walkable);
        benchmark::DoNotOptimize(connected);
        benchmark::DoNotOptimize(walkable);
        heading = (heading + 1) & 3;
    }
}
BENCHMARK(BM_DetermineDirection);

}  // namespace
