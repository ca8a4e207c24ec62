#pragma once
// How the desktop host plugin behaves; tests set the clock, the folder and the crash switch.

#include <cstdint>
#include <functional>
#include <string>

namespace host {

struct DesktopHostOptions {
    // What GET_SCHEME_DATA reports: the program was "opened through" this link (--scheme).
    std::string schemeData;
    // Where the host keeps its files; empty: "native_host" in the engine's data folder.
    std::string folder;
    // Wall-clock seconds since the Unix epoch for notification times; empty: the system clock.
    std::function<int64_t()> clock;
    // Frames between looks at reachability and due notifications (frames, not game time, so that
    // a paused game still gets its notifications).
    int pollFrames = 30;
    // RISE_CRASH ends the process as a native crash would; off, it only says so in the log.
    bool crashOnRequest = true;
};

}  // namespace host
