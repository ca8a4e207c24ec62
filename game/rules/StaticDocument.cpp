/*
 * Reads the game's static JSON into level, episode and car records, and writes a single level back
 * into the text. Reading goes on past faulty records: each fault becomes a pending problem that
 * points at its JSON value, and once the sections are read and checked against each other, the
 * pointers are turned into line numbers. Writing does not print the document anew. It finds the
 * byte span of one level, replaces or inserts that, and accepts the result only if it reads back
 * as the same level and brings no new problem.
 */
#include "game/rules/StaticDocument.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/rules/Board.h"
#include "core/json/JsonReader.h"
#include "game/rules/CellRules.h"

namespace roadmend {

using Json = nlohmann::ordered_json;

namespace {

// A key outside these sets is reported, but the rest of its record is still read.
const std::set<std::string> kLevelKeys = {"tiles",      "fixed", "flip",       "shuffle",
                                          "episode_id", "speed", "unlock_car", "random_car"};
const std::set<std::string> kEpisodeKeys = {"start_stage", "end_stage"};
const std::set<std::string> kCarKeys = {"unlock", "rotate"};
constexpr double kMaxSpeed = LevelRecord::kMaxSpeed;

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

// The whole text must be used up, so "12a" and "" are refused. A minus sign is accepted, which is
// why callers test the range themselves.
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
        // An unsigned value may be too large for long long and would turn negative there. Any
        // value above INT_MAX is therefore replaced by INT_MAX + 1, which the range check below
        // refuses.
        const long long v = j.is_number_unsigned() && j.get<unsigned long long>() > INT_MAX
                                ? static_cast<long long>(INT_MAX) + 1
                                : j.get<long long>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!j.is_number_float()) return std::nullopt;
    const double d = j.get<double>();
    // A whole number written as a double passes: 5.0 gives 5, while 5.5 is refused. The range
    // comes first because converting a double outside int is undefined.
    if (!(d >= INT_MIN && d <= INT_MAX) || d != std::floor(d)) return std::nullopt;
    return static_cast<int>(d);
}

// The value under `key` of `record`, or the record itself when it has none: what a problem about
// that key points at for its line.
const Json* Member(const Json& record, const std::string& key) {
    // The pointer returned leads into the parsed document and is good only as long as that lives.
    if (!record.is_object()) return &record;
    auto it = record.find(key);
    return it == record.end() ? &record : &*it;
}

// A problem for every key of `record` that its kind of record does not have.
void UnknownKeys(const Json& record, const std::set<std::string>& known, const std::string& where,
                 std::vector<StaticDocument::Pending>& out) {
    for (auto k = record.begin(); k != record.end(); ++k)
        if (!known.count(k.key()))
            out.push_back({&k.value(), where, "unknown key \"" + k.key() + "\""});
}

// Reads one level record and reports all it can on the way instead of stopping at the first fault.
// `_record` and `_cellAt` remember what is being read, so that StageIssue and CellIssue can point
// at the right value.
class LevelReader {
  public:
    using Pending = StaticDocument::Pending;
    LevelReader(int stage, std::vector<Pending>& out) : _stage(stage), _out(out) {}

    std::optional<LevelRecord> Read(const Json& j) {
        _record = &j;
        if (!j.is_object()) {
            Issue(&j, StagePlace(_stage), "the level record is not a JSON object");
            return std::nullopt;
        }
        LevelRecord r;
        r.stage = _stage;
        UnknownKeys(j, kLevelKeys, StagePlace(_stage), _out);
        // Must come before the tiles: the scenery count their cells are checked against is looked
        // up by r.episodeID.
        ReadEpisode(j, r);
        // Without readable tiles there is no level, so the flags and numbers of such a record are
        // not looked at.
        if (!ReadTiles(j, r)) return std::nullopt;
        ReadFlags(j, "fixed", r.fixed);
        ReadFlags(j, "flip", r.flip);
        ReadNumbers(j, r);
        return r;
    }

  private:
    void Issue(const Json* at, const std::string& where, const std::string& what) {
        _out.push_back({at, where, what});
    }
    void StageIssue(const char* key, const std::string& what) {
        Issue(Member(*_record, key), StagePlace(_stage), what);
    }

