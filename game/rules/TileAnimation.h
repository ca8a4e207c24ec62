#pragma once
// The two tile animations the game's timing rests on, by the name of their state and the length
// of their clip: the turn after a tap (no tap is taken while it shows) and the change after a
// piece pops behind the car (that tile cannot be turned while it plays). The asset generator
// writes the clips, the solver waits as long, and a test holds the two together.

namespace roadmend {

class TileAnimation {
  public:
    TileAnimation() = delete;

    // A plain C string, so that it goes straight into calls taking a std::string.
    static constexpr const char* STATE = "Tile_Change_01_Animation_01";
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float CHANGE_SECONDS = 0.4f;

    // Whole frames a clip of `seconds` covers at `framesPerSecond`, rounded up.
    static constexpr int Frames(float seconds, int framesPerSecond) {
        const float exact = seconds * static_cast<float>(framesPerSecond);
        const int whole = static_cast<int>(exact);
        return exact - static_cast<float>(whole) > 1e-4f ? whole + 1 : whole;
    }
};

}  // namespace roadmend
