#include "framework/native/TvlNativeCallData_SetKeychainValue.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_SetKeychainValue::WriteFields(nlohmann::ordered_json& out) const {
    out["value"] = value;
}

std::string TvlNativeCallData_SetKeychainValue::ToString() const {
    return TextForm({{"action: ", action}, {"value: ", value}});
}

}  // namespace TVL_Common
