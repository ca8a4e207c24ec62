#pragma once
// The host's plugin object: takes one request (JSON text) at a time. Answers come back later as the
// named message "OnResponseCallback" to the scene object "TavrelResponseHandler".

#include <string>

namespace host {

class HostPluginInstance {
  public:
    virtual ~HostPluginInstance() = default;
    virtual void SendMessageToNative(const std::string& requestJson) = 0;
};

}  // namespace host
