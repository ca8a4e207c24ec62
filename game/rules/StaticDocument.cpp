#include "game/rules/StaticDocument.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/rules/Board.h"
#include "game/rules/JsonLines.h"

namespace roadmend {

using Json = nlohmann::ordered_json;
using Path = std::vector<std::string>;

namespace {

const std::set<std::string> kLevelKeys = {"tiles",      "fixed", "flip",       "shuffle",
                                          "episode_id", "speed", "unlock_car", "random_car"};
const std::set<std::string> kEpisodeKeys = {"start_stage", "end_stage"};
const std::set<std::string> kCarKeys = {"unlock", "rotate"};
constexpr int kLastRoadCode = 15;
// Faster than this the car crosses a cell in a few frames and the per-frame checks of its road
// would skip tiles.
constexpr double kMaxSpeed = 10;

std::string StagePlace(int stage) {
    return "stage " + std::to_string(stage);
}

// "stage 7" or "stages 7 to 9".
std::string StageRange(long long first, long long last) {
    if (first == last) return "stage " + std::to_string(first);
    return "stages " + std::to_string(first) + " to " + std::to_string(last);
}

std::string CellPlace(int stage, int index) {
    return StagePlace(stage) + ", cell " + std::to_string(index);
}

std::optional<int> ParseDecimal(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The value as an int when it is a whole number in the range of int; a double is range-checked
// before it is converted.
std::optional<int> WholeNumber(const Json& j) {
    if (j.is_number_integer()) {
        const long long v = j.is_number_unsigned() && j.get<unsigned long long>() > INT_MAX
                                ? static_cast<long long>(INT_MAX) + 1
                                : j.get<long long>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!j.is_number_float()) return std::nullopt;
    const double d = j.get<double>();
    if (!(d >= INT_MIN && d <= INT_MAX) || d != std::floor(d)) return std::nullopt;
    return static_cast<int>(d);
}

Path With(Path path, const std::string& key) {
    path.push_back(key);
    return path;
}

// A problem for every key of `record` that its kind of record does not have.
void UnknownKeys(const Json& record, const std::set<std::string>& known, const Path& path,
                 const std::string& where, std::vector<StaticDocument::Pending>& out) {
    for (auto k = record.begin(); k != record.end(); ++k)
        if (!known.count(k.key()))
            out.push_back({With(path, k.key()), where, "unknown key \"" + k.key() + "\""});
}

class LevelReader {
  public:
    using Pending = StaticDocument::Pending;
    LevelReader(int stage, Path path, std::vector<Pending>& out)
        : _stage(stage), _path(std::move(path)), _out(out) {}

    std::optional<LevelRecord> Read(const Json& j) {
        if (!j.is_object()) {
            Issue(_path, StagePlace(_stage), "the level record is not a JSON object");
            return std::nullopt;
        }
        LevelRecord r;
        r.stage = _stage;
        UnknownKeys(j, kLevelKeys, _path, StagePlace(_stage), _out);
        ReadEpisode(j, r);
        if (!ReadTiles(j, r)) return std::nullopt;
        ReadFlags(j, "fixed", r.fixed);
        ReadFlags(j, "flip", r.flip);
        ReadNumbers(j, r);
        return r;
    }

  private:
    void Issue(const Path& path, const std::string& where, const std::string& what) {
        _out.push_back({path, where, what});
    }
    void StageIssue(const char* key, const std::string& what) {
        Issue(With(_path, key), StagePlace(_stage), what);
    }

    void ReadEpisode(const Json& j, LevelRecord& r) {
        auto it = j.find("episode_id");
        if (it == j.end() || !it->is_string()) {
            StageIssue("episode_id", "\"episode_id\" is missing or not a string");
            return;
        }
        r.episodeID = it->get<std::string>();
        if (!Constants::EmptyTileCount(r.episodeID))
            StageIssue("episode_id", "episode \"" + r.episodeID + "\" has no scenery count");
    }

    bool ReadTiles(const Json& j, LevelRecord& r) {
        auto it = j.find("tiles");
        if (it == j.end() || !it->is_array()) {
            StageIssue("tiles", "\"tiles\" is missing or not an array");
            return false;
        }
        if (it->size() != static_cast<size_t>(LevelRecord::kCells)) {
            StageIssue("tiles", "\"tiles\" has " + std::to_string(it->size()) + " entries, not 35");
            return false;
        }
        const int scenery = Constants::EmptyTileCount(r.episodeID).value_or(0);
        bool ok = true;
        for (int i = 0; i < LevelRecord::kCells; ++i) ok = ReadCell((*it)[i], i, scenery, r) && ok;
        return ok;
    }

    bool ReadCell(const Json& cell, int i, int scenery, LevelRecord& r) {
        _cellPath = With(With(_path, "tiles"), std::to_string(i));
        _cellPlace = CellPlace(_stage, i);
        std::string text;
        if (cell.is_string())
            text = cell.get<std::string>();
        else if (cell.is_number_integer())
            text = std::to_string(cell.get<long long>());
        else
            return CellIssue("the cell is neither a cell string nor a number");
        std::vector<int> codes;
        std::string bad;
        if (!Board::ParseCellString(text, codes, bad))
            return CellIssue("\"" + bad + "\" in \"" + text + "\" is not a decimal tile code");
        bool ok = true;
        for (size_t k = 0; k < codes.size(); ++k)
            ok = CheckCode(codes[k], k, codes.size(), scenery) && ok;
        r.tiles[i] = text;
        r.pieces[i] = codes;
        return ok;
    }

    bool CellIssue(const std::string& what) {
        Issue(_cellPath, _cellPlace, what);
        return false;
    }

    bool CheckCode(int code, size_t k, size_t count, int scenery) {
        if (code == Constants::EMPTY_TILE)
            return count == 1 || CellIssue("the empty tile -999 cannot be part of a sequence");
        if (code >= 1 && code <= kLastRoadCode) return true;
        if (code > kLastRoadCode)
            return CellIssue("code " + std::to_string(code) + " is not a tile code");
        if (code <= -scenery)
            return CellIssue("scenery " + std::to_string(code) + " needs variant " +
                             std::to_string(-static_cast<long long>(code)) +
                             " but the episode has " + std::to_string(scenery));
        if (k + 1 < count)
            Issue(_cellPath, _cellPlace,
                  "scenery " + std::to_string(code) +
                      " is followed by queued pieces that never show");
        return true;
    }

    void ReadFlags(const Json& j, const char* key, std::array<bool, LevelRecord::kCells>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::string name = std::string("\"") + key + "\"";
        if (!it->is_array()) return StageIssue(key, name + " is not an array");
        if (it->size() > static_cast<size_t>(LevelRecord::kCells))
            StageIssue(key, name + " has more than 35 entries");
        for (size_t i = 0; i < it->size() && i < static_cast<size_t>(LevelRecord::kCells); ++i) {
            const Json& v = (*it)[i];
            if (!v.is_number() || (v.get<double>() != 0 && v.get<double>() != 1)) {
                Issue(With(With(_path, key), std::to_string(i)),
                      CellPlace(_stage, static_cast<int>(i)), name + " entry is not 0 or 1");
                continue;
            }
            out[i] = v.get<double>() == 1;
        }
    }

    void ReadNumbers(const Json& j, LevelRecord& r) {
        if (auto it = j.find("shuffle"); it != j.end()) {
            if (!it->is_number())
                StageIssue("shuffle", "\"shuffle\" is not a number");
            else
                r.shuffle = it->get<double>() == 1;
        }
        if (auto it = j.find("speed"); it != j.end()) {
            if (!it->is_number() || !(it->get<double>() > 0 && it->get<double>() <= kMaxSpeed))
                StageIssue("speed",
                           "\"speed\" is not a number of cells per second above 0 and "
                           "up to " +
                               std::to_string(static_cast<int>(kMaxSpeed)));
            else
                r.speed = it->get<float>();
        }
        if (auto it = j.find("unlock_car"); it != j.end()) {
            const std::optional<int> car = WholeNumber(*it);
            if (!car || *car <= 0)
                StageIssue("unlock_car", "\"unlock_car\" is not a car id");
            else
                r.unlockCar = *car;
        }
        if (auto it = j.find("random_car"); it != j.end()) {
            if (!it->is_number())
                StageIssue("random_car", "\"random_car\" is not a number");
            else
                r.randomCar = it->get<double>() == 1;
        }
    }

    int _stage;
    Path _path;
    std::vector<Pending>& _out;
    Path _cellPath;
    std::string _cellPlace;
};

// Builds the tree as the library's own parser does, but keeps where a fault is (a number out of
// range is reported without a place otherwise).
class PositionSax : public nlohmann::detail::json_sax_dom_parser<Json> {
  public:
    explicit PositionSax(Json& tree) : json_sax_dom_parser(tree, false) {}
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) {
        failed = true;
        position = at > 0 ? at - 1 : 0;
        id = e.id;
        message = e.what();
        return false;
    }
    bool failed = false;
    std::size_t position = 0;
    int id = 0;
    std::string message;
};

// The library's reason without its position and without the text it quotes from the document.
std::string Reason(const PositionSax& sax) {
    constexpr int kNumberOverflow = 406;
    if (sax.id == kNumberOverflow) return "number out of range";
    const std::string& what = sax.message;
    const size_t dash = what.find(" - ");
    std::string reason = dash == std::string::npos ? "syntax error" : what.substr(dash + 3);
    if (const size_t quote = reason.find("; last read"); quote != std::string::npos)
        reason.resize(quote);
    return reason;
}

std::string LineColumn(const std::string& text, size_t offset) {
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The object under `key`, or null (with a problem) when it is missing or not an object.
const Json* Section(const Json& root, const char* key, std::vector<StaticDocument::Pending>& out) {
    auto it = root.find(key);
    if (it != root.end() && it->is_object()) return &*it;
    out.push_back({{key}, "document", std::string("\"") + key + "\" is missing or not an object"});
    return nullptr;
}

}  // namespace

std::string StaticProblem::Text() const {
    return file + ":" + std::to_string(line) + ": " + where + ": " + message;
}

void StaticDocument::Clear() {
    _levels.clear();
    _stageNumbers.clear();
    _stageKeys.clear();
    _namedCars.clear();
    _episodes.clear();
    _cars.clear();
    _problems.clear();
    _stageLines.clear();
}

bool StaticDocument::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), error, std::filesystem::path(path).filename().string());
}