    void ReadEpisode(const Json& j, LevelRecord& r) {
        auto it = j.find("episode_id");
        if (it == j.end() || !it->is_string()) {
            StageIssue("episode_id", "\"episode_id\" is missing or not a string");
            return;
        }
        r.episodeID = it->get<std::string>();
        // The id is kept even when it has no count; the cells are then checked with an empty
        // `scenery`.
        if (!Constants::EmptyTileCount(r.episodeID))
            StageIssue("episode_id", "episode \"" + r.episodeID + "\" has no scenery count");
    }

    bool ReadTiles(const Json& j, LevelRecord& r) {
        auto it = j.find("tiles");
        if (it == j.end() || !it->is_array()) {
            StageIssue("tiles", "\"tiles\" is missing or not an array");
            return false;
        }
        // The count must match exactly, since a cell's index is its place on the board.
        if (it->size() != static_cast<size_t>(LevelRecord::kCells)) {
            StageIssue("tiles", "\"tiles\" has " + std::to_string(it->size()) + " entries, not 35");
            return false;
        }
        const std::optional<int> scenery = Constants::EmptyTileCount(r.episodeID);
        bool ok = true;
        // ReadCell stands left of `ok`, so it runs for every cell even after one has failed, and
        // all bad cells are reported in one pass.
        for (int i = 0; i < LevelRecord::kCells; ++i) ok = ReadCell((*it)[i], i, scenery, r) && ok;
        return ok;
    }

    // A cell may be a string or a plain integer; the integer is turned into text first, so both go
    // through the same parser.
    bool ReadCell(const Json& cell, int i, std::optional<int> scenery, LevelRecord& r) {
        _cellAt = &cell;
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
        // CellIssue reports and returns false, so the bracket takes the value of `readable`. A
        // readable problem is reported yet leaves `ok` as it was; an unreadable one makes the
        // cell, and with it the level, fail.
        for (const CellRules::Problem& problem : CellRules::Problems(codes, scenery))
            ok = (CellIssue(problem.message) || problem.readable) && ok;
        r.tiles[i] = text;
        r.pieces[i] = codes;
        return ok;
    }

    bool CellIssue(const std::string& what) {
        Issue(_cellAt, _cellPlace, what);
        return false;
    }

    // A missing key leaves the record's own flags. A short array sets only the cells it has, and
    // entries past the 35th are reported and dropped.
    void ReadFlags(const Json& j, const char* key, std::array<bool, LevelRecord::kCells>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::string name = std::string("\"") + key + "\"";
        if (!it->is_array()) return StageIssue(key, name + " is not an array");
        if (it->size() > static_cast<size_t>(LevelRecord::kCells))
            StageIssue(key, name + " has more than 35 entries");
        for (size_t i = 0; i < it->size() && i < static_cast<size_t>(LevelRecord::kCells); ++i) {
            const Json& v = (*it)[i];
            // is_number comes first because get<double> throws on a string or another kind of
            // value.
            if (!v.is_number() || (v.get<double>() != 0 && v.get<double>() != 1))
                Issue(&v, CellPlace(_stage, static_cast<int>(i)), name + " entry is not 0 or 1");
            out[i] = StaticDocument::IsOne(v);
        }
    }

    // Each of these keys is optional. A missing or refused speed or unlock_car leaves the value
    // the record was built with.
    void ReadNumbers(const Json& j, LevelRecord& r) {
        // Present, only the number 1 shuffles: any other value, a number or not, builds the board
        // as listed.
        if (auto it = j.find("shuffle"); it != j.end()) {
            if (!it->is_number()) StageIssue("shuffle", "\"shuffle\" is not a number");
            r.shuffle = StaticDocument::IsOne(*it);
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
            // Goes through WholeNumber, so 3.0 is accepted as car 3, while 0 and negative ids are
            // refused.
            const std::optional<int> car = WholeNumber(*it);
            if (!car || *car <= 0)
                StageIssue("unlock_car", "\"unlock_car\" is not a car id");
            else
                r.unlockCar = *car;
        }
        if (auto it = j.find("random_car"); it != j.end()) {
            if (!it->is_number()) StageIssue("random_car", "\"random_car\" is not a number");
            r.randomCar = StaticDocument::IsOne(*it);
        }
    }

    int _stage;
    const Json* _record = nullptr;
    std::vector<Pending>& _out;
    const Json* _cellAt = nullptr;
    std::string _cellPlace;
};

