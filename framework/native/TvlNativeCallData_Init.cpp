/*
 * Adds the activity name to the request; the JSON key is "main_activity_name" while the log label
 * is "activityName".
 */
#include "framework/native/TvlNativeCallData_Init.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_Init::WriteFields(nlohmann::ordered_json& out) const {
    out["main_activity_name"] = main_activity_name;
}

std::string TvlNativeCallData_Init::ToString() const {
    return TextForm({{"action: ", action}, {"activityName: ", main_activity_name}});
}

}  // namespace TVL_Common
