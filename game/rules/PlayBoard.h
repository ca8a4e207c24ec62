#pragma once
// The board of a stage in play: the Board, the two locks that refuse taps, and the cells whose
// look changed since the picture last drew them. The stage owns one and so does the level solver,
// and both tick it once per frame before the frame's taps, so a tap the solver plans is a tap the
// game takes.
//
//     PlayBoard play;
//     record.LoadBoard(play.board());
//     play.Tap(32);          // true: turned; the turn lock holds for kTurnFrames frames
//     play.Tap(33);          // false: a turn still shows
//     for (int f = 0; f < PlayBoard::kTurnFrames; ++f) play.Tick();
//     play.Tap(33);          // true now
//     play.TakeChanged();    // {32, 33}: redraw these
//
// A lock of N frames covers the frame it starts in and the N - 1 frames after it: ticked N times,
// it is over. The change lock starts when the car uncovers a cell and its next piece comes on
// (SetCarOn through CarRoad); that cell alone takes no tap while it runs.

#include <array>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/TileAnimation.h"

namespace roadmend {

class PlayBoard {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kTurnFrames =
        TileAnimation::Frames(TileAnimation::TURN_SECONDS, kFramesPerSecond);
    static constexpr int kChangeFrames =
        TileAnimation::Frames(TileAnimation::CHANGE_SECONDS, kFramesPerSecond);
    static constexpr float FrameSeconds() { return 1.0f / static_cast<float>(kFramesPerSecond); }

    Board& board() { return _board; }
    const Board& board() const { return _board; }

    // A new run on the board as it now stands: no lock holds and no change is listed (whoever
    // shows the board draws it whole).
    void Restart();
    // One frame passed: the locks run down.
    void Tick();
    // `seconds` of play passed: one Tick per whole frame of kFramesPerSecond, the rest carried
    // to the next call (a runner at 60 frames a second ticks once a frame).
    void Advance(float seconds);

    // Whether a tap on `index` turns it now: no turn showing, the cell not changing, and the
    // board's own rule (Board::Rotatable).
    bool MayTap(int index) const;
    // A player's tap: turns the cell a quarter when MayTap, starts the turn lock and lists the
    // cell as changed. True when it turned.
    bool Tap(int index);
    // Covers or uncovers a cell; a piece that comes on starts that cell's change lock and lists
    // it as changed. True when a piece came on.
    bool SetCarOn(int index, bool on);

    bool TurnShowing() const { return _turnLeft > 0; }
    bool Changing(int index) const;

    // The look of `index` changed by an edit made straight on the board.
    void MarkChanged(int index);
    // The cells changed since the last call, each once, in the order they first changed.
    std::vector<int> TakeChanged();

  private:
    Board _board;
    float _carried = 0;
    int _turnLeft = 0;
    std::array<int, Board::SIZE> _changeLeft{};
    std::array<bool, Board::SIZE> _listed{};
    std::vector<int> _changed;
};

}  // namespace roadmend