// The object under `key`, or null (with a problem) when it is missing or not an object.
const Json* Section(const Json& root, const char* key, std::vector<StaticDocument::Pending>& out) {
    auto it = root.find(key);
    if (it != root.end() && it->is_object()) return &*it;
    out.push_back({Member(root, key), "document",
                   std::string("\"") + key + "\" is missing or not an object"});
    return nullptr;
}


// Byte spans in a document that is known to be JSON (it parsed): enough of a scanner to find one
// member's value and to keep every other byte as it was written. Loops, no recursion, so a deep
// document costs no stack.
struct Span {
    // Half open: `end` is the index after the last byte, so end - begin is the length.
    size_t begin = 0, end = 0;
};

size_t SkipSpace(const std::string& t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

// `i` at an opening quote; the index after the closing one, the text between in `out`.
size_t SkipString(const std::string& t, size_t i, std::string* out = nullptr) {
    for (++i; i < t.size() && t[i] != '"'; ++i) {
        // Skips the character after a backslash too, so that an escaped quote does not end the
        // string. Neither of the two goes into `out`.
        if (t[i] == '\\') ++i;
        else if (out) *out += t[i];
    }
    return i + 1;
}

// Returns the index after the value that starts at `i`. Brackets are counted by depth, and strings
// are jumped over whole so that brackets inside them do not count: for [1,"]"] starting at 0 the
// result is 7.
size_t SkipValue(const std::string& t, size_t i) {
    int depth = 0;
    do {
        if (i >= t.size()) return t.size();
        const char c = t[i];
        if (c == '"') {
            i = SkipString(t, i);
            // Goes on to the loop's test, not to its start: a string that is the value itself ends
            // here at depth 0, one inside an array or object carries on.
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        // Reached only by a number, true, false or null that is the value itself; inside brackets
        // such characters are passed one at a time.
        if (depth == 0 && c != '}' && c != ']' && c != '{' && c != '[') {
            // A scalar: up to the next delimiter.
            while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' &&
                   t[i] != '\n' && t[i] != '\r' && t[i] != '\t')
                ++i;
            return i;
        }
        ++i;
    } while (depth > 0);
    return i;
}

// Where an object's members stand: the value of member `key` (if it has one), the last member's
// value, and the object's closing '}'.
struct Members {
    std::optional<Span> found, last;
    size_t close = 0;
};

// `open` must be the index of the object's '{'. Only the members of this object are compared with
// `key`, because SkipValue steps over nested objects as a whole.
Members FindMember(const std::string& t, size_t open, const std::string& key) {
    Members m;
    size_t i = SkipSpace(t, open + 1);
    while (i < t.size() && t[i] == '"') {
        std::string name;
        i = SkipSpace(t, SkipString(t, i, &name));
        i = SkipSpace(t, i + 1);  // the colon
        const Span value{i, SkipValue(t, i)};
        // The search does not stop here: `last` and `close` need the walk to the end. For a key
        // given twice the later value stands.
        if (name == key) m.found = value;
        m.last = value;
        i = SkipSpace(t, value.end);
        if (i < t.size() && t[i] == ',') i = SkipSpace(t, i + 1);
    }
    // The walk ends at the first thing that is not a quote, which in parsed JSON is the closing
    // brace.
    m.close = i;
    return m;
}

// The spaces that open the line holding `at`.
std::string IndentAt(const std::string& t, size_t at) {
    size_t start = t.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    size_t end = start;
    while (end < t.size() && (t[end] == ' ' || t[end] == '\t')) ++end;
    return t.substr(start, end - start);
}

// How the lines after the first of a record are indented: as in `like` when it spans lines,
// else two spaces past its key's line.
std::string ContinuationIndent(const std::string& t, Span like) {
    // A record on one line, whose key is indented by four spaces, gives six.
    const size_t newline = t.find('\n', like.begin);
    if (newline != std::string::npos && newline < like.end) return IndentAt(t, newline + 1);
    return IndentAt(t, like.begin) + "  ";
}

// The first line gets no indent, as it goes straight after its key.
std::string Indented(const std::string& text, const std::string& indent) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

// Compares what the cells mean, not how `tiles` spells them. Speeds must be exactly equal, so a
// level whose speed changes on the way through the text counts as different. The stage is left
// out, since the caller finds the level by it.
bool SameLevel(const LevelRecord& a, const LevelRecord& b) {
    return a.episodeID == b.episodeID && a.pieces == b.pieces && a.fixed == b.fixed &&
           a.flip == b.flip && a.shuffle == b.shuffle && a.speed == b.speed &&
           a.unlockCar == b.unlockCar && a.randomCar == b.randomCar;
}

}  // namespace

