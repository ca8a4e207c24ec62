/*
 * Reads the JSON document of levels, episodes and cars into records and gathers its faults as
 * issues, so one load reports many of them. LoadFile passes the file's text to LoadText, which
 * fails only if the text is not JSON or its root is not an object. A LevelReader turns each level
 * entry into a record, or into none if its tiles are unusable. CheckCrossReferences runs last,
 * because it compares the three sections with each other.
 */
#include "tools/levels/LevelDocument.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/puzzle/RoadTile.h"

namespace roadmend::levels {

namespace {

using nlohmann::json;

// A key outside these sets is reported as unknown but does not drop its record, so a newly
// supported key has to be added here as well as read below.
const std::set<std::string> kLevelKeys = {"tiles",      "fixed", "flip",       "shuffle",
                                          "episode_id", "speed", "unlock_car", "random_car"};
const std::set<std::string> kEpisodeKeys = {"start_stage", "end_stage"};
const std::set<std::string> kCarKeys = {"unlock", "rotate"};

std::string StagePlace(int stage) {
    return "stage " + std::to_string(stage);
}

// Accepts the text only if the number uses up all of it: "12" gives 12, while "12a", " 12", "+12"
// and a value too large for int give nothing. A minus sign does parse, so callers test the lower
// bound themselves.
std::optional<int> ParseDecimal(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool IsInteger(const json& j) {
    return j.is_number_integer() ||
           (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>()));
}

// Reads one level entry and appends its faults to the caller's issue list, each with the stage or
// cell it belongs to. The list is held by reference, so it must outlive the reader.
class LevelReader {
  public:
    LevelReader(int stage, std::vector<LevelIssue>& issues) : _stage(stage), _issues(issues) {}

    // Gives no record only if the entry is not an object or its tiles cannot be used. Other faults
    // add an issue and leave the field's default, so a returned record does not mean that the
    // entry had no issues.
    std::optional<LevelRecord> Read(const json& j) {
        if (!j.is_object())
            return Fail(StagePlace(_stage), "the level record is not a JSON object");
        LevelRecord r;
        r.stage = _stage;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kLevelKeys.count(it.key()))
                Issue(StagePlace(_stage), "unknown key \"" + it.key() + "\"");
        // The episode comes before the tiles, because ReadTiles takes the range of scenery codes
        // from r.episodeID.
        ReadEpisode(j, r);
        if (!ReadTiles(j, r)) return std::nullopt;
        ReadFlags(j, "fixed", r.fixed);
        ReadFlags(j, "flip", r.flip);
        ReadNumbers(j, r);
        return r;
    }

  private:
    // Fail and Reject add an issue and give back the caller's failure value, so that a check can
    // report and leave in one return statement.
    std::optional<LevelRecord> Fail(const std::string& where, const std::string& what) {
        Issue(where, what);
        return std::nullopt;
    }
    void Issue(const std::string& where, const std::string& what) {
        _issues.push_back({where, what});
    }
    bool Reject(const std::string& where, const std::string& what) {
        Issue(where, what);
        return false;
    }

    void ReadEpisode(const json& j, LevelRecord& r) {
        auto it = j.find("episode_id");
        if (it == j.end() || !it->is_string()) {
            Issue(StagePlace(_stage), "\"episode_id\" is missing or not a string");
            return;
        }
        // The name is kept even without a scenery count, so the later comparison with the episode
        // records can still use it.
        r.episodeID = it->get<std::string>();
        if (!Constants::EmptyTileCount(r.episodeID))
            Issue(StagePlace(_stage), "episode \"" + r.episodeID + "\" has no scenery count");
    }

    bool ReadTiles(const json& j, LevelRecord& r) {
        auto it = j.find("tiles");
        if (it == j.end() || !it->is_array()) {
            Issue(StagePlace(_stage), "\"tiles\" is missing or not an array");
            return false;
        }
        // The count must match before any cell is read, since the loop below indexes the array up
        // to kCells - 1.
        if (it->size() != static_cast<size_t>(LevelRecord::kCells)) {
            Issue(StagePlace(_stage),
                  "\"tiles\" has " + std::to_string(it->size()) + " entries, not 35");
            return false;
        }
        // Without a known count the limit is 0, and then no scenery code passes CheckCode; road
        // codes and the empty tile still do.
        const int scenery = Constants::EmptyTileCount(r.episodeID).value_or(0);
        bool ok = true;
        // ReadCell stands before && ok so that it runs for every cell. The other way round, the
        // first bad cell would stop the later ones from being read and reported.
        for (int i = 0; i < LevelRecord::kCells; ++i) ok = ReadCell((*it)[i], i, scenery, r) && ok;
        return ok;
    }

