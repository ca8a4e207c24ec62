#include "framework/native/TvlNativeCallData_Base.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

std::string TvlNativeCallData_Base::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["action"] = action;
    WriteFields(out);
    return out.dump();
}

std::string TvlNativeCallData_Base::ToString() const {
    return TextForm({{"action: ", action}});
}

std::string TvlNativeCallData_Base::TextForm(
    std::initializer_list<std::pair<const char*, std::string>> parts) {
    std::string text;
    for (const auto& [label, value] : parts) {
        if (!text.empty()) text += ", ";
        text += label;
        text += value;
    }
    return text;
}

}  // namespace TVL_Common
