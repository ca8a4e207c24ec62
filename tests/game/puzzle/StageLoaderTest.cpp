/*
 * Checks how a level record becomes a board of 37 tiles, and how a played board is saved and built
 * again. A test writes a one-stage JSON document into Statics, picks the stage in SharedData and
 * calls LoadLevel, which takes its input from those two. The result is then read from three sides:
 * the RoadTiles on the tilemap, the loader's Board and the preview icons. Error lines are gathered
 * through a log listener, so a test can demand none or exactly one. The snapshot tests go through
 * BackupStage and LoadBackupLevel, with the saved cells held in SharedData in between.
 */
#include "game/puzzle/StageLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/game/puzzle/BoardFixture.h"

namespace roadmend {
namespace {

using nlohmann::json;
using testing::BoardFixture;

// Adds a StageLoader to the board fixture's tilemap object and listens for errors while a test
// runs.
class StageLoaderTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The base SetUp has to run first, since the loader goes on the object that owns the
        // fixture's tilemap.
        loader = tilemap->gameObject()->AddComponent<StageLoader>();
        loader->tilemap = tilemap;
        // Points the inherited preview at the loader's own, so the icon checks look where the
        // loader puts its icons.
        preview = loader->tilePreview();
        // Warnings are left out: the tests count errors only.
        _logId = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error) errors.push_back(m);
            });
    }
    void TearDown() override {
        // The listener captures this, so it is removed before the fixture is torn down.
        engine::Log::RemoveListener(_logId);
        BoardFixture::TearDown();
    }

    // A level of 35 copies of `cell`, with `extra` keys merged in, as stage 1 of episode 1-1.
    static json Level(const std::string& cell, json extra = json::object()) {
        // A key in extra replaces the default of the same name, so a test can also override
        // "tiles" or "episode_id".
        json level = {{"episode_id", "1-1"}, {"tiles", json(std::vector<std::string>(35, cell))}};
        level.update(extra);
        return level;
    }
    // Sends the level through text and Statics::Init, so the loader gets a parsed and checked
    // record. The episode in SharedData is not set here; a test that depends on it calls
    // SetEpisodeID itself.
    void UseLevel(const json& level, int stage = 1) {
        json doc = {{"levels", {{std::to_string(stage), level}}},
                    {"episodes", {{"1-1", {{"start_stage", 1}}}}}};
        ASSERT_TRUE(Statics::Init(doc.dump()));
        errors.clear();  // the document's own check lines; these tests are about the loader's
        SharedData::SetStageID(stage);
    }
    // Looks the tile up anew on each call, so after a reload it gives the new tile, while a
    // pointer kept from before still holds the old one.
    std::shared_ptr<RoadTile> At(int index) const {
        return tilemap->GetTile<RoadTile>(Constants::CellOfIndex(index));
    }
    // The codes shown in the 35 listed cells; Start and End are not among them.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (int i = 0; i < 35; ++i) codes.push_back(At(i)->currentTile());
        return codes;
    }

    StageLoader* loader = nullptr;
    std::vector<std::string> errors;

  private:
    int _logId = 0;
};