// Both 1 and 1.0 count; true and "1" do not, as neither is a JSON number.
bool StaticDocument::IsOne(const Json& value) {
    return value.is_number() && value.get<double>() == 1;
}

std::string StaticProblem::Text() const {
    return file + ":" + std::to_string(line) + ": " + where + ": " + message;
}

void StaticDocument::Clear() {
    _levels.clear();
    _stageNumbers.clear();
    _stageRecords.clear();
    _episodeRecords.clear();
    _carRecords.clear();
    _namedCars.clear();
    _episodes.clear();
    _cars.clear();
    _problems.clear();
    _stageLines.clear();
}

// When the file cannot be opened, the document keeps what it held; LoadText, in contrast, clears
// it before parsing. Problems carry the bare file name, an open error the full path.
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

// On success `places` knows the positions of the values inside `out`, so the two must be used
// together.
bool StaticDocument::Parse(const std::string& text, Json& out, core::JsonPlaces& places,
                           std::string& error, const std::string& file) {
    if (!core::JsonReader::Parse(text, out, places, error)) {
        error = file + ": " + error;
        return false;
    }
    if (!out.is_object()) {
        error = file + ": " + places.Of(out).Text() + ": the document must be a JSON object (it is " +
                std::string(out.type_name()) + ")";
        // The message above still needs the value, so it is dropped only now; a caller never gets
        // a root that is not an object.
        out = nullptr;
        return false;
    }
    return true;
}

// True means only that the text is a JSON object. Faults inside its records do not make the load
// fail; they are listed in problems().
bool StaticDocument::LoadText(const std::string& text, std::string& error,
                              const std::string& file) {
    Clear();
    Json root;
    core::JsonPlaces places;
    if (!Parse(text, root, places, error, file)) return false;
    Read(root, places, file);
    return true;
}

void StaticDocument::Read(const Json& root, const core::JsonPlaces& places,
                          const std::string& file) {
    Clear();
    // Pending problems hold pointers into `root`, so they have to be turned into lines before this
    // call returns.
    std::vector<Pending> pending;
    ReadLevels(root, pending);
    ReadEpisodes(root, pending);
    ReadCars(root, pending);
    // Needs the stages, episodes and cars gathered by the three calls before it.
    CheckCrossReferences(root, pending);
    for (Pending& p : pending)
        _problems.push_back({file, LineOf(places, p.at), std::move(p.where), std::move(p.message)});
    _file = file;
    // Keeps each stage's line for StageProblem, which may be called when `root` is long gone. This
    // has to happen before the record pointers are cleared.
    for (const auto& [stage, record] : _stageRecords) _stageLines[stage] = LineOf(places, record);
    // They point into `root`.
    _stageRecords.clear();
    _episodeRecords.clear();
    _carRecords.clear();
}

int StaticDocument::LineOf(const core::JsonPlaces& places, const Json* at) {
    const core::JsonPlace place = at ? places.Of(*at) : core::JsonPlace{};
    return place.known() ? static_cast<int>(place.line) : 1;
}

StaticProblem StaticDocument::StageProblem(int stage, const std::string& message) const {
    auto line = _stageLines.find(stage);
    return {_file, line == _stageLines.end() ? 1 : line->second, StagePlace(stage), message};
}

// Matches "stage 7" itself and "stage 7, cell 3". The comma in the prefix keeps stage 70 out of
// the answer for stage 7.
std::vector<StaticProblem> StaticDocument::StageProblems(int stage) const {
    const std::string place = StagePlace(stage);
    std::vector<StaticProblem> out;
    for (const StaticProblem& p : _problems)
        if (p.where == place || p.where.rfind(place + ",", 0) == 0) out.push_back(p);
    return out;
}