bool StaticDocument::Parse(const std::string& text, Json& out, std::string& error,
                           const std::string& file) {
    out = nullptr;
    PositionSax sax(out);
    try {
        Json::sax_parse(text, &sax, Json::input_format_t::json, false);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": unreadable (JSON error " + std::to_string(e.id) + ")";
        return false;
    } catch (const std::bad_alloc&) {
        error = file + ": too large to read";
        return false;
    }
    if (sax.failed) {
        out = nullptr;
        error = file + ": " + LineColumn(text, sax.position) + ": " + Reason(sax);
        return false;
    }
    if (!out.is_object()) {
        error = file + ": line 1, column 1: the document must be a JSON object (it is " +
                std::string(out.type_name()) + ")";
        out = nullptr;
        return false;
    }
    return true;
}

bool StaticDocument::LoadText(const std::string& text, std::string& error,
                              const std::string& file) {
    Clear();
    Json root;
    if (!Parse(text, root, error, file)) return false;
    Read(root, text, file);
    return true;
}

void StaticDocument::Read(const Json& root, const std::string& text, const std::string& file) {
    Clear();
    std::vector<Pending> pending;
    ReadLevels(root, pending);
    ReadEpisodes(root, pending);
    ReadCars(root, pending);
    CheckCrossReferences(pending);
    const JsonLines lines(text);
    for (Pending& p : pending)
        _problems.push_back({file, lines.LineOf(p.path), std::move(p.where), std::move(p.message)});
    _file = file;
    for (const auto& [stage, key] : _stageKeys) {
        const std::optional<int> number = ParseDecimal(stage);
        if (number) _stageLines[*number] = lines.LineOf({"levels", key});
    }
}

