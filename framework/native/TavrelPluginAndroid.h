#pragma once
// The channel's side of the host's native plugin: takes the plugin class by name, has it make the
// plugin object, and hands every request to that object. Answers come back as named messages.

#include <memory>
#include <string>

#include "framework/native/TavrelPluginBase.h"

namespace host {
class HostPluginClass;
class HostPluginInstance;
}  // namespace host

class TavrelPluginAndroid : public TavrelPluginBase {
  public:
    static constexpr const char* JAVA_CLASS_NAME = "com.tavrel.plugins.common.TavrelAndroid";

    TavrelPluginAndroid();
    ~TavrelPluginAndroid() override;

    void request(const TVL_Common::ITvlNativeCall& inCall) override;
    std::string GetNetworkStatus() override;

  private:
    std::shared_ptr<host::HostPluginInstance> _pluginInstance;
    std::shared_ptr<host::HostPluginClass> _javaClass;
};
