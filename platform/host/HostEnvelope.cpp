/*
 * Joins the five members of the answer by hand, because a plain nlohmann::json object would sort
 * its keys by name. Success and Failure both go through Build, which passes the action, message
 * and data through Text for quoting and escaping.
 */
#include "platform/host/HostEnvelope.h"

#include <nlohmann/json.hpp>

namespace host {

namespace {
// Texts from outside (file names, pasted words) may hold broken UTF-8: replaced, never thrown.
std::string Text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Build(const std::string& action, int32_t errorCode, const std::string& errorMsg,
                  const nlohmann::json& data) {
    // The error flag follows from the code alone: 0 means false.
    return "{\"action\":" + Text(action) + ",\"error\":" + (errorCode != 0 ? "true" : "false") +
           ",\"error_code\":" + std::to_string(errorCode) +
           ",\"error_msg\":" + Text(errorMsg.empty() ? std::string("empty") : errorMsg) +
           ",\"data\":" + Text(data) + "}";
}
}  // namespace

std::string HostEnvelope::Success(const std::string& action, const nlohmann::json& data) {
    // Data of another kind, null included, is sent as {}.
    return Build(action, 0, {}, data.is_object() ? data : nlohmann::json::object());
}

std::string HostEnvelope::Failure(const std::string& action, int32_t errorCode,
                                  const std::string& errorMsg) {
    return Build(action, errorCode, errorMsg, nlohmann::json::object());
}

}  // namespace host
