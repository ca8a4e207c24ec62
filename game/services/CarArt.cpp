/*
 * Builds a car's resource paths by appending its zero-padded id to a fixed prefix for each kind of
 * picture.
 */
#include "game/services/CarArt.h"

#include <cstdio>

namespace roadmend {

std::string CarArt::IdDigits(int carID) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", carID);
    return digits;
}

std::string CarArt::PrefabPath(int carID) {
    return PREFAB_PREFIX + IdDigits(carID);
}

std::string CarArt::GaragePicturePath(int carID) {
    return GARAGE_PICTURE_PREFIX + IdDigits(carID);
}

}  // namespace roadmend
