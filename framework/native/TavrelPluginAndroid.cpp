/*
 * Looks up the host's plugin class by name once, at construction, and keeps both the class and the
 * one object made from it. Requests go to that object as parameter text, and nothing comes back
 * from the call itself.
 */
#include "framework/native/TavrelPluginAndroid.h"

#include "engine/core/Log.h"
#include "platform/host/HostPluginRegistry.h"

TavrelPluginAndroid::TavrelPluginAndroid()
    : _javaClass(host::HostPluginRegistry::FindClass(JAVA_CLASS_NAME)) {
    if (_javaClass) _pluginInstance = _javaClass->CreateInstance();
    if (!_pluginInstance)
        engine::Log::Error(std::string("[TavrelPluginAndroid] the host plugin ") + JAVA_CLASS_NAME +
                           " is not available; requests go nowhere");
}

TavrelPluginAndroid::~TavrelPluginAndroid() = default;

void TavrelPluginAndroid::request(const TVL_Common::ITvlNativeCall& inCall) {
    if (!_pluginInstance) {
        engine::Log::Error("[TavrelPluginAndroid.request] no host plugin; dropped action " +
                           inCall.GetAction());
        return;
    }
    _pluginInstance->SendMessageToNative(inCall.GetParamString());
}

// Asked of the class, not the object, so a failed CreateInstance does not affect it.
std::string TavrelPluginAndroid::GetNetworkStatus() {
    return _javaClass ? _javaClass->GetNetworkStatus() : std::string("NOT_CONNECTED");
}
