#pragma once
// The desktop host's plugin class: plugin objects that answer on this computer.

#include <memory>
#include <string>

#include "platform/host/DesktopHostOptions.h"
#include "platform/host/HostPluginClass.h"

namespace host {

class DesktopHostPluginClass : public HostPluginClass {
  public:
    // Options for plugin objects the current run makes from now on (the program hands the
    // command line's scheme data to each run here); a new run starts from the defaults.
    static DesktopHostOptions& Defaults();

    std::shared_ptr<HostPluginInstance> CreateInstance() override;
    std::string GetNetworkStatus() override;
};

}  // namespace host
