#pragma once
// The side of the channel that talks to the host: sends one request, tells the network status.

#include <string>

#include "framework/native/ITvlNativeCall.h"

class TavrelPluginBase {
  public:
    virtual ~TavrelPluginBase() = default;
    virtual void request(const TVL_Common::ITvlNativeCall& inCall) = 0;
    virtual std::string GetNetworkStatus() = 0;
};
