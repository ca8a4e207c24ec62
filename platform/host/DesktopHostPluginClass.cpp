/*
 * Builds desktop plugin objects from options kept per runtime; each object receives a copy, so a
 * change to Defaults() must come before CreateInstance() to reach it.
 */
#include "platform/host/DesktopHostPluginClass.h"

#include "engine/core/Runtime.h"
#include "platform/host/DesktopHostPlugin.h"
#include "platform/host/HostNetworkStatus.h"

namespace host {

DesktopHostOptions& DesktopHostPluginClass::Defaults() {
    return engine::RuntimeState<DesktopHostOptions>();
}

std::shared_ptr<HostPluginInstance> DesktopHostPluginClass::CreateInstance() {
    return std::make_shared<DesktopHostPlugin>(Defaults());
}

std::string DesktopHostPluginClass::GetNetworkStatus() {
    return HostNetworkStatus::Current();
}

}  // namespace host
