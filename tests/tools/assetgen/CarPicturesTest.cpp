// A car that keeps its rotation shows its heading in its pictures; a car that turns with the road
// is drawn front-up in all four (the object itself turns).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/rules/StaticDocument.h"
#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

struct Size {
    uint32_t w = 0, h = 0;
};

Size PngSize(const std::string& path) {
    std::vector<uint8_t> b =
        assetgen_test::ReadBytes(assetgen_test::ResourcesDir() / (path + ".png"));
    if (b.size() < 24) return {};
    auto be = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
               b[at + 3];
    };
    return {be(16), be(20)};
}

TEST(CarPictures, EveryCarHasArtFacingItsHeadingOnlyWhenItKeepsItsRotation) {
    const std::string file = std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no static data";
    roadmend::StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(file, error)) << error;
    int checked = 0;
    for (const roadmend::CarRecord& record : doc.cars()) {
        const int id = record.id;
        const std::string two = std::string(id < 10 ? "0" : "") + std::to_string(id);
        // Every car of the static data has its art.
        EXPECT_TRUE(std::filesystem::exists(assetgen_test::ResourcesDir() /
                                            ("Art/Sprites/Car/Prefab/Car_" + two + ".prefab.json")))
            << "car " << id;
        const bool turns = record.Turns();
        const std::string dir = "Art/Sprites/Car/Car_" + two + "/";
        for (const char* pic : {"Back", "Front", "Side_L", "Side_R"}) {
            Size s = PngSize(dir + pic);
            ASSERT_GT(s.w, 0u) << dir << pic;
            const bool sideways = std::string(pic).starts_with("Side") && !turns;
            EXPECT_EQ(s.w > s.h, sideways)
                << dir << pic << (turns ? " (turns with the road)" : " (keeps its rotation)");
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
