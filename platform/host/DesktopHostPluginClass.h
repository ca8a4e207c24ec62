#pragma once
// The desktop host's plugin class: plugin objects that answer on this computer.

#include <memory>
#include <string>

#include "platform/host/DesktopHostOptions.h"
#include "platform/host/HostPluginClass.h"

namespace host {

class DesktopHostPluginClass : public HostPluginClass {
  public:
    // Options for plugin objects made from now on (the command line sets the scheme data here).
    static DesktopHostOptions& Defaults();

    std::shared_ptr<HostPluginInstance> CreateInstance() override;
    std::string GetNetworkStatus() override;
};

}  // namespace host
