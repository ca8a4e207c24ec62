// The road of every piece reaches exactly its open sides: pixels at the cell's edge midpoints are
// asphalt where the tile tables say the road is open, and ground where it is closed.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Hex(uint32_t c) {
    return {int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)};
}
int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Picture {
    engine::DecodedImage img;
    Rgb At(int x, int y) const {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture Load(const std::string& path) {
    Picture p;
    std::string error;
    engine::sdl::SdlImageDecoder decoder;
    EXPECT_TRUE(decoder.Decode(
        assetgen_test::ReadBytes(assetgen_test::ResourcesDir() / (path + ".png")), p.img, error))
        << path << ": " << error;
    return p;
}

// Sides as the game numbers them: 0 bottom, 1 right, 2 top, 3 left.
struct Code {
    int code, shape, turnCcw;
    std::array<bool, 4> open;
};

// The tile tables: each code's shape, the turn of its picture and its open sides.
const Code kCodes[] = {
    {1, 1, 0, {false, true, false, true}},     {2, 1, 90, {true, false, true, false}},
    {3, 2, 180, {true, true, false, false}},   {4, 2, 90, {true, false, false, true}},
    {5, 2, 270, {false, true, true, false}},   {6, 2, 0, {false, false, true, true}},
    {7, 3, 270, {true, true, false, true}},    {8, 3, 0, {true, true, true, false}},
    {9, 3, 180, {true, false, true, true}},    {10, 3, 90, {false, true, true, true}},
    {11, 4, 0, {true, false, false, false}},   {12, 4, 270, {false, false, false, true}},
    {13, 4, 180, {false, false, true, false}}, {14, 4, 90, {false, true, false, false}},
    {15, 5, 0, {true, true, true, true}},
};

// The pixel just inside the middle of side `side` of a cell at (x0, y0) of `size` pixels.
std::pair<int, int> EdgeMidpoint(int side, int x0, int y0, int size) {
    const int in = 2, mid = size / 2;
    switch (side) {
        case 0:
            return {x0 + mid, y0 + size - 1 - in};
        case 1:
            return {x0 + size - 1 - in, y0 + mid};
        case 2:
            return {x0 + mid, y0 + in};
        default:
            return {x0 + in, y0 + mid};
    }
}

// A picture turned `turnCcw` degrees counter-clockwise shows, on screen side d, what its unturned
// art has on side d − turns (each quarter turn moves bottom to right, right to top, …).
int ArtSide(int screenSide, int turnCcw) {
    return ((screenSide - turnCcw / 90) % 4 + 4) % 4;
}

struct Episode {
    std::string id;
    uint32_t ground, road;
};

const Episode kEpisodes[] = {{"1-1", 0x7CC46A, 0x4A4E5A}, {"1-2", 0x9BCB5B, 0x505462},
                             {"2-1", 0xF2D9A0, 0x55596A}, {"3-1", 0xE8B66A, 0x5A4E48},
                             {"3-2", 0xD9844A, 0x4E4440}, {"4-1", 0xE9F2F7, 0x5C6470},
                             {"4-2", 0xC9DCEB, 0x3E4653}, {"5-1", 0xB8BCC6, 0x3F424C},
                             {"5-2", 0x4A4F68, 0x2B2E3A}, {"6", 0x3B2A5A, 0x2A2238}};

TEST(RoadArt, EveryCodeReachesExactlyItsOpenSides) {
    for (const Episode& e : kEpisodes) {
        Picture shapes[6];
        for (int s = 1; s <= 5; ++s)
            shapes[s] = Load("Art/Sprites/Road/episode_" + e.id + "/tile_" + std::to_string(s));
        for (const Code& c : kCodes) {
            const Picture& pic = shapes[c.shape];
            ASSERT_EQ(pic.img.width, pic.img.height);
            for (int side = 0; side < 4; ++side) {
                auto [x, y] = EdgeMidpoint(ArtSide(side, c.turnCcw), 0, 0, pic.img.width);
                Rgb px = pic.At(x, y);
                bool road = Distance(px, Hex(e.road)) < Distance(px, Hex(e.ground));
                EXPECT_EQ(road, c.open[size_t(side)])
                    << "episode " << e.id << " code " << c.code << " side " << side;
            }
        }
    }
}

TEST(RoadArt, ScenerySquaresHaveNoRoadAtAnyEdge) {
    const std::pair<std::string, uint32_t> cases[] = {
        {"1-1", 0x4A4E5A}, {"4-1", 0x5C6470}, {"6", 0x2A2238}};
    for (const auto& [id, road] : cases) {
        Picture pic = Load("Art/Sprites/Road/episode_" + id + "/tile_0_0");
        for (int side = 0; side < 4; ++side) {
            auto [x, y] = EdgeMidpoint(side, 0, 0, pic.img.width);
            EXPECT_GT(Distance(pic.At(x, y), Hex(road)), 40) << id << " side " << side;
        }
    }
}

TEST(RoadArt, PreviewIconsShowTheCodeAsTheBoardTurnsIt) {
    // The icon holds a small cell centred in it whose road is drawn in a dark asphalt on light
    // grey.
    const Rgb asphalt = Hex(0x3F4452), cellGround = Hex(0xE9EDF2);
    for (const Code& c : kCodes) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", c.code);
        Picture pic = Load(std::string("Art/Sprites/Preview/preview_") + name);
        const int cell = 40, x0 = (pic.img.width - cell) / 2;
        for (int side = 0; side < 4; ++side) {
            auto [x, y] = EdgeMidpoint(side, x0, x0, cell);
            Rgb px = pic.At(x, y);
            EXPECT_EQ(Distance(px, asphalt) < Distance(px, cellGround), c.open[size_t(side)])
                << "preview " << name << " side " << side;
        }
    }
}

}  // namespace