    // A cell is a string of one or more codes, or a plain integer, which is turned into text first
    // so that both forms take the same path: 12 is read like "12". The text and its codes are
    // stored even when a code is bad, but Read then drops the whole record.
    bool ReadCell(const json& cell, int i, int scenery, LevelRecord& r) {
        const std::string where = CellPlace(_stage, i);
        std::string text;
        if (cell.is_string())
            text = cell.get<std::string>();
        else if (cell.is_number_integer())
            text = std::to_string(cell.get<long long>());
        else
            return Reject(where, "the cell is neither a cell string nor a number");
        std::vector<int> codes;
        std::string bad;
        if (!RoadTile::ParseCellString(text, codes, bad))
            return Reject(where, "\"" + bad + "\" in \"" + text + "\" is not a decimal tile code");
        bool ok = true;
        // As with the cells, the check comes before && ok so that each code of the sequence is
        // tested.
        for (size_t k = 0; k < codes.size(); ++k)
            ok = CheckCode(where, codes[k], k, codes.size(), scenery) && ok;
        r.tiles[i] = text;
        r.pieces[i] = codes;
        return ok;
    }

    // Returns whether the code is usable; k is its position in a sequence of count codes. Codes 1
    // to 15 are road pieces, and zero or below selects a scenery variant.
    bool CheckCode(const std::string& where, int code, size_t k, size_t count, int scenery) {
        // Tested before the scenery range, because -999 is negative too and would otherwise be
        // reported as a missing variant.
        if (code == Constants::EMPTY_TILE) {
            if (count == 1) return true;
            Issue(where, "the empty tile -999 cannot be part of a sequence");
            return false;
        }
        if (code >= 1 && code <= 15) return true;
        if (code > 15) {
            Issue(where, "code " + std::to_string(code) + " is not a tile code");
            return false;
        }
        // Scenery variants count from zero and are stored negated: an episode with 3 of them
        // accepts 0, -1 and -2 and rejects -3.
        if (-code >= scenery) {
            Issue(where, "scenery " + std::to_string(code) + " needs variant " +
                             std::to_string(-code) + " but the episode has " +
                             std::to_string(scenery));
            return false;
        }
        // Adds an issue but still returns true, because the cell stays usable: the record is kept
        // and only the useless tail is reported.
        if (k + 1 < count)
            Issue(where, "scenery " + std::to_string(code) +
                             " is followed by queued pieces that never show");
        return true;
    }

    // Fills one flag per cell. A missing key or a short array leaves the remaining flags at their
    // defaults, entries beyond the last cell are ignored after one issue, and a bad entry is
    // skipped without stopping the rest.
    void ReadFlags(const json& j, const char* key, std::array<bool, LevelRecord::kCells>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array())
            return Issue(StagePlace(_stage), std::string("\"") + key + "\" is not an array");
        if (it->size() > static_cast<size_t>(LevelRecord::kCells))
            Issue(StagePlace(_stage), std::string("\"") + key + "\" has more than 35 entries");
        for (size_t i = 0; i < it->size() && i < static_cast<size_t>(LevelRecord::kCells); ++i) {
            const json& v = (*it)[i];
            // Numbers are compared as doubles, so 1 and 1.0 both count as set. JSON true is not a
            // number and is reported.
            if (!v.is_number() || (v.get<double>() != 0 && v.get<double>() != 1)) {
                Issue(CellPlace(_stage, static_cast<int>(i)),
                      std::string("\"") + key + "\" entry is not 0 or 1");
                continue;
            }
            out[i] = v.get<double>() == 1;
        }
    }

    // Each of these keys is optional, and a missing or bad value leaves the record's default. For
    // "shuffle" and "random_car" only 1 means on; another number, such as 2, reads as off without
    // an issue.
    void ReadNumbers(const json& j, LevelRecord& r) {
        const std::string where = StagePlace(_stage);
        if (auto it = j.find("shuffle"); it != j.end()) {
            if (!it->is_number())
                Issue(where, "\"shuffle\" is not a number");
            else
                r.shuffle = it->get<double>() == 1;
        }
        if (auto it = j.find("speed"); it != j.end()) {
            if (!it->is_number() || it->get<double>() <= 0)
                Issue(where, "\"speed\" is not a positive number");
            else
                r.speed = it->get<float>();
        }
        if (auto it = j.find("unlock_car"); it != j.end()) {
            // Ids are whole numbers from 1 up. Whether a car with this id exists is checked later,
            // once the cars have been read.
            if (!IsInteger(*it) || it->get<double>() <= 0)
                Issue(where, "\"unlock_car\" is not a car id");
            else
                r.unlockCar = static_cast<int>(it->get<double>());
        }
        if (auto it = j.find("random_car"); it != j.end()) {
            if (!it->is_number())
                Issue(where, "\"random_car\" is not a number");
            else
                r.randomCar = it->get<double>() == 1;
        }
    }

