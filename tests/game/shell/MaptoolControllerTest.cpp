#include "game/shell/MaptoolController.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DecimalText.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/rules/Board.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/RoadHint.h"
#include "game/rules/StaticDocument.h"
#include "game/scenes/MaptoolScene.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

constexpr int kEmpty = Constants::EMPTY_TILE;
const std::string kShippedStatic = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources/static.json";

// The map tool scene of the built resources on the bare runtime, at the landscape size it is laid
// out for, with the shipped static data.
class MaptoolControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        options.screenWidth = kMaptoolScreenWidth;
        options.screenHeight = kMaptoolScreenHeight;
        runner = std::make_unique<engine::testing::BareRunner>(options);
        engine::Scenes::Register(kMaptoolSceneName, -1, [] { BuildMaptoolScene(); });
        ASSERT_TRUE(runner->LoadScene(kMaptoolSceneName));
        runner->Step();
        auto* o = engine::Scenes::FindPath("MaptoolScene/MaptoolController");
        ASSERT_TRUE(o);
        tool = o->GetComponent<MaptoolController>();
        ASSERT_TRUE(tool);
    }
    void TearDown() override { runner.reset(); }

    // A left click on board cell `index`, with these keys held.
    void ClickCell(int index, const std::vector<std::string>& keys = {}) {
        // Keys go down before the press and come up after it, so the press itself sees the
        // modifier. The closing step gives the tool a frame before a test reads the board.
        for (const auto& k : keys) runner->runtime().input().FeedKey(k, true);
        runner->PressWorld(Constants::CellCenter(Constants::CellOfIndex(index)));
        for (const auto& k : keys) runner->runtime().input().FeedKey(k, false);
        runner->Step();
    }
    // A right click on board cell `index`: selects it.
    void RightClickCell(int index) {
        runner->PressWorld(Constants::CellCenter(Constants::CellOfIndex(index)),
                           engine::MouseButton::Right);
        runner->Step();
    }
    void PressKey(const std::string& key) {
        // Down and up each get a frame of their own, so a second PressKey with the same key counts
        // as a new press.
        runner->runtime().input().FeedKey(key, true);
        runner->Step();
        runner->runtime().input().FeedKey(key, false);
        runner->Step();
    }
    // Clicking the code that is already selected clears the selection, so call this with a code
    // that is not selected yet, unless clearing is what the test wants.
    void SelectPalette(int code) {
        ASSERT_EQ(runner->Click(PalettePath(code)), engine::ClickResult::Clicked) << code;
    }
    std::string PalettePath(int code) const {
        engine::SceneObject* cell = tool->PaletteCell(code);
        // A code with no palette cell gives a path that names nothing, so the click in
        // SelectPalette fails with a readable message and no null pointer is followed.
        return cell ? cell->Find("Button")->Path() : std::string("no palette cell");
    }
    void Command(const std::string& button) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next statement.
        ASSERT_EQ(runner->Click("MaptoolScene/Canvas/Commands/" + button),
                  engine::ClickResult::Clicked)
            << button;
    }
    void LoadStage(int stage) {
        // The load handler is called directly, not through a button. It empties the field after a
        // successful load, so the number is typed in anew each time.
        tool->stageInput->SetText(std::to_string(stage));
        tool->OnClickStageLoad();
    }
    std::string Export() {
        Command("ToStaticButton");
        return tool->stageString->text;
    }
    // The export text of a board of `cells` (empty cells as "0"), no locks or mirrors but these.
    static std::string ExportOf(const std::string& episode, std::vector<std::string> cells,
                                const std::vector<int>& fixed = {},
                                const std::vector<int>& flip = {}) {
        // Short lists are padded to the 35 cells of the board, so a test names cells only up to
        // the last one it touched: a list of 11 gets 24 more zeros.
        cells.resize(Constants::NUM_CELLS, "0");
        std::string text = "\"episode_id\":\"" + episode + "\",\n\"tiles\":[\"";
        // The separator closes one string and opens the next, so a queue stays inside one entry: a
        // first cell of 7,13 and a second of 5 give "7,13","5","0" and so on.
        for (int i = 0; i < Constants::NUM_CELLS; ++i) text += (i ? "\",\"" : "") + cells[i];
        // Turns a set of cell indices into 35 flags in cell order; {2} gives 0,0,1 and then zeros.
        const auto flags = [](const std::vector<int>& set) {
            std::string s;
            for (int i = 0; i < Constants::NUM_CELLS; ++i) {
                bool on = false;
                for (int k : set) on = on || k == i;
                s += (i ? "," : "") + std::string(on ? "1" : "0");
            }
            return s;
        };
        return text + "\"],\n\"fixed\":[" + flags(fixed) + "],\n\"flip\":[" + flags(flip) + "]";
    }
    int Shown(int index) const { return tool->TileAt(index)->currentTile(); }
    // Entries of the stack list (removed ones go at the end of the frame, inactive until then).
    size_t StackSize() const {
        // Counting all children would include entries that were removed in this frame but are
        // still attached.
        size_t n = 0;
        for (const auto& e : tool->tileAtPositionScroll->content->gameObject()->children())
            n += e->activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::testing::BareRunner> runner;
    MaptoolController* tool = nullptr;
};