// Every valid stage key goes into _stageNumbers, but only a record that could be read goes into
// _levels. The checks later use the difference to tell a broken stage from a missing one.
void StaticDocument::ReadLevels(const Json& root, std::vector<Pending>& out) {
    const Json* levels = Section(root, "levels", out);
    if (!levels) return;
    for (auto it = levels->begin(); it != levels->end(); ++it) {
        auto stage = ParseDecimal(it.key());
        if (!stage || *stage < 1) {
            out.push_back({&it.value(), "document",
                           "level key \"" + it.key() + "\" is not a stage number"});
            continue;
        }
        _stageNumbers.insert(*stage);
        _stageRecords[*stage] = &it.value();
        LevelReader reader(*stage, out);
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
        const Json& e = it.value();
        EpisodeRecord rec{it.key()};
        if (!e.is_object()) {
            out.push_back({&e, where, "the episode record is not an object"});
            continue;
        }
        UnknownKeys(e, kEpisodeKeys, where, out);
        bool ok = true;
        // Both bounds are tried even if the first is bad, so one load reports both.
        for (auto [key, field] :
             {std::pair{"start_stage", &rec.startStage}, std::pair{"end_stage", &rec.endStage}}) {
            auto v = e.find(key);
            const std::optional<int> stage = v == e.end() ? std::nullopt : WholeNumber(*v);
            if (!stage) {
                out.push_back({Member(e, key), where,
                               std::string("\"") + key + "\" is missing or not an integer"});
                ok = false;
            } else {
                *field = *stage;
            }
        }
        if (!Constants::EmptyTileCount(rec.id))
            out.push_back({&e, where, "the episode has no scenery count"});
        // Only an episode with two good bounds takes part in the range checks. A missing scenery
        // count alone does not keep it out.
        if (ok) _episodes[rec.id] = rec;
        _episodeRecords[rec.id] = &e;
    }
}

void StaticDocument::ReadCars(const Json& root, std::vector<Pending>& out) {
    const Json* cars = Section(root, "cars", out);
    if (!cars) return;
    for (auto it = cars->begin(); it != cars->end(); ++it) {
        const std::string where = "car " + it.key();
        auto id = ParseDecimal(it.key());
        const Json& c = it.value();
        if (!id || *id < 1) {
            out.push_back({&c, where, "the car key is not a positive decimal id"});
            continue;
        }
        if (!c.is_object()) {
            out.push_back({&c, where, "the car record is not an object"});
            continue;
        }
        UnknownKeys(c, kCarKeys, where, out);
        CarRecord car{*id};
        auto unlock = c.find("unlock");
        // A car with a bad "unlock" is reported but still added below, so a stage that names it is
        // not told that the car does not exist.
        if (unlock == c.end() || !unlock->is_string() || (*unlock != "ad" && *unlock != "stage"))
            out.push_back({Member(c, "unlock"), where, "\"unlock\" is not \"ad\" or \"stage\""});
        else
            car.unlock = unlock->get<std::string>();
        if (auto rotate = c.find("rotate"); rotate != c.end()) {
            // Only the number 1 turns the art; any other value keeps it unturned.
            if (!rotate->is_number())
                out.push_back({&*rotate, where, "\"rotate\" is not a number"});
            car.rotate = StaticDocument::IsOne(*rotate) ? 1 : 0;
        }
        _cars.push_back(car);
        _carRecords[car.id] = &c;
    }
}

