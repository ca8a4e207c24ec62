/*
 * Adds the key to look up after the base's "action", and shows it unmasked in the log text.
 */
#include "framework/native/TvlNativeCallData_GetSharedValue.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_GetSharedValue::WriteFields(nlohmann::ordered_json& out) const {
    out["key"] = key;
}

std::string TvlNativeCallData_GetSharedValue::ToString() const {
    return TextForm({{"action: ", action}, {"key: ", key}});
}

}  // namespace TVL_Common
