#pragma once
// Where a car's pictures live: its drivable art and its garage picture, each named by the car id
// written with at least two digits (car 7 is "07", car 123 stays "123").

#include <string>

namespace roadmend {

class CarArt {
  public:
    CarArt() = delete;

    static constexpr const char* PREFAB_PREFIX = "Art/Sprites/Car/Prefab/Car_";
    static constexpr const char* GARAGE_PICTURE_PREFIX =
        "Art/Sprites/Car/Garage_Image/Img_Garage_Car_";

    static std::string PrefabPath(int carID);
    static std::string GaragePicturePath(int carID);
    // "07", "12", "123".
    static std::string IdDigits(int carID);
};

}  // namespace roadmend
