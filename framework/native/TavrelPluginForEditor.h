#pragma once
// The editor has no host: every request is answered at once with a canned success.

#include "framework/native/TavrelPluginBase.h"

class TavrelPluginForEditor : public TavrelPluginBase {
  public:
    void request(const TVL_Common::ITvlNativeCall& inCall) override;
    std::string GetNetworkStatus() override;

    // The canned answer to `actionName`: success with an empty data object.
    static std::string CannedReply(const std::string& actionName);
};
