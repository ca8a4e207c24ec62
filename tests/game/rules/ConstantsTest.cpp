/*
 * Pins the road piece tables, the grid and world conversions and the small math helpers to literal
 * expected values. One table of pieces is run through both the maps and the functions, so the two
 * cannot drift apart. Rotation is then checked twice more, as closed cycles of codes and as a
 * shift of the open sides. The tests share only constant data, so their order does not matter.
 */
#include "game/rules/Constants.h"

#include <set>

#include <gtest/gtest.h>

#include "game/rules/MathUtil.h"

namespace roadmend {
namespace {

// Expected values for one road code: its base shape, its turn in degrees, its open sides as
// indices 0 to 3, and the code that one tap turns it into.
struct CodeRow {
    int code, shape, turn;
    std::set<int> open;
    int next;
};

// The road pieces as the game's documents list them.
const CodeRow kRoad[] = {
    {1, 1, 0, {1, 3}, 2},      {2, 1, 90, {0, 2}, 1},   {3, 2, 180, {0, 1}, 4},
    {4, 2, 90, {0, 3}, 6},     {5, 2, 270, {1, 2}, 3},  {6, 2, 0, {2, 3}, 5},
    {7, 3, 270, {0, 1, 3}, 9}, {8, 3, 0, {0, 1, 2}, 7}, {9, 3, 180, {0, 2, 3}, 10},
    {10, 3, 90, {1, 2, 3}, 8}, {11, 4, 0, {0}, 11},     {12, 4, 270, {3}, 12},
    {13, 4, 180, {2}, 13},     {14, 4, 90, {1}, 14},    {15, 5, 0, {0, 1, 2, 3}, 15},
};

// Turns the four open flags into a set of side indices, so that a failed comparison prints the
// sides themselves. Code 3 gives {0, 1}.
std::set<int> OpenSet(int code) {
    std::set<int> s;
    auto open = Constants::OpenSides(code);
    for (int d = 0; d < 4; ++d)
        if (open[d]) s.insert(d);
    return s;
}

TEST(ConstantsTest, RoadPiecesMatchTheTableInMapsAndLookups) {
    for (const auto& r : kRoad) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(Constants::BASE_TILE_MAP.at(r.code), r.shape);
        EXPECT_EQ(Constants::BASE_ROTATE_MAP.at(r.code), r.turn);
        EXPECT_EQ(Constants::ROTATE_TILE_MAP.at(r.code), r.next);
        EXPECT_EQ(Constants::BaseTile(r.code), r.shape);
        EXPECT_EQ(Constants::BaseRotate(r.code), r.turn);
        EXPECT_EQ(Constants::RotateTile(r.code), r.next);
        EXPECT_EQ(OpenSet(r.code), r.open);
    }
}

// The 17 keys are the 15 road codes plus -999 and 0. The rotation map holds road codes alone, and
// other scenery such as -3 is in no base map, so a direct at() on it would throw.
TEST(ConstantsTest, MapsHoldExactlyTheListedKeys) {
    EXPECT_EQ(Constants::BASE_TILE_MAP.size(), 17u);
    EXPECT_EQ(Constants::BASE_TILE_MAP.at(-999), -999);
    EXPECT_EQ(Constants::BASE_TILE_MAP.at(0), 0);
    EXPECT_EQ(Constants::BASE_ROTATE_MAP.size(), 17u);
    EXPECT_EQ(Constants::BASE_ROTATE_MAP.at(-999), 0);
    EXPECT_EQ(Constants::ROTATE_TILE_MAP.size(), 15u);
    EXPECT_FALSE(Constants::ROTATE_TILE_MAP.contains(0));
    EXPECT_FALSE(Constants::BASE_TILE_MAP.contains(-3));
}

// The functions must accept codes that the maps lack: shape and next code fall back to the code
// itself and the turn to 0. 16 is the first code past the road pieces.
TEST(ConstantsTest, CodesWithoutRoadAreTheirOwnShapeUnturnedAndClosed) {
    for (int code : {Constants::EMPTY_TILE, 0, -1, -3, 16, 99}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Constants::BaseTile(code), code);
        EXPECT_EQ(Constants::BaseRotate(code), 0);
        EXPECT_EQ(Constants::RotateTile(code), code);
        EXPECT_TRUE(OpenSet(code).empty());
    }
}

TEST(ConstantsTest, RotationCycles) {
    struct Cycle {
        std::vector<int> codes;
    };
    const Cycle cycles[] = {{{1, 2}}, {{3, 4, 6, 5}}, {{7, 9, 10, 8}}, {{11}},
                            {{12}},   {{13}},         {{14}},          {{15}}};
    for (const auto& c : cycles) {
        for (size_t i = 0; i < c.codes.size(); ++i) {
            SCOPED_TRACE(c.codes[i]);
            // The modulo closes the cycle: after 5, the last of {3, 4, 6, 5}, comes 3 again. In a
            // cycle of one it gives index 0, so the piece must stay as it is.
            EXPECT_EQ(Constants::RotateTile(c.codes[i]), c.codes[(i + 1) % c.codes.size()]);
        }
    }
}

