#include "game/services/CarArt.h"

#include <gtest/gtest.h>

namespace roadmend {
namespace {

// At least two digits: a three-digit id keeps all of them.
TEST(CarArtTest, PathsWriteTheIdWithAtLeastTwoDigits) {
    struct Case {
        int id;
        const char* digits;
    };
    for (const Case& c : {Case{1, "01"}, Case{7, "07"}, Case{12, "12"}, Case{123, "123"}}) {
        EXPECT_EQ(CarArt::PrefabPath(c.id), std::string("Art/Sprites/Car/Prefab/Car_") + c.digits);
        EXPECT_EQ(CarArt::GaragePicturePath(c.id),
                  std::string("Art/Sprites/Car/Garage_Image/Img_Garage_Car_") + c.digits);
    }
}

}  // namespace
}  // namespace roadmend
