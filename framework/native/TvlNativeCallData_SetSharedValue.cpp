/*
 * Sends key and value as they are in the JSON; the log text shows the key but passes the value
 * through the mask.
 */
#include "framework/native/TvlNativeCallData_SetSharedValue.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeSecret.h"

namespace TVL_Common {

void TvlNativeCallData_SetSharedValue::WriteFields(nlohmann::ordered_json& out) const {
    out["key"] = key;
    out["value"] = value;
}

std::string TvlNativeCallData_SetSharedValue::ToString() const {
    return TextForm(
        {{"action: ", action}, {"key: ", key}, {"value: ", TvlNativeSecret::Masked(value)}});
}

}  // namespace TVL_Common
