/*
 * Sends the value as it is in the JSON but masks it in the log text, so the two forms differ on
 * purpose.
 */
#include "framework/native/TvlNativeCallData_SetKeychainValue.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeSecret.h"

namespace TVL_Common {

void TvlNativeCallData_SetKeychainValue::WriteFields(nlohmann::ordered_json& out) const {
    out["value"] = value;
}

std::string TvlNativeCallData_SetKeychainValue::ToString() const {
    return TextForm({{"action: ", action}, {"value: ", TvlNativeSecret::Masked(value)}});
}

}  // namespace TVL_Common