// One tap is a quarter turn clockwise: side s becomes side (s + 3) mod 4.
TEST(ConstantsTest, ATapTurnsTheOpenSidesClockwise) {
    for (int code = 1; code <= 15; ++code) {
        SCOPED_TRACE(code);
        std::set<int> turned;
        // Code 3 is open at {0, 1}; the shift gives {3, 0}, which is the open set of code 4, its
        // next code.
        for (int s : OpenSet(code)) turned.insert(MathUtil::mod(s + 3, 4));
        const int next = Constants::RotateTile(code);
        if (code <= 10) {
            EXPECT_EQ(turned, OpenSet(next));
            EXPECT_NE(next, code);
        } else {
            // Sides are not compared here, because dead ends ignore taps: 11 is open at {0}, which
            // would shift to {3}, the set of 12, yet it stays 11.
            EXPECT_EQ(next, code);
        }
    }
}

TEST(ConstantsTest, ModIsNonNegative) {
    struct Case {
        int x, m, expected;
    };
    // The negative cases matter because the C++ % operator keeps the sign of the dividend: -9 % 4
    // is -1, where 3 is wanted.
    const Case cases[] = {{-1, 4, 3}, {6, 4, 2},  {0, 4, 0}, {5, 4, 1},
                          {-4, 4, 0}, {-9, 4, 3}, {3, 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MathUtil::mod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
}

TEST(ConstantsTest, GridCells) {
    struct Case {
        int index, row, col;
        core::Vec3Int cell;
    };
    // Indices run row by row from the top, five to a row, with x = col - 2 and y = 3 - row. Index
    // 17 is row 3, column 2, hence cell (0, 0).
    const Case cases[] = {
        {0, 0, 0, {-2, 3, -10}},   {4, 0, 4, {2, 3, -10}},   {17, 3, 2, {0, 0, -10}},
        {30, 6, 0, {-2, -3, -10}}, {34, 6, 4, {2, -3, -10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Constants::CellOfIndex(c.index), c.cell);
        EXPECT_EQ(Constants::CellOf(c.row, c.col), c.cell);
    }
    // Start and End lie in the middle column just off the board, one cell below the bottom row (y
    // -3) and one above the top row (y 3).
    EXPECT_EQ(Constants::START_CELL, (core::Vec3Int{0, -4, -10}));
    EXPECT_EQ(Constants::END_CELL, (core::Vec3Int{0, 4, -10}));
}

TEST(ConstantsTest, WorldPointsFallInTheCellBelowAndLeft) {
    struct Case {
        core::Vec2 world;
        int x, y;
    };
    // Coordinates are floored, not truncated: -0.01 belongs to cell -1 and -3.2 to -4, while
    // exactly -3.0 stays in -3.
    const Case cases[] = {{{0.5f, 0.5f}, 0, 0},
                          {{-0.01f, 0.99f}, -1, 0},
                          {{2.99f, -3.0f}, 2, -3},
                          {{-2.0f, 3.5f}, -2, 3},
                          {{0.0f, -3.2f}, 0, -4}};
    for (const auto& c : cases) {
        auto cell = Constants::WorldToCell(c.world);
        EXPECT_EQ(cell, (core::Vec3Int{c.x, c.y, -10})) << c.world.x << "," << c.world.y;
    }
    EXPECT_EQ(Constants::CellCenter({-2, 3, -10}), (core::Vec2{-1.5f, 3.5f}));
}

TEST(ConstantsTest, EveryEpisodeHasASceneryCount) {
    const std::pair<const char*, int> expected[] = {{"1-1", 4}, {"1-2", 4}, {"2-1", 4}, {"3-1", 4},
                                                    {"3-2", 4}, {"4-1", 1}, {"4-2", 1}, {"5-1", 4},
                                                    {"5-2", 4}, {"6", 4}};
    // The size check catches an extra episode, which the loop over expected ids would miss.
    EXPECT_EQ(Constants::EMPTY_TILE_COUNT.size(), std::size(expected));
    for (auto [id, count] : expected) EXPECT_EQ(Constants::EmptyTileCount(id), count) << id;
    EXPECT_FALSE(Constants::EmptyTileCount("7").has_value());
}

TEST(UtilTest, LerpAndQuadraticCurve) {
    const core::Vec2 a{0, 0}, b{2, 4};
    EXPECT_EQ(MathUtil::Lerp(a, b, 0.5f), (core::Vec2{1, 2}));
    EXPECT_EQ(MathUtil::Lerp(a, b, 1.5f), (core::Vec2{3, 6}));  // not clamped
    const core::Vec2 start{0, 0}, middle{1, 1}, end{2, 0};
    EXPECT_EQ(MathUtil::QuadraticCurve(start, middle, end, 0.0f), start);
    EXPECT_EQ(MathUtil::QuadraticCurve(start, middle, end, 1.0f), end);
    // The middle point pulls the curve without lying on it: at 0.5 the weights are 1/4, 1/2 and
    // 1/4, so y is 1/2 * 1 = 0.5.
    EXPECT_EQ(MathUtil::QuadraticCurve(start, middle, end, 0.5f), (core::Vec2{1, 0.5f}));
}

}  // namespace
}  // namespace roadmend