    int _stage;
    std::vector<LevelIssue>& _issues;
};

}  // namespace

// Splits the index by the five cells of a row, counting both from zero: index 17 is row 3, column
// 2.
std::string CellPlace(int stage, int index) {
    return StagePlace(stage) + ", cell " + std::to_string(index) + " (row " +
           std::to_string(index / 5) + ", column " + std::to_string(index % 5) + ")";
}

// Puts the path in front of whatever error LoadText gives, so the message names the file. An empty
// file opens normally and then fails as a parse error.
bool LevelDocument::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!LoadText(ss.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Returns true even when issues were found; false is kept for text that gives no usable root
// object.
bool LevelDocument::LoadText(const std::string& text, std::string& error) {
    // Cleared before parsing, so a failed load leaves an empty document rather than the previous
    // one's records.
    _levels.clear();
    _stageNumbers.clear();
    _episodes.clear();
    _cars.clear();
    _issues.clear();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        error = e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "the document is not a JSON object";
        return false;
    }
    // Each absent section is reported once and then skipped below. The contains test has to come
    // first, because root[key] on a missing key would insert a null entry.
    for (const char* key : {"levels", "episodes", "cars"})
        if (!root.contains(key) || !root[key].is_object())
            _issues.push_back(
                {"document", std::string("\"") + key + "\" is missing or not an object"});

    if (root.contains("levels") && root["levels"].is_object()) {
        for (auto it = root["levels"].begin(); it != root["levels"].end(); ++it) {
            auto stage = ParseDecimal(it.key());
            if (!stage || *stage < 1) {
                _issues.push_back(
                    {"document", "level key \"" + it.key() + "\" is not a stage number"});
                continue;
            }
            // The number is recorded before the entry is read and stays if no record results. A
            // stage in _stageNumbers but not in _levels is therefore one that is present but
            // unreadable.
            _stageNumbers.insert(*stage);
            LevelReader reader(*stage, _issues);
            if (auto r = reader.Read(it.value())) _levels[*stage] = std::move(*r);
        }
    }
    if (root.contains("episodes") && root["episodes"].is_object()) {
        for (auto it = root["episodes"].begin(); it != root["episodes"].end(); ++it) {
            const std::string where = "episode " + it.key();
            const json& e = it.value();
            EpisodeRecord rec{it.key()};
            if (!e.is_object()) {
                _issues.push_back({where, "the episode record is not an object"});
                continue;
            }
            for (auto k = e.begin(); k != e.end(); ++k)
                if (!kEpisodeKeys.count(k.key()))
                    _issues.push_back({where, "unknown key \"" + k.key() + "\""});
            bool ok = true;
            // Both limits go through the same check and are written through the field pointers, so
            // an episode lacking both gets two issues.
            for (auto [key, field] : {std::pair{"start_stage", &rec.startStage},
                                      std::pair{"end_stage", &rec.endStage}}) {
                if (!e.contains(key) || !IsInteger(e[key])) {
                    _issues.push_back(
                        {where, std::string("\"") + key + "\" is missing or not an integer"});
                    ok = false;
                } else {
                    *field = static_cast<int>(e[key].get<double>());
                }
            }
            if (!Constants::EmptyTileCount(rec.id))
                _issues.push_back({where, "the episode has no scenery count"});
            // An episode without valid limits is left out, since the range loop in
            // CheckCrossReferences needs both. Unknown keys or a missing scenery count do not keep
            // it out.
            if (ok) _episodes[rec.id] = rec;
        }
    }
    if (root.contains("cars") && root["cars"].is_object()) {
        for (auto it = root["cars"].begin(); it != root["cars"].end(); ++it) {
            const std::string where = "car " + it.key();
            auto id = ParseDecimal(it.key());
            const json& c = it.value();
            if (!id || *id < 1) {
                _issues.push_back({where, "the car key is not a positive decimal id"});
                continue;
            }
            if (!c.is_object()) {
                _issues.push_back({where, "the car record is not an object"});
                continue;
            }
            for (auto k = c.begin(); k != c.end(); ++k)
                if (!kCarKeys.count(k.key()))
                    _issues.push_back({where, "unknown key \"" + k.key() + "\""});
            // From here on the car is kept whatever its fields hold, so a bad "unlock" does not
            // also make the stages that name this car report it as missing.
            CarRecord car{*id};
            if (!c.contains("unlock") || !c["unlock"].is_string() ||
                (c["unlock"] != "ad" && c["unlock"] != "stage"))
                _issues.push_back({where, "\"unlock\" is not \"ad\" or \"stage\""});
            else
                car.unlock = c["unlock"].get<std::string>();
            if (c.contains("rotate")) {
                if (!c["rotate"].is_number())
                    _issues.push_back({where, "\"rotate\" is not a number"});
                else
                    car.rotate = static_cast<int>(c["rotate"].get<double>());
            }
            _cars.push_back(car);
        }
    }
    CheckCrossReferences();
    return true;
}

