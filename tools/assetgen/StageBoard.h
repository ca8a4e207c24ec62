#pragma once
// One stage of the static data as the contact sheet draws it: the piece each cell shows, its lock
// and its next queued piece, taken from the checked level record the game plays.

#include <array>
#include <filesystem>
#include <string>

namespace assetgen {

struct StageBoard {
    static constexpr int kCells = 35;
    static constexpr int kNoPiece = 0;  // next: nothing queued

    std::string title;
    std::string episodeId;
    std::array<int, kCells> shown{};
    std::array<bool, kCells> locked{};
    std::array<int, kCells> next{};

    // Stage `stage` of the static data document at `path`; false with `error` naming the file,
    // the line, the stage and what is wrong (the record's first problem).
    static bool Read(const std::filesystem::path& path, int stage, StageBoard& out,
                     std::string& error);
};

}  // namespace assetgen
