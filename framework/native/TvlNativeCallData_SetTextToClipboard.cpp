/*
 * Adds the clipboard text to the request and repeats it in full, unmasked, in the log text.
 */
#include "framework/native/TvlNativeCallData_SetTextToClipboard.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_SetTextToClipboard::WriteFields(nlohmann::ordered_json& out) const {
    out["text"] = text;
}

std::string TvlNativeCallData_SetTextToClipboard::ToString() const {
    return TextForm({{"action: ", action}, {"text: ", text}});
}

}  // namespace TVL_Common
