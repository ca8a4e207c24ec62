/*
 * Loads one stage of a JSON document into a StageBoard. Read finds the record under "levels" by
 * the stage number as a string, checks the cell count and passes each cell to Codes. JSON
 * exceptions are turned into an error text and false. The output is filled along the way, so after
 * a failure it can hold a partly read stage.
 */
#include "tools/assetgen/StageBoard.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

// The codes of a cell string ("7,2,13"): false when a piece is not a decimal int.
bool Codes(const std::string& text, int& shown, int& next) {
    // A cell with a single code, such as "7", keeps this default and has nothing queued.
    int values[2] = {0, StageBoard::kNoPiece};
    size_t start = 0;
    // Stops after two codes: "7,2,13" gives 7 and 2, and the 13 is not checked.
    for (int k = 0; k < 2 && start <= text.size(); ++k) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, values[k]);
        // The whole piece must be consumed, so "7x", "7," and an empty string are rejected.
        if (ec != std::errc() || ptr != text.data() + end || end == start) return false;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    shown = values[0];
    next = values[1];
    return true;
}

}  // namespace

bool StageBoard::Read(const std::filesystem::path& path, int stage, StageBoard& out,
                      std::string& error) {
    const std::string where = path.filename().string() + ": stage " + std::to_string(stage);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        const auto& record = doc.at("levels").at(std::to_string(stage));
        const auto& tiles = record.at("tiles");
        if (!tiles.is_array() || tiles.size() != kCells) {
            error = where + ": \"tiles\" is not an array of 35 cells";
            return false;
        }
        out.episodeId = record.at("episode_id").get<std::string>();
        out.title = "STAGE " + std::to_string(stage) + " EPISODE " + out.episodeId;
        const auto fixed = record.find("fixed");
        for (int i = 0; i < kCells; ++i) {
            const auto& cell = tiles[static_cast<size_t>(i)];
            // A bare number is dumped to text, so 7 and "7" take the same path.
            const std::string s = cell.is_string() ? cell.get<std::string>() : cell.dump();
            if (!Codes(s, out.shown[i], out.next[i])) {
                error = where + ", cell " + std::to_string(i) + ": not a cell string";
                return false;
            }
            // Locks are optional: a missing, non-array or too short "fixed" leaves the cell
            // unlocked.
            out.locked[i] = fixed != record.end() && fixed->is_array() &&
                            static_cast<size_t>(i) < fixed->size() && (*fixed)[i] == 1;
        }
    } catch (const nlohmann::json::exception& e) {
        error = where + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace assetgen