// Compares the sections with each other in four passes: gaps in the stage numbers, the stages each
// episode covers, each readable level against its episode and car, and cars that no stage unlocks.
// It only adds issues and changes no record.
void LevelDocument::CheckCrossReferences() {
    // A record that could not be read is reported where it is, not again as a missing stage.
    if (!_stageNumbers.empty()) {
        // The set is ordered, so its last element is the highest stage. With stages 1, 2 and 5,
        // the loop reports 3 and 4.
        const int last = *_stageNumbers.rbegin();
        for (int s = 1; s <= last; ++s)
            if (!_stageNumbers.count(s))
                _issues.push_back({StagePlace(s), "missing: stages must run from 1 without gaps"});
    }
    // Maps each stage to the episode that covers it; the level pass below looks its stages up
    // here.
    std::map<int, std::string> owner;
    for (const auto& [id, e] : _episodes) {
        if (e.startStage > e.endStage) {
            _issues.push_back({"episode " + id, "\"start_stage\" is after \"end_stage\""});
            continue;
        }
        for (int s = e.startStage; s <= e.endStage; ++s) {
            if (owner.count(s))
                _issues.push_back(
                    {StagePlace(s), "in both episode " + owner[s] + " and episode " + id});
            // On an overlap the later episode takes the stage. If episode A covers 1 to 10 and B
            // covers 10 to 20, stage 10 is reported and then belongs to B, so a level 10 that
            // names A is also reported as a mismatch.
            owner[s] = id;
            if (!_stageNumbers.count(s))
                _issues.push_back({"episode " + id,
                                   "covers stage " + std::to_string(s) + ", which has no record"});
        }
    }
    std::map<int, std::string> carUnlock;
    for (const CarRecord& c : _cars) carUnlock[c.id] = c.unlock;
    std::set<int> unlockedByStages;
    // Only readable records take part, so an "unlock_car" in an unreadable one does not count as
    // naming its car.
    for (const auto& [stage, r] : _levels) {
        auto o = owner.find(stage);
        if (o == owner.end())
            _issues.push_back({StagePlace(stage), "no episode's start_stage..end_stage covers it"});
        else if (!r.episodeID.empty() && o->second != r.episodeID)
            _issues.push_back({StagePlace(stage), "\"episode_id\" is " + r.episodeID +
                                                      " but episode " + o->second + " covers it"});
        // An episode without a scenery count was already reported while the level was read, so the
        // last condition keeps it from being reported twice.
        if (!r.episodeID.empty() && !_episodes.count(r.episodeID) &&
            Constants::EmptyTileCount(r.episodeID))
            _issues.push_back(
                {StagePlace(stage), "episode " + r.episodeID + " has no episode record"});
        if (!r.unlockCar) continue;
        // Noted before the car is looked up, so the final pass sees each car that a readable stage
        // names.
        unlockedByStages.insert(*r.unlockCar);
        auto car = carUnlock.find(*r.unlockCar);
        if (car == carUnlock.end())
            _issues.push_back({StagePlace(stage),
                               "\"unlock_car\" " + std::to_string(*r.unlockCar) + " is not a car"});
        else if (car->second == "ad")
            _issues.push_back({StagePlace(stage), "\"unlock_car\" " + std::to_string(*r.unlockCar) +
                                                      " is won by \"ad\", not by a stage"});
    }
    // A stage car that no stage names can never be won.
    for (const auto& [id, unlock] : carUnlock)
        if (unlock == "stage" && !unlockedByStages.count(id))
            _issues.push_back({"car " + std::to_string(id),
                               "\"unlock\" is \"stage\" but no stage's \"unlock_car\" names it"});
}

// Gives null for an absent stage and for an unreadable one. The pointer leads into this document's
// own records, so it must not be used after another load, which clears them.
const LevelRecord* LevelDocument::Level(int stage) const {
    auto it = _levels.find(stage);
    return it == _levels.end() ? nullptr : &it->second;
}

// Reads a single level record without a document around it. It has no stage number, so its issues
// say stage 0, and no comparison with episodes or cars takes place.
std::optional<LevelRecord> LevelDocument::ParseLevelText(const std::string& text,
                                                         std::vector<LevelIssue>& issues) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception, so
    // it is tested below rather than caught.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        issues.push_back({"level", "not JSON"});
        return std::nullopt;
    }
    LevelReader reader(0, issues);
    return reader.Read(j);
}

}  // namespace roadmend::levels
