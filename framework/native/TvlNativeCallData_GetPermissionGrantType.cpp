#include "framework/native/TvlNativeCallData_GetPermissionGrantType.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_GetPermissionGrantType::WriteFields(nlohmann::ordered_json& out) const {
    out["permission_name"] = permission_name;
}

std::string TvlNativeCallData_GetPermissionGrantType::ToString() const {
    return TextForm({{"aciton: ", action},  // sic: the log format has always spelled it so
                     {"permissionName: ", permission_name}});
}

}  // namespace TVL_Common