TEST_F(MaptoolControllerTest, StartsEmptyWithThePaletteOfTheEpisode) {
    EXPECT_EQ(tool->episodeID(), "1-1");
    EXPECT_EQ(tool->speedInput->text(), "0.5");
    EXPECT_EQ(tool->selectedTileButtonIdx(), kEmpty);
    for (int i = 0; i < Constants::NUM_CELLS; ++i) EXPECT_EQ(Shown(i), kEmpty) << i;
    // Four scenery variants, then the road codes; the blank beside 2 selects nothing.
    for (int code : {0, -1, -2, -3, 1, 2, 15, 3, 6, 7, 10, 11, 14})
        EXPECT_TRUE(tool->PaletteCell(code)) << code;
    EXPECT_FALSE(tool->PaletteCell(-4));
    // The tool shows an empty cell as kEmpty but exports it as 0, which is why a bare board equals
    // an empty list padded with zeros.
    EXPECT_EQ(Export(), ExportOf("1-1", {}));
}

TEST_F(MaptoolControllerTest, LoadingAShippedStageAndExportingGivesBackItsRecord) {
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kShippedStatic, error)) << error;
    // Guards the loop below, which would pass without checking anything if the document held no
    // levels.
    ASSERT_GT(doc.levels().size(), 10u);
    for (const auto& [stage, record] : doc.levels()) {
        LoadStage(stage);
        LevelRecord expected = record;
        // A record may spell an empty cell as kEmpty while the export writes 0, so the expected
        // text is brought to the tool's spelling before the comparison.
        for (auto& cell : expected.tiles)
            if (cell == std::to_string(kEmpty)) cell = "0";
        EXPECT_EQ(Export(), expected.ExportText()) << "stage " << stage;
        EXPECT_EQ(tool->stageInput->text(), "");
        EXPECT_EQ(tool->episodeInput->text(), record.episodeID);
    }
}

TEST_F(MaptoolControllerTest, PaintingQueueingAndTheStackList) {
    struct Case {
        const char* what;
        int shown;         // painted first
        int added;         // then painted with Left Control held
        std::string cell;  // the cell string after both
    } cases[] = {
        {"Left Control queues behind a road piece", 7, 13, "7,13"},
        {"Left Control on scenery replaces it", -2, 5, "5"},
        {"a crossroads takes a queue too", 15, 2, "15,2"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectPalette(c.shown);
        ClickCell(index);
        SelectPalette(c.added);
        ClickCell(index, {"LeftControl"});
        EXPECT_EQ(tool->board().CellString(index), c.cell);
        ++index;
    }
    // The stack list shows the selected cell's pieces, shown piece first.
    ASSERT_TRUE(tool->selectedTile());
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(2).get());
    EXPECT_EQ(StackSize(), 2u);
    RightClickCell(0);  // selects without painting
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(0).get());
    EXPECT_EQ(tool->board().CellString(0), "7,13");
    EXPECT_EQ(Export(), ExportOf("1-1", {"7,13", "5", "15,2"}));
}

