#include "framework/native/TvlNativeCallData_RequestPermissions.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_RequestPermissions::WriteFields(nlohmann::ordered_json& out) const {
    // The host always expects an array; a list never set goes as an empty one.
    out["permissions"] = permissions.value_or(std::vector<std::string>{});
}

std::string TvlNativeCallData_RequestPermissions::ToString() const {
    std::string text = "action: " + action + ", ";
    if (!permissions) return text;
    text += "permissions: [";
    for (size_t i = 0; i < permissions->size(); ++i) text += (i ? ", " : "") + (*permissions)[i];
    return text + "]";
}

}  // namespace TVL_Common
