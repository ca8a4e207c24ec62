/*
 * Builds a record's JSON and log text, with derived records adding their own keys through
 * WriteFields.
 */
#include "framework/native/TvlNativeCallData_Base.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

bool TvlNativeCallData_Base::TryToJson(std::string& out) const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["action"] = action;
    WriteFields(record);
    try {
        // dump finishes before the assignment, so a throw leaves `out` as it was.
        out = record.dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        // The writer refuses bytes that are not UTF-8; replacing them would change the value.
        return false;
    }
}

std::string TvlNativeCallData_Base::ToJson() const {
    std::string text;
    return TryToJson(text) ? text : std::string();
}

std::string TvlNativeCallData_Base::ToString() const {
    return TextForm({{"action: ", action}});
}

// The separator depends on the text so far, so none leads: action "A" and key "k" give "action: A,
// key: k".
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
