#pragma once
// The effects that the effect player keeps loaded.

namespace roadmend {

enum class FrequentSFX : int {
    BUTTON_SELECT = 0,
    CAR_COMBO_1 = 1,
    CAR_COMBO_2 = 2,
    CAR_COMBO_3 = 3,
    CAR_COMBO_4 = 4,
    CAR_COMBO_START = 5,
    CAR_BLINKER = 6,
    STAGE_CLEAR = 7,
    STAGE_FAIL = 8,
    STAGE_ROTATE = 9,
};

}  // namespace roadmend