TEST_F(MaptoolControllerTest, ARightClickSelectsWithoutPaintingOrTurning) {
    SelectPalette(7);
    ClickCell(0);
    SelectPalette(3);
    RightClickCell(6);  // the palette selection stays off the board
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(6).get());
    // The palette holds 3 while cell 6 is empty: had the click painted, the cell would show 3 and
    // the list would have an entry.
    EXPECT_EQ(Shown(6), kEmpty);
    EXPECT_EQ(StackSize(), 0u);
    RightClickCell(0);
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(0).get());
    EXPECT_EQ(Shown(0), 7);
    EXPECT_EQ(StackSize(), 1u);
    // Outside the board, on Start, or on End a right click does nothing.
    runner->PressWorld({20.5f, 0.5f}, engine::MouseButton::Right);
    runner->PressWorld(Constants::CellCenter(Constants::START_CELL), engine::MouseButton::Right);
    runner->PressWorld(Constants::CellCenter(Constants::END_CELL), engine::MouseButton::Right);
    // Cell 0 was selected just before, so an unchanged selection shows that these clicks did not
    // clear it either.
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(0).get());
    // During a test drive it selects and leaves the tile as it is.
    Command("StartButton");
    ASSERT_TRUE(tool->stageStarted());
    RightClickCell(0);
    EXPECT_EQ(tool->selectedTile(), tool->TileAt(0).get());
    EXPECT_EQ(Shown(0), 7);
}

TEST_F(MaptoolControllerTest, TheStackListEditsTheSelectedCell) {
    SelectPalette(3);
    ClickCell(4);
    for (int code : {13, 2}) {
        SelectPalette(code);
        ClickCell(4, {"LeftControl"});
    }
    ASSERT_EQ(tool->board().CellString(4), "3,13,2");
    SelectPalette(2);  // selected last, so this click clears it: the entry is removed
    tool->OnClickTileAtPosition(1);
    EXPECT_EQ(tool->board().CellString(4), "3,2");
    SelectPalette(9);
    tool->OnClickTileAtPosition(0);
    EXPECT_EQ(tool->board().CellString(4), "9,2");
    EXPECT_EQ(StackSize(), 2u);
}

// The mirror flag follows what the cell shows, whichever way a road piece replaced the scenery.
TEST_F(MaptoolControllerTest, ARoadPieceFromTheStackListDropsTheMirrorFlag) {
    SelectPalette(-1);
    ClickCell(10);
    PressKey("F");
    ASSERT_TRUE(tool->board().cell(10).flip);
    SelectPalette(5);
    tool->OnClickTileAtPosition(0);
    ASSERT_EQ(Shown(10), 5);
    EXPECT_FALSE(tool->board().cell(10).flip);
    std::vector<std::string> cells(11, "0");
    cells[10] = "5";
    EXPECT_EQ(Export(), ExportOf("1-1", cells));
}

