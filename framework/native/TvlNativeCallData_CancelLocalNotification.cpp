/*
 * Adds the alarm id and type after the base's "action" key, and lists the same values in the same
 * order for the log.
 */
#include "framework/native/TvlNativeCallData_CancelLocalNotification.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_CancelLocalNotification::WriteFields(nlohmann::ordered_json& out) const {
    out["alarm_id"] = alarm_id;
    out["type"] = type;
}

std::string TvlNativeCallData_CancelLocalNotification::ToString() const {
    return TextForm({{"action: ", action},
                     {"alarm_id: ", std::to_string(alarm_id)},
                     {"type: ", std::to_string(type)}});
}

}  // namespace TVL_Common
