/*
 * Adds the package name to the request; the JSON key is "package_name" while the log label is
 * "packageName".
 */
#include "framework/native/TvlNativeCallData_IsInstalled.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_IsInstalled::WriteFields(nlohmann::ordered_json& out) const {
    out["package_name"] = package_name;
}

std::string TvlNativeCallData_IsInstalled::ToString() const {
    return TextForm({{"action: ", action}, {"packageName: ", package_name}});
}

}  // namespace TVL_Common