StaticProblem StaticDocument::StageProblem(int stage, const std::string& message) const {
    auto line = _stageLines.find(stage);
    return {_file, line == _stageLines.end() ? 1 : line->second, StagePlace(stage), message};
}

void StaticDocument::ReadLevels(const Json& root, std::vector<Pending>& out) {
    const Json* levels = Section(root, "levels", out);
    if (!levels) return;
    for (auto it = levels->begin(); it != levels->end(); ++it) {
        const Path path{"levels", it.key()};
        auto stage = ParseDecimal(it.key());
        if (!stage || *stage < 1) {
            out.push_back(
                {path, "document", "level key \"" + it.key() + "\" is not a stage number"});
            continue;
        }
        _stageNumbers.insert(*stage);
        _stageKeys[std::to_string(*stage)] = it.key();
        LevelReader reader(*stage, path, out);
        if (auto r = reader.Read(it.value())) _levels[*stage] = std::move(*r);
        // A record too broken to read still names its car: that car is not also unwinnable.
        const Json& record = it.value();
        if (auto car = record.is_object() ? record.find("unlock_car") : record.end();
            car != record.end() && car->is_number_integer())
            _namedCars.insert(car->get<long long>());
    }
}

void StaticDocument::ReadEpisodes(const Json& root, std::vector<Pending>& out) {
    const Json* episodes = Section(root, "episodes", out);
    if (!episodes) return;
    for (auto it = episodes->begin(); it != episodes->end(); ++it) {
        const std::string where = "episode " + it.key();
        const Path path{"episodes", it.key()};
        const Json& e = it.value();
        EpisodeRecord rec{it.key()};
        if (!e.is_object()) {
            out.push_back({path, where, "the episode record is not an object"});
            continue;
        }
        UnknownKeys(e, kEpisodeKeys, path, where, out);
        bool ok = true;
        for (auto [key, field] :
             {std::pair{"start_stage", &rec.startStage}, std::pair{"end_stage", &rec.endStage}}) {
            auto v = e.find(key);
            const std::optional<int> stage = v == e.end() ? std::nullopt : WholeNumber(*v);
            if (!stage) {
                out.push_back({With(path, key), where,
                               std::string("\"") + key + "\" is missing or not an integer"});
                ok = false;
            } else {
                *field = *stage;
            }
        }
        if (!Constants::EmptyTileCount(rec.id))
            out.push_back({path, where, "the episode has no scenery count"});
        if (ok) _episodes[rec.id] = rec;
    }
}

