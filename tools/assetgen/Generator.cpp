/*
 * Turns the painters and synthesisers into a list of independent tasks, runs them on several
 * threads into one asset list, then writes that list to the resources folder from a single thread.
 * The constructor reads the car records first, because the car and prefab tasks depend on which
 * cars keep their rotation. Nothing is written until all tasks have finished. Writing stops at the
 * first failure and leaves the files already written in place.
 */
#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/rules/StaticDocument.h"
#include "tools/assetgen/BackgroundArt.h"
#include "tools/assetgen/CarArt.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/DriverArt.h"
#include "tools/assetgen/IconArt.h"
#include "tools/assetgen/MusicComposer.h"
#include "tools/assetgen/OutputFolder.h"
#include "tools/assetgen/PngWriter.h"
#include "tools/assetgen/PrefabLibrary.h"
#include "tools/assetgen/RoadArt.h"
#include "tools/assetgen/SceneryArt.h"
#include "tools/assetgen/SoundEffects.h"
#include "tools/assetgen/StageBoard.h"
#include "tools/assetgen/Theme.h"
#include "tools/assetgen/UiArt.h"
#include "tools/assetgen/VorbisWriter.h"
#include "tools/assetgen/WavWriter.h"

namespace assetgen {

namespace {

// Leaves the pivot at the centre and the slice border at zero; callers that need others set them
// afterwards.
SpriteAsset Sprite(Image image, float ppu) {
    SpriteAsset s;
    s.image = std::move(image);
    s.pixelsPerUnit = ppu;
    return s;
}

// At least two digits, as the game writes car ids and tile codes (7 → "07", 123 → "123").
std::string TwoDigits(int v) {
    return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v);
}

// The sprite's meta document: pixels per unit always, pivot and slice border when they differ
// from the defaults.
std::string SpriteMeta(const SpriteAsset& s) {
    // Keeps the keys in the order they are set here, so the text has a fixed layout.
    nlohmann::ordered_json j;
    j["pixelsPerUnit"] = s.pixelsPerUnit;
    if (s.pivot.x != 0.5f || s.pivot.y != 0.5f) j["pivot"] = {s.pivot.x, s.pivot.y};
    // One non-zero side is enough to write all four, since the array is read by position.
    if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
        j["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
    return j.dump() + "\n";
}

}  // namespace

// The options must be stored before the records are read, as the assets folder comes from them.
Generator::Generator(GeneratorOptions options) : _options(std::move(options)) {
    ReadCarRecords();
}

void Generator::ReadCarRecords() {
    // Cars whose art keeps its rotation need truly directional pictures; the game's own reader
    // and its rule (CarRecord::Turns) say which.
    const std::filesystem::path file = _options.assets / "static.json";
    // With an error code the check reports trouble without throwing. When the file isn't found the
    // set stays empty, and every car counts as turning with the road.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;
    roadmend::StaticDocument doc;
    std::string error;
    // A document that can't be loaded only earns a message; generation goes on with the same
    // default as for an absent file.
    if (!doc.LoadFile(file.string(), error)) {
        std::fprintf(stderr, "roadmend-assetgen: %s; every car drawn as turning with the road\n",
                     error.c_str());
        return;
    }
    for (const roadmend::CarRecord& car : doc.cars())
        if (!car.Turns()) _fixedCars.insert(car.id);
}

bool Generator::TurnsWithRoad(int carId) const {
    return !_fixedCars.count(carId);
}

// Each task captures what it needs and touches no shared state but the list it is given. Themes
// and car models are held by reference and some tasks hold `this`, so all of these must outlive
// the returned tasks.
std::vector<std::function<void(AssetList&)>> Generator::Tasks() const {
    std::vector<std::function<void(AssetList&)>> tasks;
    // Makes one cell exactly one world unit wide.
    const float cellPpu = float(RoadArt::kCellPixels);
    for (const Theme& t : Themes::All()) {
        const std::string dir = "Art/Sprites/Road/episode_" + t.id + "/";
        for (int shape = 1; shape <= 5; ++shape)
            tasks.push_back([&t, dir, shape, cellPpu](AssetList& l) {
                l.AddSprite(dir + "tile_" + std::to_string(shape),
                            Sprite(RoadArt::Tile(t, shape), cellPpu));
            });
        tasks.push_back([&t, dir, cellPpu](AssetList& l) {
            l.AddSprite(dir + "ground", Sprite(RoadArt::Ground(t), cellPpu));
        });
        // The variant number in the name is what a board's scenery code selects, so variants must
        // be numbered from 0 without gaps.
        for (int v = 0; v < int(t.scenery.size()); ++v)
            tasks.push_back([&t, dir, v, cellPpu](AssetList& l) {
                l.AddSprite(dir + "tile_0_" + std::to_string(v),
                            Sprite(SceneryArt::Tile(t, v), cellPpu));
            });
    }
    tasks.push_back([cellPpu](AssetList& l) {
        l.AddSprite("Art/Sprites/Road/square", Sprite(RoadArt::Square(), cellPpu));
    });
    // Corner icons are about a quarter of a cell.
    const float iconPpu = RoadArt::kIconPixels / 0.28f;
    // At this density an icon kIconPixels wide covers 0.28 of a unit, the share of a cell the
    // sample boards use too.
    tasks.push_back([iconPpu](AssetList& l) {
        l.AddSprite("Art/Sprites/lock", Sprite(RoadArt::Lock(), iconPpu));
    });
    tasks.push_back([iconPpu](AssetList& l) {
        l.AddSprite("Art/Sprites/Preview/preview_base", Sprite(RoadArt::PreviewBase(), iconPpu));
        for (int code = 0; code <= roadmend::Constants::MAX_ROAD; ++code)
            l.AddSprite("Art/Sprites/Preview/preview_" + TwoDigits(code),
                        Sprite(RoadArt::Preview(code), iconPpu));
    });
    for (const CarModel& m : CarArt::Models())
        tasks.push_back([this, &m](AssetList& l) {
            const std::string id = TwoDigits(m.id);
            const std::string dir = "Art/Sprites/Car/Car_" + id + "/";
            bool turns = TurnsWithRoad(m.id);
            // The order must follow the Heading values, as the index is cast to one: 0 is Up and
            // shows the car's back, 1 Left, 2 Down with its front, 3 Right.
            const char* names[] = {"Back", "Side_L", "Front", "Side_R"};
            for (int h = 0; h < 4; ++h)
                l.AddSprite(dir + names[h],
                            Sprite(CarArt::Picture(m, Heading(h), turns), CarArt::kPixelsPerUnit));
            l.AddSprite("Art/Sprites/Car/Garage_Image/Img_Garage_Car_" + id,
                        Sprite(CarArt::Garage(m), 100));
        });
    tasks.push_back([](AssetList& l) {
        l.AddSprite("Art/Sprites/Fx/spark", Sprite(CarArt::Spark(), 320));
        l.AddSprite("Art/Sprites/Fx/star", Sprite(CarArt::Star(), 240));
        l.AddSprite("Art/Sprites/Fx/burst", Sprite(CarArt::Burst(), 256));
    });
    tasks.push_back([](AssetList& l) {
        for (auto& [path, sprite] : UiArt::All()) l.AddSprite(path, std::move(sprite));
    });
    tasks.push_back([](AssetList& l) {
        // Pixels per unit equals the side of the picture, so every size spans one unit.
        l.AddSprite("Icon/roadmend", Sprite(IconArt::AppIcon(), IconArt::kPixels));
        for (const int size : IconArt::kThemeSizes)
            l.AddSprite("Icon/hicolor/" + std::to_string(size), Sprite(IconArt::AppIcon(size), size));
    });
    for (const Theme& t : Themes::All())
        tasks.push_back([&t](AssetList& l) {
            l.AddSprite("Art/Sprites/Background/Episode_" + t.id,
                        Sprite(BackgroundArt::Episode(t), 100));
        });
    tasks.push_back([](AssetList& l) {
        // Body and arm get their own pivots so that they move about the feet and the shoulder; the
        // head keeps the centre.
        SpriteAsset body = Sprite(DriverArt::Body(), DriverArt::kPixelsPerUnit),
                    arm = Sprite(DriverArt::Arm(), DriverArt::kPixelsPerUnit);
        body.pivot = {0.5f, 0.0f};  // feet
        arm.pivot = {0.5f, 1.0f};   // shoulder
        l.AddSprite("Art/Sprites/Ending/driver_body", std::move(body));
        l.AddSprite("Art/Sprites/Ending/driver_head",
                    Sprite(DriverArt::Head(), DriverArt::kPixelsPerUnit));
        l.AddSprite("Art/Sprites/Ending/driver_arm", std::move(arm));
    });
    tasks.push_back([this](AssetList& l) {
        // The prefabs are built from the same theme and car lists as the sprites, so an added
        // theme or car reaches both.
        std::vector<std::string> episodes;
        for (const Theme& t : Themes::All()) episodes.push_back(t.id);
        std::vector<int> cars;
        for (const CarModel& m : CarArt::Models()) cars.push_back(m.id);
        for (auto& [file, text] : PrefabLibrary::All(episodes, cars, _fixedCars))
            l.AddText(file, std::move(text));
    });
    // Tunes take longest: they go first so the other tasks fill the gaps around them.
    std::vector<std::function<void(AssetList&)>> music;
    for (const Theme& t : Themes::All())
        music.push_back([&t](AssetList& l) {
            // The number beside the style depends only on the id, so it is the same in every run:
            // "1" gives 1000 + 7 + 49 = 1056. Ids of equal length with the same first character
            // share a number and differ only by their style.
            l.AddSound("Sound/BGM/Episode_" + t.id,
                       {MusicComposer::Tune(t.music, 1000 + t.id.size() * 7 + uint64_t(t.id[0])),
                        Synth::kRate, SoundFile::Vorbis});
        });
    music.push_back([](AssetList& l) {
        l.AddSound("Sound/BGM/Garage",
                   {MusicComposer::Tune(MusicComposer::GarageStyle(), 77, false), Synth::kRate,
                    SoundFile::Vorbis});
    });
    music.push_back([](AssetList& l) {
        // No file kind is given, so effects keep the default, WAV. They form one task, placed
        // among the tunes.
        for (auto& [path, samples] : SoundEffects::All())
            l.AddSound(path, {std::move(samples), Synth::kRate});
    });
    tasks.insert(tasks.begin(), music.begin(), music.end());
    return tasks;
}

// Workers take tasks by number from a shared counter, so a slow tune holds up one thread while the
// others carry on. A task must not let an exception escape: in a pool thread that ends the
// program.
void Generator::Build(AssetList& list) const {
    auto tasks = Tasks();
    // hardware_concurrency may return 0 when the count isn't known, hence the floor of 1. More
    // threads than tasks would have nothing to do.
    int n = _options.threads > 0 ? _options.threads
                                 : int(std::max(1u, std::thread::hardware_concurrency()));
    n = std::min<int>(n, int(tasks.size()));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // fetch_add hands out each index once. A worker stops at its first index past the end, so
        // the counter finishes above the number of tasks.
        for (size_t i; (i = next.fetch_add(1)) < tasks.size();) tasks[i](list);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well; with n = 1 no thread is created.
    for (int i = 1; i < n; ++i) pool.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so they must end before it returns.
    // After this the list can be read without locking.
    for (auto& th : pool) th.join();
}

bool Generator::WriteSheets(const AssetList& list, std::string& error) const {
    // A bare file name has no parent path and means the current folder.
    OutputFolder folder(_options.sheet.parent_path().empty() ? "." : _options.sheet.parent_path());
    std::string stem = _options.sheet.stem().string();
    if (!folder.Write(_options.sheet.filename().string(),
                      PngWriter::Encode(ContactSheet::Sprites(list)), error))
        return false;
    for (const Theme& t : Themes::All())
        if (!folder.Write(stem + "-board-" + t.id + ".png",
                          PngWriter::Encode(ContactSheet::Board(list, t.id)), error))
            return false;
    for (int stage : _options.stages) {
        StageBoard board;
        // The board is drawn only once the stage has been read. For a sheet named "sheet.png",
        // stage 12 goes to "sheet-stage-12.png".
        if (!StageBoard::Read(_options.assets / "static.json", stage, board, error) ||
            !folder.Write(stem + "-stage-" + std::to_string(stage) + ".png",
                          PngWriter::Encode(ContactSheet::Board(list, board)), error))
            return false;
    }
    return true;
}

bool Generator::WriteSound(OutputFolder& out, const std::string& path, const SoundAsset& sound,
                           std::string& error) {
    // The other kind is removed first, so a sound that changes kind doesn't leave its old file
    // beside the new one.
    if (sound.file == SoundFile::Wav)
        return out.Remove(path + ".ogg", error) &&
               out.Write(path + ".wav", WavWriter::Encode(sound.samples, sound.sampleRate), error);
    // Encoded before anything is removed, so a failed encoding leaves the existing files alone.
    // Empty output means failure, and the path is put before the message to tell which sound it
    // was.
    const std::vector<uint8_t> ogg = VorbisWriter::Encode(sound.samples, sound.sampleRate, error);
    if (ogg.empty()) {
        error = path + ": " + error;
        return false;
    }
    return out.Remove(path + ".wav", error) && out.Write(path + ".ogg", ogg, error);
}

bool Generator::Run(std::string& error) const {
    AssetList list;
    Build(list);
    OutputFolder out(_options.out);
    // Hand-written files go first; where a generated file has the same path, its write comes
    // later.
    if (!_options.assets.empty() && !out.CopyTree(_options.assets, error)) return false;
    // Every sprite becomes two files, the picture and its meta document. The map yields them in
    // path order, the same in each run.
    for (const auto& [path, sprite] : list.sprites())
        if (!out.Write(path + ".png", PngWriter::Encode(sprite.image), error) ||
            !out.WriteText(path + ".sprite.json", SpriteMeta(sprite), error))
            return false;
    for (const auto& [path, sound] : list.sounds())
        if (!WriteSound(out, path, sound, error)) return false;
    for (const auto& [file, text] : list.texts())
        if (!out.WriteText(file, text, error)) return false;
    if (!_options.sheet.empty() && !WriteSheets(list, error)) return false;
    // The sheets go through an OutputFolder of their own, so the written and unchanged counts
    // leave them out.
    std::printf(
        "roadmend-assetgen: %zu sprites, %zu sounds, %zu documents; %zu files written, %zu "
        "unchanged\n",
        list.sprites().size(), list.sounds().size(), list.texts().size(), out.written(),
        out.unchanged());
    return true;
}

}  // namespace assetgen
