#pragma once
// One message delivered by push messaging: who sent it, the topic it went to (empty: sent to this
// device), its notification texts and its data pairs.

#include <map>
#include <string>

namespace platform {

struct PushMessage {
    std::string from;
    std::string topic;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

}  // namespace platform
