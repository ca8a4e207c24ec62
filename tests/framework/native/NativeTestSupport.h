#pragma once
// Shared pieces of the native bridge tests: a log recorder and a scripted host that records what
// the channel sends and lets the test answer when it likes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/host/HostPluginClass.h"
#include "platform/host/HostPluginRegistry.h"
#include "tests/support/LogRecorder.h"

namespace native_test {

using testsupport::LogRecorder;

// A host that only records requests; the test sends the answers itself.
class ScriptedHost : public host::HostPluginClass,
                     public host::HostPluginInstance,
                     public std::enable_shared_from_this<ScriptedHost> {
  public:
    std::shared_ptr<host::HostPluginInstance> CreateInstance() override {
        return shared_from_this();
    }
    std::string GetNetworkStatus() override { return networkStatus; }
    void SendMessageToNative(const std::string& requestJson) override {
        requests.push_back(requestJson);
    }

    std::vector<std::string> requests;
    std::string networkStatus = "MOBILE";
};

// Installs a ScriptedHost as the Android plugin class for the test's lifetime.
class ScriptedHostScope {
  public:
    ScriptedHostScope() : host(std::make_shared<ScriptedHost>()) {
        host::HostPluginRegistry::Register(host::HostPluginRegistry::TAVREL_ANDROID_CLASS, host);
    }
    ~ScriptedHostScope() {
        host::HostPluginRegistry::Unregister(host::HostPluginRegistry::TAVREL_ANDROID_CLASS);
    }
    std::shared_ptr<ScriptedHost> host;
};

// The host's answer envelope.
inline std::string Envelope(const std::string& action, int errorCode = 0,
                            const std::string& data = "{}", const std::string& errorMsg = "empty") {
    return "{\"action\":\"" + action + "\",\"error\":" + (errorCode ? "true" : "false") +
           ",\"error_code\":" + std::to_string(errorCode) + ",\"error_msg\":\"" + errorMsg +
           "\",\"data\":" + data + "}";
}

// Delivers a message the way the host does: a named message to the handler's object.
inline bool Deliver(const std::string& text) {
    return engine::SendMessage("TavrelResponseHandler", "OnResponseCallback", text);
}

}  // namespace native_test
