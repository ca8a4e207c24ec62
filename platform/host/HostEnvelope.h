#pragma once
// The answer text the host sends: "action", "error", "error_code", "error_msg", "data", in that
// order.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace host {

class HostEnvelope {
  public:
    HostEnvelope() = delete;
    static std::string Success(const std::string& action, const nlohmann::json& data);
    static std::string Failure(const std::string& action, int32_t errorCode,
                               const std::string& errorMsg);
};

}  // namespace host
