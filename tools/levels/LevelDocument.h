#pragma once
// The static data document as the level tools read it: levels, episodes and cars, with every
// problem found while reading named by stage, cell, episode or car.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levels/LevelRecord.h"

namespace roadmend::levels {

struct LevelIssue {
    std::string where;  // "stage 12, cell 7 (row 1, column 2)", "episode 1-2", "car 5", "document"
    std::string message;
};

struct EpisodeRecord {
    std::string id;
    int startStage = 0;
    int endStage = 0;
};

struct CarRecord {
    int id = 0;
    std::string unlock;
    std::optional<int> rotate;
};

class LevelDocument {
  public:
    // Reads and checks the file; false only when it cannot be read or is not JSON at all.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);

    // Everything wrong with the document: bad records and what does not fit together.
    const std::vector<LevelIssue>& issues() const { return _issues; }
    const std::map<int, LevelRecord>& levels() const { return _levels; }
    const std::map<std::string, EpisodeRecord>& episodes() const { return _episodes; }
    const std::vector<CarRecord>& cars() const { return _cars; }
    const LevelRecord* Level(int stage) const;
    // The document has a record under this stage number, readable or not.
    bool HasStage(int stage) const { return _stageNumbers.count(stage) > 0; }

    // Reads one level record (a JSON object text) on its own, as the map tool exports it.
    static std::optional<LevelRecord> ParseLevelText(const std::string& text,
                                                     std::vector<LevelIssue>& issues);

  private:
    void CheckCrossReferences();
    std::map<int, LevelRecord> _levels;
    std::set<int> _stageNumbers;  // every stage key, also of records too broken to read
    std::map<std::string, EpisodeRecord> _episodes;
    std::vector<CarRecord> _cars;
    std::vector<LevelIssue> _issues;
};

// "stage 3, cell 17 (row 3, column 2)".
std::string CellPlace(int stage, int index);

}  // namespace roadmend::levels
