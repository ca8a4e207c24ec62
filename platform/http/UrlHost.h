#pragma once
// The host part of an https:// address, as the transport reads it.

#include <string>

namespace platform {

// The host (an IPv6 address keeps its brackets), without resolving it; empty when the address
// does not parse.
std::string HostOfUrl(const std::string& url);

}  // namespace platform
