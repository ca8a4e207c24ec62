#pragma once
// The one reader and checker of the static data document (levels, episodes, cars): it turns the
// records into plain values and finds every problem, each named by file, line and record
// ("static.json:212: stage 40, cell 7: ..."). The game runs it once when the document is parsed
// and logs the problems (it still plays what it can); `roadmend-levels check` prints the same
// lines. No engine: the level tools and their tests use it as it is.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/JsonPlaces.h"
#include "game/rules/LevelRecord.h"

namespace roadmend {

struct StaticProblem {
    std::string file;   // the document's file name, "static.json"
    int line = 1;       // where the record (or its faulty entry) starts
    std::string where;  // "stage 12, cell 7", "episode 1-2", "car 5", "document"
    std::string message;

    // "static.json:212: stage 40, cell 7: code 99 is not a tile code".
    std::string Text() const;
};

struct EpisodeRecord {
    std::string id;
    int startStage = 0;
    int endStage = 0;
};

struct CarRecord {
    int id = 0;
    std::string unlock;  // "ad" or "stage"; empty when the record's value is neither
    std::optional<int> rotate;

    // The one rule for the car's art: it turns with the road unless "rotate" says otherwise
    // (only the number 1, or no "rotate" at all, turns it).
    bool Turns() const { return !rotate || *rotate == 1; }
};

class StaticDocument {
  public:
    // The name the game's copy of the document goes by in problems.
    static constexpr const char* FILE_NAME = "static.json";

    // Parses a document with the shared JSON parser: false when it is not one JSON object, with
    // `error` naming the file and the place ("static.json: line 3, column 16: ...", never quoting
    // the text). The game and the level tool both read the document this way.
    static bool Parse(const std::string& text, nlohmann::ordered_json& out,
                      core::JsonPlaces& places, std::string& error,
                      const std::string& file = FILE_NAME);
    // Reads and checks the file; false only when it cannot be read or is not JSON at all (then
    // `error` says why and where). Problems name the file by its name, without folders.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error, const std::string& file = FILE_NAME);
    // Checks a document that is already parsed; `places` (from Parse) gives the lines.
    void Read(const nlohmann::ordered_json& root, const core::JsonPlaces& places,
              const std::string& file = FILE_NAME);

    // The one rule for the document's flags ("shuffle", "random_car", "rotate" and the entries of
    // "fixed" and "flip"): set only by the number 1; any other value, a number or not, clears it.
    static bool IsOne(const nlohmann::ordered_json& value);

    // Everything wrong with the document: bad records and what does not fit together.
    const std::vector<StaticProblem>& problems() const { return _problems; }
    // The file name the problems give.
    const std::string& file() const { return _file; }
    const std::map<int, LevelRecord>& levels() const { return _levels; }
    const std::map<std::string, EpisodeRecord>& episodes() const { return _episodes; }
    const std::vector<CarRecord>& cars() const { return _cars; }
    const LevelRecord* Level(int stage) const;
    const CarRecord* Car(int id) const;
    const EpisodeRecord* Episode(const std::string& id) const;
    // The document has a record under this stage number, readable or not.
    bool HasStage(int stage) const { return _stageNumbers.count(stage) > 0; }
    // Every stage key, also of records too broken to read, in order.
    const std::set<int>& stageNumbers() const { return _stageNumbers; }
    // A problem about a whole stage record, at the line where the record starts.
    StaticProblem StageProblem(int stage, const std::string& message) const;
    // The problems found in one stage's record and its cells, in document order.
    std::vector<StaticProblem> StageProblems(int stage) const;

    // The document `text` with stage `record.stage` written as `record` (its record replaced, or
    // appended to "levels" when the document has none): every other byte is kept as it was, so a
    // hand-formatted document stays as its author wrote it. False, with `error`, when `text` has
    // no "levels" object to write into, when the result does not read back as `record`, or when
    // the checker finds a problem in it that `text` did not have (a stage no episode covers).
    static bool WriteLevel(const std::string& text, const LevelRecord& record, std::string& out,
                           std::string& error);
    // WriteLevel on the file at `path`, replaced whole (a new file renamed over it), so a failed
    // save leaves the document as it was. False, with `error`, when it cannot be read or written.
    static bool SaveLevel(const std::string& path, const LevelRecord& record, std::string& error);
    // Reads one level record (a JSON object text) on its own, as the map tool exports it.
    static std::optional<LevelRecord> ParseLevelText(const std::string& text,
                                                     std::vector<StaticProblem>& problems);

    // A problem while reading, before its line is known: the value it is about (the record
    // itself when the value is missing).
    struct Pending {
        const nlohmann::ordered_json* at;
        std::string where;
        std::string message;
    };

  private:
    void ReadLevels(const nlohmann::ordered_json& root, std::vector<Pending>& out);
    void ReadEpisodes(const nlohmann::ordered_json& root, std::vector<Pending>& out);
    void ReadCars(const nlohmann::ordered_json& root, std::vector<Pending>& out);
    void CheckCrossReferences(const nlohmann::ordered_json& root, std::vector<Pending>& out);
    void Clear();
    static int LineOf(const core::JsonPlaces& places, const nlohmann::ordered_json* at);

    std::map<int, LevelRecord> _levels;
    std::set<int> _stageNumbers;  // every stage key, also of records too broken to read
    // The records while the document is read (they point into its tree).
    std::map<int, const nlohmann::ordered_json*> _stageRecords;
    std::map<std::string, const nlohmann::ordered_json*> _episodeRecords;
    std::map<int, const nlohmann::ordered_json*> _carRecords;
    std::set<long long> _namedCars;                 // every "unlock_car" of a level record
    std::map<std::string, EpisodeRecord> _episodes;
    std::vector<CarRecord> _cars;
    std::vector<StaticProblem> _problems;
    std::string _file = FILE_NAME;
    std::map<int, int> _stageLines;
};

}  // namespace roadmend
