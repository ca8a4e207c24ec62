/*
 * Exercises the editable design behind the map tool: edits with their refusals, the undo history
 * and the export. Edit methods return an empty optional when they accept and the reason when they
 * refuse, so EXPECT_FALSE on an edit means it went through. Undo and Redo return plain success
 * instead.
 */
#include "game/rules/MaptoolDesign.h"

#include <gtest/gtest.h>

#include "game/rules/Constants.h"

namespace roadmend {
namespace {

constexpr int kEmpty = Constants::EMPTY_TILE;

// Each edit the level checker would refuse is refused with its words and changes nothing.
TEST(MaptoolDesignTest, EditsTheCheckerRefusesAreRefused) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        const char* problem;  // null: accepted
    } cases[] = {
        {"a queued dead end", {7, 13}, nullptr},
        {"an empty cell", {kEmpty}, nullptr},
        {"the last scenery variant of 1-1", {-3}, nullptr},
        {"Left Control with nothing chosen", {3, kEmpty}, "-999 cannot be part of a sequence"},
        {"scenery painted over a queue", {0, 13}, "never show"},
        {"a variant the episode lacks", {-4}, "needs variant 4"},
        {"no tile code", {99}, "not a tile code"},
    };
    for (const Case& c : cases) {
        MaptoolDesign design;
        const uint64_t revision = design.revision();
        // Cell 12 is row 2, column 2 (2 * 5 + 2), which is why a refusal has to name r2c2.
        const auto refused = design.SetCell(12, c.codes);
        if (!c.problem) {
            EXPECT_FALSE(refused) << c.what << ": " << refused.value_or("");
            continue;
        }
        ASSERT_TRUE(refused) << c.what;
        EXPECT_NE(refused->find("r2c2: "), std::string::npos) << *refused;
        EXPECT_NE(refused->find(c.problem), std::string::npos) << *refused;
        EXPECT_EQ(design.record().tiles[12], "-999") << c.what;
        EXPECT_EQ(design.revision(), revision) << c.what;
    }
    MaptoolDesign design;
    // Cells run from 0 to 34, so 35 is the first index off the board.
    EXPECT_TRUE(design.SetCell(35, {1}));
    ASSERT_FALSE(design.SetCell(4, {5}));
    EXPECT_TRUE(design.SetFlip(4, true)) << "a road piece is never mirrored";
    ASSERT_FALSE(design.SetCell(5, {-3}));
    // Changing the episode has to check scenery already placed, since variants allowed in one
    // episode may not exist in another. On refusal the old episode stays.
    EXPECT_TRUE(design.SetEpisode("4-1")) << "4-1 has one scenery variant, the design uses -3";
    EXPECT_EQ(design.record().episodeID, "1-1");
}

// The loop's edits must all be real changes, or the count of 150 undos would not hold. A cell
// comes round again after 35 edits, when the code has moved on by 35 mod 15 = 5, so it differs
// each time.
TEST(MaptoolDesignTest, UndoAndRedoWalkEveryEditAndANewEditDropsWhatWasUndone) {
    MaptoolDesign design;
    const LevelRecord start = design.record();
    // More edits than a designer makes in a sitting, each a step.
    for (int k = 0; k < 150; ++k) ASSERT_FALSE(design.SetCell(k % 35, {1 + k % 15}));
    const LevelRecord done = design.record();
    ASSERT_FALSE(design.SetFixed(0, true));
    // Scenery has to be painted before the flip below, because cell 0 holds a road piece at this
    // point and a mirror on road is refused.
    ASSERT_FALSE(design.SetCell(0, {0}));
    ASSERT_FALSE(design.SetFlip(0, true));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(design.Undo());
    EXPECT_EQ(design.record().tiles, done.tiles);
    EXPECT_EQ(design.record().fixed, done.fixed);
    EXPECT_EQ(design.record().flip, done.flip);
    for (int k = 0; k < 150; ++k) ASSERT_TRUE(design.Undo()) << k;
    EXPECT_FALSE(design.Undo());
    EXPECT_EQ(design.record().tiles, start.tiles);
    for (int k = 0; k < 150; ++k) ASSERT_TRUE(design.Redo());
    EXPECT_EQ(design.record().tiles, done.tiles);
    ASSERT_TRUE(design.Undo());
    // This counts as an edit because cell 34 still holds a road piece. It must discard both the
    // step just undone and the three edits undone earlier.
    ASSERT_FALSE(design.SetCell(34, {kEmpty}));
    EXPECT_FALSE(design.Redo()) << "an edit after an undo starts a new branch";
    // An edit that changes nothing is no step.
    MaptoolDesign same;
    // A new design's cells are already empty, so this is accepted but leaves nothing to undo.
    ASSERT_FALSE(same.SetCell(0, {kEmpty}));
    EXPECT_FALSE(same.canUndo());
}

TEST(MaptoolDesignTest, TheExportHasNoEmptyCellAndRoadDropsTheMirror) {
    MaptoolDesign design;
    ASSERT_FALSE(design.SetCell(0, {-2}));
    ASSERT_FALSE(design.SetFlip(0, true));
    ASSERT_FALSE(design.SetCell(1, {2, 15}));
    const LevelRecord out = design.ExportRecord();
    EXPECT_EQ(out.tiles[0], "-2");
    EXPECT_TRUE(out.flip[0]);
    EXPECT_EQ(out.tiles[1], "2,15");
    EXPECT_EQ(out.tiles[2], "0");
    EXPECT_EQ(design.record().tiles[2], "-999") << "the design keeps the empty cell";
    // Painting road over mirrored scenery must clear the flag, otherwise the design would reach a
    // state that SetFlip itself refuses.
    ASSERT_FALSE(design.SetCell(0, {3}));
    EXPECT_FALSE(design.record().flip[0]);
}

}  // namespace
}  // namespace roadmend