// Compares the sections with each other: stages without gaps, episodes that neither overlap nor
// lack records, and stages and cars that name each other rightly. Stages whose record could not be
// read count as present but are not examined further.
void StaticDocument::CheckCrossReferences(const Json& root, std::vector<Pending>& out) {
    // A record that could not be read is reported where it is, not again as a missing stage. Loops
    // go over the stages that exist: a key or an end_stage may be as large as an int goes.
    long long expected = 1;
    for (int s : _stageNumbers) {
        // For stages 1, 2 and 5 the step to 5 finds `expected` at 3 and reports stages 3 to 4.
        // `expected` is a long long because the number after the largest int would overflow.
        if (s > expected)
            out.push_back({Member(root, "levels"),
                           StageRange(expected, s - 1LL),
                           "missing: stages must run from 1 without gaps"});
        expected = s + 1LL;
    }
    std::map<int, std::string> owner;
    std::vector<const EpisodeRecord*> ordered;
    for (const auto& [id, e] : _episodes) {
        const Json* path = _episodeRecords.at(id);
        if (e.startStage > e.endStage) {
            out.push_back({path, "episode " + id, "\"start_stage\" is after \"end_stage\""});
            // A reversed range is left out altogether, so it covers no stage and overlaps no
            // episode.
            continue;
        }
        // Two ranges meet when each starts no later than the other ends. Episodes over 1 to 10 and
        // 8 to 15 are reported for stages 8 to 10.
        for (const EpisodeRecord* other : ordered)
            if (e.startStage <= other->endStage && other->startStage <= e.endStage)
                out.push_back({path,
                               StageRange(std::max(e.startStage, other->startStage),
                                          std::min(e.endStage, other->endStage)),
                               "in both episode " + other->id + " and episode " + id});
        ordered.push_back(&e);
        const auto first = _stageNumbers.lower_bound(e.startStage);
        const auto last = _stageNumbers.upper_bound(e.endStage);
        // Counts the existing stages within the range, so a huge end_stage costs nothing extra. A
        // range of 1 to 10 with 8 of them present is reported as lacking 2.
        const long long present = std::distance(first, last);
        // emplace keeps an owner already set, so a stage in two episodes belongs to the one
        // visited first.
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
    // Starts with the cars named by any level record, readable or not. The ids are long long
    // because such a record may name a number beyond int.
    std::set<long long> unlockedByStages = _namedCars;
    for (const auto& [stage, r] : _levels) {
        const Json& path = *_stageRecords.at(stage);
        auto o = owner.find(stage);
        if (o == owner.end())
            out.push_back(
                {&path, StagePlace(stage), "no episode's start_stage..end_stage covers it"});
        else if (!r.episodeID.empty() && o->second != r.episodeID)
            out.push_back(
                {Member(path, "episode_id"), StagePlace(stage),
                 "\"episode_id\" is " + r.episodeID + " but episode " + o->second + " covers it"});
        // An id without a scenery count was already reported when the level was read, so it is
        // passed over here.
        if (!r.episodeID.empty() && !_episodes.count(r.episodeID) &&
            Constants::EmptyTileCount(r.episodeID))
            out.push_back({Member(path, "episode_id"), StagePlace(stage),
                           "episode " + r.episodeID + " has no episode record"});
        if (!r.unlockCar) continue;
        unlockedByStages.insert(*r.unlockCar);
        const std::string car = "\"unlock_car\" " + std::to_string(*r.unlockCar);
        // A car missing from the list and a car won by "ad" are separate faults: neither can
        // rightly be given by a stage.
        auto unlock = carUnlock.find(*r.unlockCar);
        if (unlock == carUnlock.end())
            out.push_back({Member(path, "unlock_car"), StagePlace(stage), car + " is not a car"});
        else if (unlock->second == "ad")
            out.push_back({Member(path, "unlock_car"), StagePlace(stage),
                           car + " is won by \"ad\", not by a stage"});
    }
    // A stage car that no stage names can never be won.
    for (const auto& [id, unlock] : carUnlock)
        if (unlock == "stage" && !unlockedByStages.count(id))
            out.push_back({_carRecords.at(id),
                           "car " + std::to_string(id),
                           "\"unlock\" is \"stage\" but no stage's \"unlock_car\" names it"});
}

// Null when no car has this id. The pointer leads into _cars and must not be kept across another
// load.
const CarRecord* StaticDocument::Car(int id) const {
    for (const CarRecord& car : _cars)
        if (car.id == id) return &car;
    return nullptr;
}

const EpisodeRecord* StaticDocument::Episode(const std::string& id) const {
    auto it = _episodes.find(id);
    return it == _episodes.end() ? nullptr : &it->second;
}

// Null for a stage that does not exist and also for one whose record could not be read. The
// pointer is good until the document is next loaded or cleared.
const LevelRecord* StaticDocument::Level(int stage) const {
    auto it = _levels.find(stage);
    return it == _levels.end() ? nullptr : &it->second;
}

// Puts `record` into `text` by cutting and joining, so the bytes outside the inserted part keep
// their layout. `out` is filled before the last checks are made, so it may be used only when the
// result is true.
bool StaticDocument::WriteLevel(const std::string& text, const LevelRecord& record,
                                std::string& out, std::string& error) {
    Json root;
    core::JsonPlaces places;
    if (!Parse(text, root, places, error, FILE_NAME)) return false;
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_object()) {
        error = std::string(FILE_NAME) + ": the document has no \"levels\" object to write into";
        return false;
    }
    // The parsed tree tells that "levels" exists but not where its bytes are; the scanner finds
    // those in the text itself.
    const Members top = FindMember(text, SkipSpace(text, 0), "levels");
    if (!top.found) {
        error = std::string(FILE_NAME) + ": \"levels\" not found in the text";
        return false;
    }
    const std::string key = std::to_string(record.stage);
    const Members stages = FindMember(text, top.found->begin, key);
    // A stage already there has only its value replaced; its key and the text around it remain.
    if (stages.found) {
        const std::string indent = ContinuationIndent(text, *stages.found);
        out = text.substr(0, stages.found->begin) + Indented(record.ToJson(), indent) +
              text.substr(stages.found->end);
    } else if (stages.last) {
        // After the last stage, laid out as it is.
        const Span last = *stages.last;
        // The new stage goes behind the last one in the text, whatever its number. The text after
        // that last value, with the closing braces, follows unchanged.
        out = text.substr(0, last.end) + ",\n" + IndentAt(text, last.begin) + "\"" + key +
              "\":" + Indented(record.ToJson(), ContinuationIndent(text, last)) +
              text.substr(last.end);
    } else {
        // An empty "levels" has no neighbour to copy the layout from, so the indent comes from the
        // line where the object opens. The text resumes at its closing brace, and any space
        // between the two braces is dropped.
        const std::string indent = IndentAt(text, top.found->begin) + "  ";
        out = text.substr(0, top.found->begin + 1) + "\n" + indent + "\"" + key + "\":" +
              Indented(record.ToJson(), indent + "  ") + "\n" + text.substr(stages.close);
    }
    // The old and the new text are both loaded in full: the new one to compare the level, and both
    // to compare their problems.
    StaticDocument before, after;
    std::string readError;
    before.LoadText(text, readError);
    const LevelRecord* written = after.LoadText(out, readError) ? after.Level(record.stage) : nullptr;
    if (!written || !SameLevel(*written, record)) {
        error = std::string(FILE_NAME) + ": stage " + key +
                " would not read back as written; the document is left as it was" +
                (readError.empty() ? "" : " (" + readError + ")");
        return false;
    }
    // The write may not bring the checker a problem the document did not have.
    std::set<std::pair<std::string, std::string>> known;
    // Problems are compared by place and message, not by line, since a longer or shorter record
    // moves the lines below it. Those the document already had do not block a save.
    for (const StaticProblem& p : before.problems()) known.insert({p.where, p.message});
    for (const StaticProblem& p : after.problems())
        if (!known.count({p.where, p.message})) {
            error = p.where + ": " + p.message + "; the document is left as it was";
            return false;
        }
    return true;
}

