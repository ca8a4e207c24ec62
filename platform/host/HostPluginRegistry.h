#pragma once
// Finds a host plugin class by its name. The desktop host serves the framework's class name unless
// something else (a test's scripted host, a phone's bridge) was registered under it.

#include <memory>
#include <string>

#include "platform/host/HostPluginClass.h"

namespace host {

class HostPluginRegistry {
  public:
    // The class name the framework's Android plugin asks for.
    static constexpr const char* TAVREL_ANDROID_CLASS = "com.tavrel.plugins.common.TavrelAndroid";

    HostPluginRegistry() = delete;

    static void Register(const std::string& className,
                         std::shared_ptr<HostPluginClass> pluginClass);
    static void Unregister(const std::string& className);
    // Null when nothing serves that name.
    static std::shared_ptr<HostPluginClass> FindClass(const std::string& className);
};

}  // namespace host
