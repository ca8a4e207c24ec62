/*
 * Looks plugin classes up by name in one process-wide map. A registered class wins over the
 * built-in desktop one, which serves its name again after Unregister.
 */
#include "platform/host/HostPluginRegistry.h"

#include <map>

#include "platform/host/DesktopHostPluginClass.h"

namespace host {

namespace {
std::map<std::string, std::shared_ptr<HostPluginClass>>& Registered() {
    // Built on first use, so registering also works during static initialisation.
    static std::map<std::string, std::shared_ptr<HostPluginClass>> classes;
    return classes;
}
}  // namespace

void HostPluginRegistry::Register(const std::string& className,
                                  std::shared_ptr<HostPluginClass> pluginClass) {
    Registered()[className] = std::move(pluginClass);
}

void HostPluginRegistry::Unregister(const std::string& className) {
    Registered().erase(className);
}

std::shared_ptr<HostPluginClass> HostPluginRegistry::FindClass(const std::string& className) {
    auto it = Registered().find(className);
    if (it != Registered().end()) return it->second;
    // Made anew per call and not stored, yet the options stay shared because Defaults is static.
    if (className == TAVREL_ANDROID_CLASS) return std::make_shared<DesktopHostPluginClass>();
    return nullptr;
}

}  // namespace host