TEST_F(MaptoolControllerTest, MirrorLockAndPaletteToggles) {
    SelectPalette(-1);
    ClickCell(10);
    SelectPalette(8);
    ClickCell(11);
    std::vector<std::string> cells(12, "0");
    cells[10] = "-1";
    cells[11] = "8";
    // F mirrors the selected scenery and flips its flag; twice restores both.
    RightClickCell(10);
    PressKey("F");
    EXPECT_TRUE(tool->board().cell(10).flip);
    EXPECT_EQ(Export(), ExportOf("1-1", cells, {}, {10}));
    RightClickCell(10);
    PressKey("F");
    EXPECT_FALSE(tool->board().cell(10).flip);
    // F on a road piece does nothing.
    RightClickCell(11);
    PressKey("F");
    EXPECT_FALSE(tool->board().cell(11).flip);
    EXPECT_EQ(Export(), ExportOf("1-1", cells));

    // Left Shift locks and unlocks, and the export follows.
    ClickCell(11, {"LeftShift"});
    EXPECT_TRUE(tool->board().cell(11).fixed);
    EXPECT_EQ(Export(), ExportOf("1-1", cells, {11}));
    ClickCell(11, {"LeftShift"});
    EXPECT_FALSE(tool->board().cell(11).fixed);
    EXPECT_EQ(Export(), ExportOf("1-1", cells));

    // A palette cell clicked twice clears the selection; a board click then empties the cell.
    SelectPalette(4);
    EXPECT_EQ(tool->selectedTileButtonIdx(), 4);
    SelectPalette(4);
    EXPECT_EQ(tool->selectedTileButtonIdx(), kEmpty);
    ClickCell(11);
    EXPECT_EQ(Shown(11), kEmpty);
    // Escape clears the palette selection too.
    SelectPalette(6);
    PressKey("Escape");
    EXPECT_EQ(tool->selectedTileButtonIdx(), kEmpty);
}

TEST_F(MaptoolControllerTest, ClicksOutsideTheBoardAndOnStartOrEndChangeNothing) {
    SelectPalette(3);
    for (engine::Vec2 world : {engine::Vec2{-3.5f, 0.5f}, engine::Vec2{5.5f, 0.5f},
                               Constants::CellCenter(Constants::START_CELL),
                               Constants::CellCenter(Constants::END_CELL)}) {
        // Each point gets one click with Left Shift and one without, so both locking and painting
        // are tried there while 3 is selected.
        runner->runtime().input().FeedKey("LeftShift", true);
        runner->PressWorld(world);
        runner->runtime().input().FeedKey("LeftShift", false);
        runner->PressWorld(world);
    }
    EXPECT_FALSE(tool->selectedTile());
    EXPECT_EQ(Export(), ExportOf("1-1", {}));
}

TEST_F(MaptoolControllerTest, ResetAllLeavesOnlyZeros) {
    LoadStage(12);
    ASSERT_NE(Export(), ExportOf(tool->episodeID(), {}));
    tool->speedInput->SetText("1.25");
    Command("ResetAllButton");
    EXPECT_EQ(tool->speedInput->text(), "0.5");
    EXPECT_EQ(tool->stageString->text, "");
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        EXPECT_EQ(Shown(i), kEmpty) << i;
        EXPECT_FALSE(tool->board().cell(i).fixed) << i;
        EXPECT_FALSE(tool->board().cell(i).flip) << i;
    }
    EXPECT_EQ(Export(), ExportOf(tool->episodeID(), {}));
}

TEST_F(MaptoolControllerTest, ShuffleAndStartThenResetStageRestoresTheBoard) {
    LoadStage(20);
    std::vector<std::string> before;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) before.push_back(tool->board().CellString(i));
    const std::string exported = Export();
    runner->runtime().Seed(7);
    Command("ShuffleStartButton");
    EXPECT_TRUE(tool->stageStarted());
    EXPECT_FALSE(tool->carController->stopped());
    int turned = 0;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        turned += tool->board().CellString(i) != before[i] ? 1 : 0;
        EXPECT_EQ(Shown(i), tool->board().cell(i).tileNum) << "the shuffled board is drawn: " << i;
    }
    EXPECT_GT(turned, 0);
    // During the drive a click turns a tile instead of painting it.
    SelectPalette(0);
    int turnable = 0;
    while (turnable < Constants::NUM_CELLS && !tool->board().Rotatable(turnable)) ++turnable;
    ASSERT_LT(turnable, Constants::NUM_CELLS);
    const int code = Shown(turnable);
    ClickCell(turnable);
    EXPECT_EQ(Shown(turnable), Constants::RotateTile(code));

    Command("ResetStageButton");
    EXPECT_FALSE(tool->stageStarted());
    EXPECT_TRUE(tool->carController->stopped());
    for (int i = 0; i < Constants::NUM_CELLS; ++i)
        EXPECT_EQ(tool->board().CellString(i), before[i]) << i;
    EXPECT_EQ(Export(), exported);
}

