// A car that keeps its rotation shows its heading in its pictures; a car that turns with the road
// is drawn front-up in all four (the object itself turns).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
    std::ifstream in(std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json");
    if (!in) GTEST_SKIP() << "no static data";
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object() && doc.contains("cars"));
    int checked = 0;
    for (const auto& [key, record] : doc["cars"].items()) {
        const int id = std::stoi(key);
        const std::string two = std::string(id < 10 ? "0" : "") + std::to_string(id);
        // Every car of the static data has its art.
        EXPECT_TRUE(std::filesystem::exists(assetgen_test::ResourcesDir() /
                                            ("Art/Sprites/Car/Prefab/Car_" + two + ".prefab.json")))
            << "car " << id;
        const bool turns =
            !record.contains("rotate") || (record["rotate"].is_number() && record["rotate"] == 1);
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
