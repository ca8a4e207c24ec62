#pragma once
// What the driving logic tells its presenter: one-shot moments that need a sound, an animation or a
// call into the stage flow. Every hook does nothing by default.

#include "game/rules/Direction.h"
#include "game/rules/Result.h"

namespace roadmend {

class CarDriverEvents {
  public:
    virtual ~CarDriverEvents() = default;
    // The rear is about to leave a board cell whose queue holds a next piece (it has not popped
    // yet).
    virtual void OnTileLeaving(int /*cell*/) {}
    // A joined way was found on a new tile: the combo sound of `oldCount`, then the count rises.
    virtual void OnCombo(int /*oldCount*/) {}
    // A frame at a fork; `first` on the first frame of this fork (the blinker sounds once).
    virtual void OnFork(bool /*first*/) {}
    // Combo sparks switched on (with their start sound) or off.
    virtual void OnSparks(bool /*on*/) {}
    // The directional picture changes from one heading's to another's.
    virtual void OnPictureChange(Direction /*from*/, Direction /*to*/) {}
    // The run ended; the driver has already stopped.
    virtual void OnFinish(Result /*result*/) {}
};

}  // namespace roadmend