TEST_F(MaptoolControllerTest, TheTestDriveRunsTheRealCarInMapToolMode) {
    // A straight road up the middle column.
    SelectPalette(2);
    for (int row = 0; row < Constants::NUM_ROWS; ++row) ClickCell(row * Constants::NUM_COLS + 2);
    tool->speedInput->SetText("2");
    Command("StartButton");
    EXPECT_TRUE(tool->carController->isMaptool());
    for (int i = 0; i < 60 * 20 && !tool->carController->stopped(); ++i) runner->Step();
    EXPECT_TRUE(tool->carController->stopped());
    EXPECT_EQ(SharedData::stageResult(), Result::Success);
    runner->Step();
    // The drive ends visibly and the tool edits again; the board still shows the drive (empty
    // cells driven as scenery 0) until the next edit, which lands on the design.
    EXPECT_EQ(tool->driveString->text, "Test drive over: the car reached End (editing again)");
    EXPECT_FALSE(tool->stageStarted());
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(tool->design().record().tiles[0], "-999");
    SelectPalette(5);
    ClickCell(1);
    EXPECT_EQ(Shown(0), kEmpty);
    EXPECT_EQ(Shown(1), 5);
}

TEST_F(MaptoolControllerTest, InputsThatAreNoUsableValueFallBack) {
    testsupport::LogRecorder log;
    tool->episodeInput->SetText("9-9");
    ASSERT_EQ(runner->Click("MaptoolScene/Canvas/Inputs/EpisodeButton"),
              engine::ClickResult::Clicked);
    EXPECT_EQ(tool->episodeID(), "1-1");
    EXPECT_EQ(tool->episodeInput->text(), "1-1");
    EXPECT_TRUE(log.HasContaining("episode \"9-9\""));
    // The field takes decimals only; what is no speed above 0 becomes the default.
    tool->speedInput->SetText("1.5x");
    EXPECT_EQ(tool->speedInput->text(), "1.5");
    for (const char* bad : {"", ".", "-", "0", "-2", "10.5", "99"}) {
        tool->speedInput->SetText(bad);
        Command("StartButton");
        EXPECT_EQ(tool->speedInput->text(), "0.5") << bad;
        Command("ResetStageButton");
    }
    // No record: nothing is loaded and the board stays as it was.
    SelectPalette(5);
    ClickCell(3);
    for (const char* stage : {"", "99999", "abc"}) {
        tool->stageInput->SetText(stage);
        tool->OnClickStageLoad();
        EXPECT_EQ(Shown(3), 5) << stage;
    }
}

TEST_F(MaptoolControllerTest, AStageLoadsAsTheGameReadsItAndItsProblemsAreNamedOnScreen) {
    SelectPalette(5);
    ClickCell(3);
    std::string tiles;
    for (int i = 0; i < 40; ++i) tiles += (i ? ",\"" : "\"") + std::string("4") + "\"";
    ASSERT_TRUE(Statics::Init(R"({"levels": {"1": {"episode_id": "1-1", "tiles": [)" + tiles +
                              R"(]}}, "episodes": {"1-1": {}}, "cars": {}})"));
    LoadStage(1);
    EXPECT_NE(tool->messageString->text.find("static.json:1: stage 1: \"tiles\" has 40 entries, not 35"),
              std::string::npos)
        << tool->messageString->text;
    EXPECT_EQ(Shown(3), 5) << "the design stays as it was";

    // A record the game plays despite a fault is loaded as the game reads it, the fault named.
    tiles.clear();
    for (int i = 0; i < 35; ++i) tiles += (i ? ",\"" : "\"") + std::string("4") + "\"";
    ASSERT_TRUE(Statics::Init(R"({"levels": {"1": {"episode_id": "1-1", "fixed": [2, 1],)"
                              "\n"
                              R"("tiles": [)" + tiles +
                              R"(]}}, "episodes": {"1-1": {}}, "cars": {}})"));
    LoadStage(1);
    EXPECT_EQ(Shown(3), 4);
    EXPECT_NE(tool->messageString->text.find("stage 1 loaded, as the game reads it:\n"
                                             "static.json:1: stage 1, cell 0: \"fixed\" entry is not 0 or 1"),
              std::string::npos)
        << tool->messageString->text;
    EXPECT_FALSE(tool->design().record().fixed[0]);
    EXPECT_TRUE(tool->design().record().fixed[1]);
}

