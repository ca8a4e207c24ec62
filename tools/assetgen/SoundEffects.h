#pragma once
// The game's short effects (each under 0.6 s, peaking at −3 dBFS).

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Synth.h"

namespace assetgen {

class SoundEffects {
  public:
    // Every effect with its resource path ("Sound/SFX/...").
    static std::vector<std::pair<std::string, Buffer>> All();

    static Buffer Button();
    static Buffer Combo(int step);  // 1..4, each a third above the one before
    static Buffer ComboStart();
    static Buffer Blinker();
    static Buffer Clear();
    static Buffer Fail();
    static Buffer Rotate();
    static Buffer SelectCar();
    static Buffer StageClear();
    static Buffer EndSigh();
    static Buffer EndJuice();
    static Buffer CarGain();
    static Buffer CarGainEffect();
    static Buffer Door();
    static Buffer Step();
};

}  // namespace assetgen