void StaticDocument::ReadCars(const Json& root, std::vector<Pending>& out) {
    const Json* cars = Section(root, "cars", out);
    if (!cars) return;
    for (auto it = cars->begin(); it != cars->end(); ++it) {
        const std::string where = "car " + it.key();
        const Path path{"cars", it.key()};
        auto id = ParseDecimal(it.key());
        const Json& c = it.value();
        if (!id || *id < 1) {
            out.push_back({path, where, "the car key is not a positive decimal id"});
            continue;
        }
        if (!c.is_object()) {
            out.push_back({path, where, "the car record is not an object"});
            continue;
        }
        UnknownKeys(c, kCarKeys, path, where, out);
        CarRecord car{*id};
        auto unlock = c.find("unlock");
        if (unlock == c.end() || !unlock->is_string() || (*unlock != "ad" && *unlock != "stage"))
            out.push_back({With(path, "unlock"), where, "\"unlock\" is not \"ad\" or \"stage\""});
        else
            car.unlock = unlock->get<std::string>();
        if (auto rotate = c.find("rotate"); rotate != c.end()) {
            // Only the number 1 turns the art; any other number keeps it unturned.
            if (!rotate->is_number())
                out.push_back({With(path, "rotate"), where, "\"rotate\" is not a number"});
            else
                car.rotate = rotate->get<double>() == 1 ? 1 : WholeNumber(*rotate).value_or(0);
        }
        _cars.push_back(car);
    }
}