TEST_F(StageLoaderTest, ShuffleUnlessTheLevelSaysOtherwise) {
    struct Case {
        const char* name;
        json extra;
        bool shuffled;
    };
    // Shuffling is on when the key is missing or is the number 1. Any other value turns it off,
    // even true, which is not taken as 1.
    const Case cases[] = {
        {"no shuffle key", json::object(), true},     {"shuffle 1", {{"shuffle", 1}}, true},
        {"shuffle 0", {{"shuffle", 0}}, false},       {"shuffle 2", {{"shuffle", 2}}, false},
        {"shuffle true", {{"shuffle", true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With code 3 in every cell, a different code can only come from a turn: a shuffled 3 ends
        // as 3, 4 or 6.
        UseLevel(Level("3", c.extra));
        loader->LoadLevel();
        const auto codes = Codes();
        // 35 curves left exactly as listed by a real shuffle has odds of 3^-35.
        const bool changed =
            std::any_of(codes.begin(), codes.end(), [](int code) { return code != 3; });
        EXPECT_EQ(changed, c.shuffled);
        for (int code : codes) EXPECT_NE(code, 5);  // never three quarter turns
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(StageLoaderTest, LocksAndMirrorsFollowTheFlagsListed) {
    // "fixed" shorter than the board; "flip" on a road piece and on scenery.
    std::vector<std::string> tiles(35, "3");
    tiles[2] = "-1";
    tiles[3] = "-2";
    // No shuffle key, so the unlocked tiles of this level may be turned.
    UseLevel({{"episode_id", "1-1"},
              {"tiles", tiles},
              {"fixed", {1, 0, 1, "1", 1}},
              {"flip", {1, 0, 1, 0}}});
    loader->LoadLevel();
    struct Expect {
        int index;
        bool fixedVal, flip;
    };
    // Cell 0 is a road piece, so its flip of 1 is ignored, while scenery in cell 2 takes it. Cell
    // 3 stays unlocked because the string "1" is not the number 1. Cell 5 lies past the end of
    // both lists and gets neither flag.
    const Expect expected[] = {{0, true, false},  {1, false, false}, {2, true, true},
                               {3, false, false}, {4, true, false},  {5, false, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(loader->board().cell(e.index).fixed, e.fixedVal);
        EXPECT_EQ(loader->board().cell(e.index).flip, e.flip);
        // The icon must agree with the flag both ways: a lock on each fixed cell and none on the
        // others.
        EXPECT_EQ(preview->IconAt(LockCorner(Constants::CellOfIndex(e.index))) != nullptr,
                  e.fixedVal);
    }
    // Locked tiles of a shuffled level keep their listed code.
    EXPECT_EQ(At(0)->currentTile(), 3);
    EXPECT_EQ(At(4)->currentTile(), 3);
}

TEST_F(StageLoaderTest, BuildsTheListedBoardWithStartEndAndJoins) {
    std::vector<json> tiles(35, "0");
    // Cells are numbered row by row, five to a row, so column 2 is cells 2, 7, 12 and on to 32.
    for (int row = 0; row < 7; ++row) tiles[row * 5 + 2] = "2";  // the middle column, straight up
    tiles[0] = 7;  // a number is read through its text
    tiles[1] = "5,9";
    UseLevel({{"episode_id", "1-1"}, {"tiles", tiles}, {"shuffle", 0}});
    SharedData::SetEpisodeID("1-1");
    loader->LoadLevel();

    EXPECT_EQ(SharedData::loadedEpisodeID(), "1-1");
    EXPECT_EQ(At(0)->currentTile(), 7);
    EXPECT_EQ(At(1)->currentTile(), 5);
    const Board& board = loader->board();
    // Of "5,9" the first code is laid on the board and 9 waits in the queue.
    EXPECT_EQ(board.PeekQueue(1), 9);
    auto start = tilemap->GetTile<RoadTile>(Constants::START_CELL);
    auto end = tilemap->GetTile<RoadTile>(Constants::END_CELL);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(board.cell(Board::START).tileType, TileType::Start);
    EXPECT_EQ(board.cell(Board::END).tileType, TileType::End);
    EXPECT_EQ(start->currentTile(), 2);
    EXPECT_EQ(end->currentTile(), 2);
    EXPECT_EQ(tilemap->tileCount(), 37u);
    // Start, the column and End are one joined road.
    EXPECT_EQ(board.Connected(Board::START, 2), 32);
    // Direction 2 leads up towards End and 0 back down. Row 6 is cell 32, whose neighbour is 27,
    // and so on to cell 2 in row 0, which joins End.
    for (int row = 6; row > 0; --row) EXPECT_EQ(board.Connected(row * 5 + 2, 2), (row - 1) * 5 + 2);
    EXPECT_EQ(board.Connected(2, 2), Board::END);
    EXPECT_EQ(board.Connected(Board::END, 0), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StageLoaderTest, ANewBoardReplacesEveryCell) {
    UseLevel(Level("2", {{"shuffle", 0}, {"fixed", std::vector<int>(35, 1)}}));
    loader->LoadLevel();
    // Holding the old tile keeps its memory in use, so the new tile cannot get the same address
    // and the comparison below is a real one.
    const auto old = At(10);
    UseLevel(Level("1", {{"shuffle", 0}}));
    // Loaded with no ClearLevel in between: LoadLevel itself has to replace what is there.
    loader->LoadLevel();
    EXPECT_NE(At(10), old);
    EXPECT_EQ(At(10)->currentTile(), 1);
    EXPECT_EQ(preview->iconCount(), 0u);  // the old locks went with the new tiles
    loader->ClearLevel();
    // Zero, so Start and End are cleared along with the 35 cells.
    EXPECT_EQ(tilemap->tileCount(), 0u);
}

// A record the document cannot read is not half built: the whole board shows scenery 0 and one
// error names the file, the record's line and the record's first problem.
TEST_F(StageLoaderTest, AnUnreadableRecordShowsSceneryZeroWithOneErrorNamingFileAndLine) {
    struct Case {
        const char* name;
        json level;
        const char* mentions;
    };
    json shortTiles = Level("2", {{"shuffle", 0}});
    // Drops the last two of 35 entries, which leaves the 33 named in the expected message.
    shortTiles["tiles"].erase(shortTiles["tiles"].end() - 2, shortTiles["tiles"].end());
    json badEntry = Level("2", {{"shuffle", 0}});
    // Cell numbers in the messages count from 0, so this entry is reported as cell 6.
    badEntry["tiles"][6] = json::object();
    json longTiles = Level("2", {{"shuffle", 0}});
    longTiles["tiles"].push_back("3");
    const Case cases[] = {
        {"no tiles", {{"episode_id", "1-1"}}, "\"tiles\" is missing"},
        {"33 entries", shortTiles, "33 entries"},
        {"36 entries", longTiles, "36 entries"},
        {"object entry", badEntry, "cell 6: the cell is neither"},
        {"bad piece", Level("2,q", {{"shuffle", 0}}), "\"q\" in \"2,q\""},
        {"unknown code", Level("99", {{"shuffle", 0}}), "code 99 is not a tile code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stage 4's record on line 2.
        ASSERT_TRUE(Statics::Init("{\"levels\": {\n\"4\": " + c.level.dump() +
                                  "},\n\"episodes\": {\"1-1\": {\"start_stage\": 1}}}"));
        // Init logs its own lines about the bad record; clearing them leaves just what LoadLevel
        // reports.
        errors.clear();
        SharedData::SetStageID(4);
        loader->LoadLevel();
        // All cells show 0, even those whose own entry is good, such as the other 34 of the object
        // entry case.
        for (int i = 0; i < 35; ++i) EXPECT_EQ(At(i)->currentTile(), 0) << i;
        EXPECT_EQ(tilemap->tileCount(), 37u);
        // One error for the board, not one per cell: in the unknown code case all 35 cells are
        // bad.
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 can match only at the start, so this checks the prefix. The 2 is
        // the line holding stage 4's record.
        EXPECT_EQ(errors[0].rfind("static.json:2: stage 4: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
    // No record at all: the same board, and the error says there is none.
    SharedData::SetStageID(9);
    errors.clear();
    loader->LoadLevel();
    EXPECT_EQ(At(17)->currentTile(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stage 9: no level record"), std::string::npos) << errors[0];
}

TEST_F(StageLoaderTest, EpisodeWithoutSceneryCountShowsVariantZero) {
    std::vector<std::string> tiles(35, "2");
    tiles[3] = "-2";
    // Gives the episode tile art, so that this test is about the scenery count and not about
    // missing pictures.
    WriteTileArt("9-9", 1);
    UseLevel({{"episode_id", "9-9"}, {"tiles", tiles}, {"shuffle", 0}});
    SharedData::SetEpisodeID("9-9");
    loader->LoadLevel();
    // The record itself is readable, so only the scenery code -2 falls back to 0, and the error
    // names its cell by row and column: 3 is r0c3.
    EXPECT_EQ(At(3)->currentTile(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("9-9"), std::string::npos);
    EXPECT_NE(errors[0].find("r0c3"), std::string::npos) << errors[0];
}

// The snapshot is plain strings anyone may set: an entry that is not a cell string shows scenery 0
// in that cell alone, with one error naming the cell and the entry.
TEST_F(StageLoaderTest, ABrokenSnapshotEntryShowsSceneryZeroWithOneError) {
    UseLevel(Level("1", {{"shuffle", 0}}));
    loader->LoadLevel();
    loader->BackupStage();
    // Spoils one entry in place, after the backup and before the load. Index 7 is row 1, column 2,
    // hence r1c2 in the error.
    SharedData::backupStageData()[7] = "4,x,2";
    loader->LoadBackupLevel();
    EXPECT_EQ(loader->board().CellString(7), "0");
    // The neighbour keeps its saved code, so one bad entry does not spoil the rest, unlike an
    // unreadable record in LoadLevel.
    EXPECT_EQ(loader->board().CellString(8), "1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("r1c2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("4,x,2"), std::string::npos) << errors[0];
}

TEST_F(StageLoaderTest, SnapshotRoundTrip) {
    std::vector<std::string> tiles(35, "1");
    tiles[7] = "9,2,13";
    tiles[8] = "-1";
    UseLevel({{"episode_id", "1-1"},
              {"tiles", tiles},
              {"shuffle", 0},
              {"fixed", {0, 1}},
              {"flip", {0, 0, 0, 0, 0, 0, 0, 0, 1}}});
    loader->LoadLevel();
    // Play changes the board after loading, so the snapshot has to hold the played state and not
    // the listed one.
    Board& played = loader->play()->board();
    played.Rotate(12);  // 1 -> 2
    played.SetCarOn(20, true);
    played.SetCarOn(20, false);
    loader->BackupStage();

    // Start and End have no entry in the snapshot, yet the rebuilt board has 37 tiles again.
    ASSERT_EQ(SharedData::backupStageData().size(), 35u);
    EXPECT_EQ(SharedData::backupStageData()[7], "9,2,13");
    EXPECT_EQ(SharedData::backupStageData()[12], "2");
    EXPECT_TRUE(SharedData::backupFixedData()[1]);
    EXPECT_TRUE(SharedData::backupFlipData()[8]);
    // A copy, so the comparison below does not depend on what happens to the shared data during
    // the reload.
    const std::vector<std::string> saved = SharedData::backupStageData();

    // The player moved on to another episode meanwhile; the board keeps the art it was played with.
    SharedData::SetEpisodeID("2-1");
    // Tiles and icons are removed first, so what is found afterwards must have been made by
    // LoadBackupLevel.
    loader->ClearLevel();
    preview->DestoyAll();
    loader->LoadBackupLevel();

    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE(i);
        // Compares the cell's whole string, so queued pieces count as well as the code now shown.
        EXPECT_EQ(loader->board().CellString(i), saved[i]);
        EXPECT_EQ(At(i)->currentTile(), loader->board().cell(i).tileNum);
        EXPECT_EQ(At(i)->episodeID(), "1-1");
    }
    EXPECT_TRUE(loader->board().cell(1).fixed);
    EXPECT_TRUE(loader->board().cell(8).flip);
    // The mirror must reach the drawn tile too: a is the horizontal scale, negative when mirrored.
    EXPECT_FLOAT_EQ(At(8)->transform.a, -1.0f);
    // Cell 7 was saved as "9,2,13": 9 is on the board, so the icon shows the next code, 2.
    auto* icon = preview->IconAt(PreviewCorner(Constants::CellOfIndex(7)));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Find("preview_base/preview_tile")
                  ->GetComponent<engine::SpriteRenderer>()
                  ->sprite->path(),
              "Art/Sprites/Preview/preview_02");
    // Start is not in the snapshot, but it too takes the art of the saved episode and not of the
    // current 2-1.
    EXPECT_EQ(tilemap->GetTile<RoadTile>(Constants::START_CELL)->episodeID(), "1-1");
    EXPECT_EQ(tilemap->tileCount(), 37u);
}

}  // namespace
}  // namespace roadmend