// --static: a designer's own document is read in place of the shipped one, and its problems are
// named by its file and line.
TEST_F(MaptoolControllerTest, ADesignersOwnStaticDataIsLoadedAndChecked) {
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    const std::string file = dir + "/my_levels.json";
    std::string tiles;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) tiles += std::string(i ? "," : "") + "\"3\"";
    std::ofstream(file) << "{\"levels\": {\n\"1\": {\"episode_id\": \"2-1\", \"tiles\": [" << tiles
                        << "]},\n\"2\": {\"episode_id\": \"2-1\", \"tiles\": [\"99\"]}},\n"
                        << "\"episodes\": {\"2-1\": {\"start_stage\": 1, \"end_stage\": 2}},\n"
                        << "\"cars\": {\"1\": {\"unlock\": \"ad\"}}}\n";
    testsupport::LogRecorder log;
    Statics::UseFile(file);
    LoadStage(1);
    EXPECT_EQ(tool->episodeID(), "2-1");
    // The problem in stage 2 does not keep stage 1 from loading.
    EXPECT_EQ(Shown(0), 3);
    EXPECT_TRUE(log.HasContaining("my_levels.json:3: stage 2"))
        << ::testing::PrintToString(log.Errors());
    std::filesystem::remove_all(dir);
}

TEST_F(MaptoolControllerTest, CheckAgreesWithTheSolverOnEveryShippedStage) {
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kShippedStatic, error)) << error;
    LevelSolver solver;
    for (const auto& [stage, record] : doc.levels()) {
        LoadStage(stage);
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.9g", static_cast<double>(record.speed));
        tool->speedInput->SetText(speed);
        Command("CheckButton");
        ASSERT_TRUE(tool->lastCheck());
        const SolveResult expected = solver.Solve(record);
        const SolveResult& got = tool->lastCheck()->result;
        EXPECT_EQ(got.solvable, expected.solvable) << "stage " << stage;
        EXPECT_EQ(got.taps, expected.taps) << "stage " << stage;
        EXPECT_EQ(got.finishFrame, expected.finishFrame) << "stage " << stage;
        EXPECT_EQ(got.slackFrames, expected.slackFrames) << "stage " << stage;
        EXPECT_EQ(tool->checkString->text, tool->lastCheck()->Text());
        // The route is drawn: a step between each two cells, a mark on each tap and a frame of
        // four bars round each misleading junction.
        const RoadHint hint = RoadHint::Of(got);
        EXPECT_EQ(tool->routeDrawing->cells(), hint.path) << "stage " << stage;
        EXPECT_EQ(tool->routeDrawing->junctions(), hint.junctions) << "stage " << stage;
        EXPECT_EQ(tool->routeDrawing->gameObject()->children().size(),
                  got.route.size() - 1 + got.taps.size() + 4 * hint.junctions.size())
            << "stage " << stage;
    }
}

