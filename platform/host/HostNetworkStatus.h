/*
 * Turns the engine's reachability into a status name. Current asks the current runtime afresh on
 * each call and keeps nothing. A value outside the two connected cases, even one the enum does not
 * name, yields "NOT_CONNECTED".
 */
#pragma once
// The network status names of the native bridge, from the engine's reachability.

#include <string>

#include "engine/core/Runtime.h"

namespace host {

class HostNetworkStatus {
  public:
    HostNetworkStatus() = delete;
    static std::string FromReachability(engine::Reachability reachability) {
        switch (reachability) {
            case engine::Reachability::ViaCarrierDataNetwork:
                return "MOBILE";
            case engine::Reachability::ViaLocalAreaNetwork:
                return "WIFI";
            case engine::Reachability::NotReachable:
                break;
        }
        return "NOT_CONNECTED";
    }
    static std::string Current() {
        return FromReachability(engine::Runtime::Current().reachability());
    }
};

}  // namespace host
