/*
 * Adds the word's key and its value after the base's "action", using the same names in the JSON
 * and the log text.
 */
#include "framework/native/TvlNativeCallData_SetReservedWord.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_SetReservedWord::WriteFields(nlohmann::ordered_json& out) const {
    out["word_key"] = word_key;
    out["word_value"] = word_value;
}

std::string TvlNativeCallData_SetReservedWord::ToString() const {
    return TextForm({{"action: ", action}, {"word_key: ", word_key}, {"word_value: ", word_value}});
}

}  // namespace TVL_Common
