/*
 * Keeps the designed stage as whole records. An edit is checked first, then made on a copy that
 * Commit swaps in, with the old record going to the undo stack; a refusal therefore leaves record,
 * history and revision as they were. Undo and Redo share Walk, which moves records between the two
 * stacks.
 */
#include "game/rules/MaptoolDesign.h"

#include "game/rules/CellRules.h"
#include "game/rules/Constants.h"
#include "game/rules/RulesText.h"

namespace roadmend {

namespace {

bool ValidIndex(int index) {
    return index >= 0 && index < LevelRecord::kCells;
}

std::string NoSuchCell(int index) {
    return RulesText::CellName(index) + " is not a cell of the board";
}

// Commit drops an edit whose record compares equal here, so a field that a new edit sets must be
// compared too, or that edit is lost.
bool SameRecord(const LevelRecord& a, const LevelRecord& b) {
    return a.episodeID == b.episodeID && a.pieces == b.pieces && a.fixed == b.fixed &&
           a.flip == b.flip && a.speed == b.speed;
}

}  // namespace

MaptoolDesign::MaptoolDesign() {
    LevelRecord empty;
    empty.episodeID = kDefaultEpisode;
    empty.shuffle = false;
    // One code per cell rather than an empty list, because SetFlip reads front().
    for (auto& p : empty.pieces) p = {Constants::EMPTY_TILE};
    empty.WriteCellStrings();
    Load(empty);
}

LevelRecord MaptoolDesign::ExportRecord() const {
    LevelRecord out = _record;
    for (auto& p : out.pieces)
        if (p == std::vector<int>{Constants::EMPTY_TILE}) p = {0};
    // The copied strings still describe the empty tiles, so they are written again after the swap
    // to 0.
    out.WriteCellStrings();
    return out;
}

void MaptoolDesign::Load(const LevelRecord& record) {
    _record = record;
    _record.WriteCellStrings();
    _undo.clear();
    _redo.clear();
    // Counted on rather than reset, so a check made before the load is stale as well.
    ++_revision;
}

// Reports the first problem found. The episode is a parameter so that SetEpisode can test the
// cells against one that is not set yet.
std::optional<std::string> MaptoolDesign::CellProblem(int index, const std::vector<int>& codes,
                                                      const std::string& episodeID) const {
    for (const CellRules::Problem& p : CellRules::Problems(codes, Constants::EmptyTileCount(episodeID)))
        return RulesText::CellName(index) + ": " + p.message;
    return std::nullopt;
}

std::optional<std::string> MaptoolDesign::SetCell(int index, const std::vector<int>& codes) {
    if (!ValidIndex(index)) return NoSuchCell(index);
    if (auto problem = CellProblem(index, codes, _record.episodeID)) return problem;
    LevelRecord next = _record;
    next.pieces[index] = codes;
    // Only scenery is mirrored: the flag follows what the cell shows.
    if (codes.front() > 0) next.flip[index] = false;
    next.WriteCellStrings();
    Commit(std::move(next));
    return std::nullopt;
}

std::optional<std::string> MaptoolDesign::SetFixed(int index, bool fixed) {
    if (!ValidIndex(index)) return NoSuchCell(index);
    LevelRecord next = _record;
    next.fixed[index] = fixed;
    Commit(std::move(next));
    return std::nullopt;
}

std::optional<std::string> MaptoolDesign::SetFlip(int index, bool flip) {
    if (!ValidIndex(index)) return NoSuchCell(index);
    if (flip && _record.pieces[index].front() > 0)
        return RulesText::CellName(index) + ": a road piece is never mirrored";
    LevelRecord next = _record;
    next.flip[index] = flip;
    Commit(std::move(next));
    return std::nullopt;
}

std::optional<std::string> MaptoolDesign::SetEpisode(const std::string& episodeID) {
    if (!Constants::EmptyTileCount(episodeID))
        return "episode \"" + episodeID + "\" has no scenery count";
    // All cells are tested before anything is copied, so one unfit cell refuses the whole change.
    for (int i = 0; i < LevelRecord::kCells; ++i)
        if (auto problem = CellProblem(i, _record.pieces[i], episodeID)) return problem;
    LevelRecord next = _record;
    next.episodeID = episodeID;
    Commit(std::move(next));
    return std::nullopt;
}

std::optional<std::string> MaptoolDesign::SetSpeed(float speed) {
    // Written as a negation so that NaN is refused too; speed <= 0 would let it through.
    if (!(speed > 0)) return "the speed must be above 0";
    LevelRecord next = _record;
    next.speed = speed;
    Commit(std::move(next));
    return std::nullopt;
}

void MaptoolDesign::Commit(LevelRecord next) {
    // Leaving here also keeps the redo stack, so an edit that changes nothing costs no history.
    if (SameRecord(next, _record)) return;
    _undo.push_back(std::move(_record));
    // The 201st step pushes out the oldest record.
    if (_undo.size() > kUndoSteps) _undo.erase(_undo.begin());
    _redo.clear();
    _record = std::move(next);
    ++_revision;
}

bool MaptoolDesign::Undo() {
    return Walk(_undo, _redo);
}

bool MaptoolDesign::Redo() {
    return Walk(_redo, _undo);
}

// With A and B on the undo stack and C as the design, Undo puts C on the redo stack and makes B
// the design, leaving A to undo. The revision still rises, so it never returns to an earlier
// number.
bool MaptoolDesign::Walk(std::vector<LevelRecord>& from, std::vector<LevelRecord>& to) {
    if (from.empty()) return false;
    to.push_back(std::move(_record));
    _record = std::move(from.back());
    from.pop_back();
    ++_revision;
    return true;
}

}  // namespace roadmend
