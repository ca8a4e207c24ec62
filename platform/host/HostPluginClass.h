#pragma once
// The host's plugin class, as the framework reaches it: it makes the plugin object and answers the
// network status directly.

#include <memory>
#include <string>

#include "platform/host/HostPluginInstance.h"

namespace host {

class HostPluginClass {
  public:
    virtual ~HostPluginClass() = default;
    // The plugin object; null when the host cannot make one here.
    virtual std::shared_ptr<HostPluginInstance> CreateInstance() = 0;
    // "WIFI", "MOBILE" or "NOT_CONNECTED".
    virtual std::string GetNetworkStatus() = 0;
};

}  // namespace host
