/*
 * Adds the profile scope to the request as a string, under "profile_scope" in JSON and
 * "profileScope" in the log text.
 */
#include "framework/native/TvlNativeCallData_LoginAppleAccount.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_LoginAppleAccount::WriteFields(nlohmann::ordered_json& out) const {
    out["profile_scope"] = profile_scope;
}

std::string TvlNativeCallData_LoginAppleAccount::ToString() const {
    return TextForm({{"action: ", action}, {"profileScope: ", profile_scope}});
}

}  // namespace TVL_Common