TEST_F(MaptoolControllerTest, CheckOfABoardWithNoRoadSaysWhy) {
    Command("CheckButton");
    ASSERT_TRUE(tool->lastCheck());
    EXPECT_FALSE(tool->lastCheck()->result.solvable);
    EXPECT_EQ(tool->checkString->text.rfind("NOT solvable: ", 0), 0u);
    EXPECT_TRUE(tool->routeDrawing->gameObject()->children().empty());
}

}  // namespace
}  // namespace roadmend

namespace roadmend {
namespace {

// The design is a value apart from the board the car drives.
class MaptoolDesignTest : public MaptoolControllerTest {
  protected:
    void CtrlClick(int index) { ClickCell(index, {"LeftControl"}); }
    void Keys(const std::string& key) {
        runner->runtime().input().FeedKey("LeftControl", true);
        PressKey(key);
        runner->runtime().input().FeedKey("LeftControl", false);
        runner->Step();
    }
    // A shipped stage with locks and mirrors both.
    int StageWithLocksAndMirrors() {
        StaticDocument doc;
        std::string error;
        EXPECT_TRUE(doc.LoadFile(kShippedStatic, error)) << error;
        for (const auto& [stage, r] : doc.levels()) {
            bool fixed = false, flip = false;
            for (int i = 0; i < Constants::NUM_CELLS; ++i) fixed |= r.fixed[i], flip |= r.flip[i];
            if (fixed && flip) return stage;
        }
        return 0;
    }
};

TEST_F(MaptoolDesignTest, ADriveNeverChangesTheDesign) {
    // A straight road up the middle column whose third cell turns into a crossroads once driven,
    // and a curve off the road to turn during the drive.
    SelectPalette(2);
    for (int row = 0; row < Constants::NUM_ROWS; ++row) ClickCell(row * Constants::NUM_COLS + 2);
    SelectPalette(3);
    ClickCell(0);
    SelectPalette(2);
    ClickCell(12);
    SelectPalette(15);
    CtrlClick(12);
    ASSERT_EQ(tool->design().record().tiles[12], "2,15");
    const std::string designed = Export();
    // Unshuffled, the car drives through; shuffled, it may leave the road anywhere.
    const std::pair<const char*, bool> drives[] = {{"StartButton", true},
                                                   {"ShuffleStartButton", false}};
    for (const auto& [start, through] : drives) {
        Command(start);
        // Until the car has driven over the third row and its crossroads has come on.
        for (int f = 0; f < 60 * 30 && tool->TileAt(12)->currentTile() != 15 &&
                        !tool->carController->stopped();
             ++f)
            runner->Step();
        if (through) ASSERT_EQ(tool->TileAt(12)->currentTile(), 15) << start;
        if (tool->stageStarted()) ClickCell(0);
        Command("ResetStageButton");
        EXPECT_EQ(tool->board().CellString(12), "2,15") << start;
        EXPECT_EQ(Export(), designed) << start;
        Command("CopyButton");
        EXPECT_EQ(engine::Clipboard::Get(), designed) << start;
    }
}

TEST_F(MaptoolDesignTest, EditsTheCheckerRefusesLeaveTheCellAndSaySo) {
    SelectPalette(3);
    ClickCell(7);
    SelectPalette(3);  // nothing chosen now
    CtrlClick(7);
    EXPECT_EQ(tool->board().CellString(7), "3");
    EXPECT_NE(tool->messageString->text.find("-999 cannot be part of a sequence"),
              std::string::npos)
        << tool->messageString->text;
    SelectPalette(13);
    CtrlClick(7);
    ASSERT_EQ(tool->board().CellString(7), "3,13");
    SelectPalette(0);
    ClickCell(7);
    EXPECT_EQ(tool->board().CellString(7), "3,13") << "scenery over a queue is refused";
    EXPECT_NE(tool->messageString->text.find("never show"), std::string::npos);
    // The queued piece is marked on the board.
    EXPECT_NE(tool->board().PeekQueue(7), 0);
}

TEST_F(MaptoolDesignTest, AnEditMarksTheCheckAndTheExportStaleAndHidesTheRoute) {
    LoadStage(1);
    Command("CheckButton");
    Export();
    ASSERT_TRUE(tool->checkCurrent());
    ASSERT_TRUE(tool->exportCurrent());
    ASSERT_GT(tool->routeDrawing->gameObject()->children().size(), 0u);
    SelectPalette(11);
    ClickCell(2);  // a dead end across the middle column's road
    EXPECT_FALSE(tool->checkCurrent());
    EXPECT_FALSE(tool->exportCurrent());
    EXPECT_EQ(tool->checkString->text.rfind("Stale", 0), 0u) << tool->checkString->text;
    EXPECT_EQ(tool->stageString->text.rfind("Stale", 0), 0u) << tool->stageString->text;
    for (const auto& mark : tool->routeDrawing->gameObject()->children()) EXPECT_FALSE(mark->activeSelf());
    Command("CheckButton");
    EXPECT_TRUE(tool->checkCurrent());
}

TEST_F(MaptoolDesignTest, UndoAndRedoByKeysAndAStageLoadsWithItsOwnSpeed) {
    SelectPalette(5);
    ClickCell(0);
    ClickCell(1, {"LeftShift"});
    Keys("Z");
    EXPECT_FALSE(tool->board().cell(1).fixed);
    Keys("Z");
    EXPECT_EQ(Shown(0), kEmpty);
    Keys("Y");
    EXPECT_EQ(Shown(0), 5);
    Keys("Y");
    EXPECT_TRUE(tool->board().cell(1).fixed);

    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kShippedStatic, error)) << error;
    const LevelRecord& r110 = *doc.Level(110);
    ASSERT_EQ(runner->Click("MaptoolScene/Canvas/Inputs/StageInput"), engine::ClickResult::Clicked);
    tool->stageInput->SetText("110");
    PressKey("Enter");
    EXPECT_EQ(tool->design().record().tiles, r110.tiles);
    EXPECT_FLOAT_EQ(static_cast<float>(*engine::ParseDecimal(tool->speedInput->text())),
                    r110.speed);
}

