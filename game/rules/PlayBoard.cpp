/*
 * Runs down the locks that hold back taps and gathers the cells to redraw. Tap and SetCarOn start
 * a lock and list the cell, Tick takes a frame off each running lock, and Advance turns seconds
 * into ticks. TakeChanged hands the list over and starts a new one.
 */
#include "game/rules/PlayBoard.h"

namespace roadmend {

namespace {
// Frame times that add up to a whole frame but for rounding still count as one.
constexpr float kFrameTolerance = 1e-6f;
}  // namespace

void PlayBoard::Restart() {
    _carried = 0;
    _turnLeft = 0;
    _changeLeft.fill(0);
    _listed.fill(false);
    _changed.clear();
}

void PlayBoard::Tick() {
    if (_turnLeft > 0) --_turnLeft;
    for (int& left : _changeLeft)
        if (left > 0) --left;
}

void PlayBoard::Advance(float seconds) {
    if (!(seconds > 0)) return;
    _carried += seconds;
    // After a stall longer than every lock (a window asleep), the locks are simply over.
    constexpr int kLongestLock = kTurnFrames > kChangeFrames ? kTurnFrames : kChangeFrames;
    if (_carried > static_cast<float>(kLongestLock) * FrameSeconds()) {
        // No lock starts above kLongestLock, so this many ticks bring each to 0 however long the
        // stall was.
        for (int i = 0; i < kLongestLock; ++i) Tick();
        _carried = 0;
        return;
    }
    while (_carried >= FrameSeconds() - kFrameTolerance) {
        _carried -= FrameSeconds();
        Tick();
    }
    // The tolerance can let a tick through slightly early, which leaves a tiny negative rest.
    if (_carried < 0) _carried = 0;
}

bool PlayBoard::Changing(int index) const {
    return Board::Valid(index) && _changeLeft[Board::Slot(index)] > 0;
}

bool PlayBoard::MayTap(int index) const {
    return !TurnShowing() && !Changing(index) && _board.Rotatable(index);
}

bool PlayBoard::Tap(int index) {
    if (!MayTap(index) || !_board.Rotate(index)) return false;
    _turnLeft = kTurnFrames;
    MarkChanged(index);
    return true;
}

bool PlayBoard::SetCarOn(int index, bool on) {
    if (!_board.SetCarOn(index, on)) return false;
    _changeLeft[Board::Slot(index)] = kChangeFrames;
    MarkChanged(index);
    return true;
}

void PlayBoard::MarkChanged(int index) {
    if (!Board::Valid(index) || _listed[Board::Slot(index)]) return;
    _listed[Board::Slot(index)] = true;
    _changed.push_back(index);
}

std::vector<int> PlayBoard::TakeChanged() {
    std::vector<int> changed;
    changed.swap(_changed);
    // The flags must go with the list, or MarkChanged would keep skipping these cells.
    _listed.fill(false);
    return changed;
}

}  // namespace roadmend