void StaticDocument::CheckCrossReferences(std::vector<Pending>& out) {
    auto stagePath = [this](int stage) -> Path {
        auto key = _stageKeys.find(std::to_string(stage));
        return key == _stageKeys.end() ? Path{"levels"} : Path{"levels", key->second};
    };
    // A record that could not be read is reported where it is, not again as a missing stage. Loops
    // go over the stages that exist: a key or an end_stage may be as large as an int goes.
    long long expected = 1;
    for (int s : _stageNumbers) {
        if (s > expected)
            out.push_back({{"levels"},
                           StageRange(expected, s - 1LL),
                           "missing: stages must run from 1 without gaps"});
        expected = s + 1LL;
    }
    std::map<int, std::string> owner;
    std::vector<const EpisodeRecord*> ordered;
    for (const auto& [id, e] : _episodes) {
        const Path path{"episodes", id};
        if (e.startStage > e.endStage) {
            out.push_back({path, "episode " + id, "\"start_stage\" is after \"end_stage\""});
            continue;
        }
        for (const EpisodeRecord* other : ordered)
            if (e.startStage <= other->endStage && other->startStage <= e.endStage)
                out.push_back({path,
                               StageRange(std::max(e.startStage, other->startStage),
                                          std::min(e.endStage, other->endStage)),
                               "in both episode " + other->id + " and episode " + id});
        ordered.push_back(&e);
        const auto first = _stageNumbers.lower_bound(e.startStage);
        const auto last = _stageNumbers.upper_bound(e.endStage);
        const long long present = std::distance(first, last);
        for (auto s = first; s != last; ++s) owner.emplace(*s, id);
        if (present < e.endStage - static_cast<long long>(e.startStage) + 1)
            out.push_back({path, "episode " + id,
                           "covers " + StageRange(e.startStage, e.endStage) + " but " +
                               std::to_string(e.endStage - static_cast<long long>(e.startStage) +
                                              1 - present) +
                               " of them have no record"});
    }
    std::map<int, std::string> carUnlock;
    for (const CarRecord& c : _cars) carUnlock[c.id] = c.unlock;
    std::set<long long> unlockedByStages = _namedCars;
    for (const auto& [stage, r] : _levels) {
        const Path path = stagePath(stage);
        auto o = owner.find(stage);
        if (o == owner.end())
            out.push_back(
                {path, StagePlace(stage), "no episode's start_stage..end_stage covers it"});
        else if (!r.episodeID.empty() && o->second != r.episodeID)
            out.push_back(
                {With(path, "episode_id"), StagePlace(stage),
                 "\"episode_id\" is " + r.episodeID + " but episode " + o->second + " covers it"});
        if (!r.episodeID.empty() && !_episodes.count(r.episodeID) &&
            Constants::EmptyTileCount(r.episodeID))
            out.push_back({With(path, "episode_id"), StagePlace(stage),
                           "episode " + r.episodeID + " has no episode record"});
        if (!r.unlockCar) continue;
        unlockedByStages.insert(*r.unlockCar);
        const std::string car = "\"unlock_car\" " + std::to_string(*r.unlockCar);
        auto unlock = carUnlock.find(*r.unlockCar);
        if (unlock == carUnlock.end())
            out.push_back({With(path, "unlock_car"), StagePlace(stage), car + " is not a car"});
        else if (unlock->second == "ad")
            out.push_back({With(path, "unlock_car"), StagePlace(stage),
                           car + " is won by \"ad\", not by a stage"});
    }
    // A stage car that no stage names can never be won.
    for (const auto& [id, unlock] : carUnlock)
        if (unlock == "stage" && !unlockedByStages.count(id))
            out.push_back({{"cars", std::to_string(id)},
                           "car " + std::to_string(id),
                           "\"unlock\" is \"stage\" but no stage's \"unlock_car\" names it"});
}

const LevelRecord* StaticDocument::Level(int stage) const {
    auto it = _levels.find(stage);
    return it == _levels.end() ? nullptr : &it->second;
}

std::optional<LevelRecord> StaticDocument::ParseLevelText(const std::string& text,
                                                          std::vector<StaticProblem>& problems) {
    Json j;
    std::string error;
    if (!Parse(text, j, error, "level")) {
        problems.push_back({"level", 1, "level", error});
        return std::nullopt;
    }
    std::vector<Pending> pending;
    LevelReader reader(0, {}, pending);
    auto record = reader.Read(j);
    const JsonLines lines(text);
    for (Pending& p : pending)
        problems.push_back(
            {"level", lines.LineOf(p.path), std::move(p.where), std::move(p.message)});
    return record;
}

}  // namespace roadmend