TEST_F(MaptoolDesignTest, ResetAllClearsTheLocksAndMirrorsOfALoadedStage) {
    const int stage = StageWithLocksAndMirrors();
    ASSERT_GT(stage, 0);
    LoadStage(stage);
    Command("ResetAllButton");
    EXPECT_EQ(Export(), ExportOf(tool->episodeID(), {}));
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        EXPECT_FALSE(tool->board().cell(i).fixed) << i;
        EXPECT_FALSE(tool->board().cell(i).flip) << i;
    }
}

// Save writes the stage back into the designer's document; Reload reads it again.
TEST_F(MaptoolDesignTest, SaveThenReloadGivesBackTheSameStageAndADocumentTheCheckerPasses) {
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    const std::string file = dir + "/static.json";
    std::filesystem::copy_file(kShippedStatic, file);
    Statics::UseFile(file);
    LoadStage(20);
    SelectPalette(8);
    ClickCell(6);
    const std::string edited = Export();
    Command("SaveButton");
    EXPECT_NE(tool->messageString->text.find("saved"), std::string::npos)
        << tool->messageString->text;
    // A number no episode covers would make a document the checker refuses: not saved.
    tool->stageInput->SetText("121");
    Command("SaveButton");
    EXPECT_NE(tool->messageString->text.find("not saved"), std::string::npos)
        << tool->messageString->text;
    Command("ReloadButton");
    LoadStage(20);
    EXPECT_EQ(Export(), edited);
    tool->stageInput->SetText("121");
    tool->OnClickStageLoad();
    EXPECT_NE(tool->messageString->text.find("no stage"), std::string::npos);
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(file, error)) << error;
    for (const auto& p : doc.problems()) ADD_FAILURE() << p.where << ": " << p.message;
    // Without a document of the designer's own nothing is written, and it says so.
    Statics::UseFile("");
    Command("SaveButton");
    EXPECT_NE(tool->messageString->text.find("--static"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace roadmend
