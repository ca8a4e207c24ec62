/*
 * Answers each request inside request() itself by passing a built reply to the response handler,
 * so the answer has been handled before request() returns. The network status is not canned but
 * read from the host.
 */
#include "framework/native/TavrelPluginForEditor.h"

#include <nlohmann/json.hpp>

#include "framework/native/TavrelResponseHandler.h"
#include "platform/host/HostNetworkStatus.h"

std::string TavrelPluginForEditor::CannedReply(const std::string& actionName) {
    nlohmann::ordered_json reply = nlohmann::ordered_json::object();
    reply["action"] = actionName;
    reply["error"] = false;
    reply["error_code"] = 0;
    reply["error_msg"] = "empty";
    reply["data"] = nlohmann::ordered_json::object();
    // The replace handler swaps invalid UTF-8 in the action name for a substitute character, where
    // the default would throw.
    return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TavrelPluginForEditor::request(const TVL_Common::ITvlNativeCall& inCall) {
    TavrelResponseHandler::Instance()->OnResponseCallback(CannedReply(inCall.GetAction()));
}

std::string TavrelPluginForEditor::GetNetworkStatus() {
    return host::HostNetworkStatus::Current();
}