// Reads the file, lets WriteLevel build and check the new text, and replaces the file only after
// the whole text has been written elsewhere. A failure on the way leaves the file at `path` as it
// was.
bool StaticDocument::SaveLevel(const std::string& path, const LevelRecord& record,
                               std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string out;
    if (!WriteLevel(text.str(), record, out, error)) return false;
    // Stands in the same folder as the target, so the rename need not cross to another file
    // system.
    const std::string temporary = path + ".saving";
    {
        // The inner block closes the stream before the rename; on Windows a file still open may
        // refuse to be renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out;
        // Pushes the buffered text out first, so that a full disk shows in the test below and not
        // only on closing.
        file.flush();
        if (!file) {
            error = "cannot write " + temporary;
            std::error_code ignored;
            // Takes its own error code, so a failed clean-up neither throws nor hides the write
            // error.
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first, because the removal that follows reuses `ec`.
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Reads the text of a single level that stands outside any document. Nothing is compared with
// episodes or cars, as there are none to compare with. An empty result means that the JSON or the
// tiles were unreadable; a record may also come back together with problems.
std::optional<LevelRecord> StaticDocument::ParseLevelText(const std::string& text,
                                                          std::vector<StaticProblem>& problems) {
    Json j;
    core::JsonPlaces places;
    std::string error;
    if (!Parse(text, j, places, error, "level")) {
        problems.push_back({"level", 1, "level", error});
        return std::nullopt;
    }
    std::vector<Pending> pending;
    // The text carries no stage number, so the record and its problems are given stage 0.
    LevelReader reader(0, pending);
    auto record = reader.Read(j);
    for (Pending& p : pending)
        problems.push_back({"level", LineOf(places, p.at), std::move(p.where), std::move(p.message)});
    return record;
}

}  // namespace roadmend
