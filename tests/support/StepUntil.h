#pragma once
// Steps a bare runner frame by frame, sleeping a little between frames as a real frame would, until
// a condition holds or a wall-clock limit passes (for work that happens outside the frame:
// sockets).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/BareRunner.h"

namespace testsupport {

// True when `done` became true within `limitSeconds`.
inline bool StepUntil(engine::testing::BareRunner& runner, const std::function<bool()>& done,
                      double limitSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
