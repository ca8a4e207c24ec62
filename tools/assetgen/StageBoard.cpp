/*
 * Loads the static data document, looks up one stage's record and flattens it into the per-cell
 * arrays of a StageBoard.
 */
#include "tools/assetgen/StageBoard.h"

#include "game/rules/StaticDocument.h"

namespace assetgen {

bool StageBoard::Read(const std::filesystem::path& path, int stage, StageBoard& out,
                      std::string& error) {
    roadmend::StaticDocument doc;
    if (!doc.LoadFile(path.string(), error)) return false;
    const roadmend::LevelRecord* record = doc.Level(stage);
    if (!record) {
        // Only the first recorded problem is reported; a stage with none gets a message built
        // here.
        const std::vector<roadmend::StaticProblem> problems = doc.StageProblems(stage);
        error = problems.empty() ? doc.file() + ": stage " + std::to_string(stage) +
                                       ": no level record"
                                 : problems.front().Text();
        return false;
    }
    // Nothing in out changes before this point, so a failed read leaves it as it was.
    out.episodeId = record->episodeID;
    out.title = "STAGE " + std::to_string(stage) + " EPISODE " + out.episodeId;
    for (int i = 0; i < kCells; ++i) {
        const std::vector<int>& pieces = record->pieces[i];
        // A queue of 3, 7 gives shown 3 and next 7.
        out.shown[i] = pieces.front();
        out.next[i] = pieces.size() > 1 ? pieces[1] : kNoPiece;
        out.locked[i] = record->fixed[i];
    }
    return true;
}

}  // namespace assetgen
