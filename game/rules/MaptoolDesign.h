#pragma once
// The stage a designer is making, kept apart from the board the car drives on: the map tool's
// Reset stage, Export, Copy, Save and Check read it, a test drive drives a copy of it, and every
// edit is a step that Undo and Redo walk. An edit the level checker would refuse is refused here,
// with the checker's own words, and changes nothing.
//
//     MaptoolDesign design;                       // 35 empty cells of episode "1-1"
//     design.SetCell(0, {7, 13});                 // accepted: a T-junction, a dead end queued
//     design.SetCell(0, {3, Constants::EMPTY_TILE});  // refused: "cell r0c0: the empty tile ..."
//     design.Undo();                              // cell 0 is empty again
//     design.ExportRecord().tiles[0];             // "0": an empty cell exports as scenery 0

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/LevelRecord.h"

namespace roadmend {

class MaptoolDesign {
  public:
    // Edits Undo can take back; older ones are forgotten.
    static constexpr size_t kUndoSteps = 200;
    static constexpr const char* kDefaultEpisode = "1-1";

    MaptoolDesign();

    // The design as it stands: cell strings ("-999" for an empty cell), locks, mirrors, episode
    // and speed.
    const LevelRecord& record() const { return _record; }
    // What Export and Save write: the design with every empty cell as scenery 0.
    LevelRecord ExportRecord() const;
    // Counts every change, undo and redo included: a Check or an export made at one revision is
    // stale at any other.
    uint64_t revision() const { return _revision; }

    // Starts over from `record` (a loaded stage, Reset all); the history is forgotten.
    void Load(const LevelRecord& record);
    // Each edit returns the problem that refused it, or nothing when it was made. An edit that
    // changes nothing is made and is no step.
    std::optional<std::string> SetCell(int index, const std::vector<int>& codes);
    std::optional<std::string> SetFixed(int index, bool fixed);
    std::optional<std::string> SetFlip(int index, bool flip);
    // Refused when the episode has no scenery count, or when a cell uses a variant it lacks.
    std::optional<std::string> SetEpisode(const std::string& episodeID);
    std::optional<std::string> SetSpeed(float speed);

    bool canUndo() const { return !_undo.empty(); }
    bool canRedo() const { return !_redo.empty(); }
    // False when there is nothing to take back (or to bring back).
    bool Undo();
    bool Redo();

  private:
    std::optional<std::string> CellProblem(int index, const std::vector<int>& codes,
                                           const std::string& episodeID) const;
    void Commit(LevelRecord next);
    // Takes the newest record of `from` as the design, keeping the design on `to`.
    bool Walk(std::vector<LevelRecord>& from, std::vector<LevelRecord>& to);

    LevelRecord _record;
    std::vector<LevelRecord> _undo, _redo;
    uint64_t _revision = 0;
};

}  // namespace roadmend
