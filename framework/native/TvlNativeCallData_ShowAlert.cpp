/*
 * Adds the alert's title, message and two button labels after the base's "action"; a label left
 * empty is still sent, as an empty string.
 */
#include "framework/native/TvlNativeCallData_ShowAlert.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_ShowAlert::WriteFields(nlohmann::ordered_json& out) const {
    out["title"] = title;
    out["message"] = message;
    out["okay"] = okay;
    out["cancel"] = cancel;
}

std::string TvlNativeCallData_ShowAlert::ToString() const {
    return TextForm({{"action: ", action},
                     {"title: ", title},
                     {"message: ", message},
                     {"okay: ", okay},
                     {"cancel: ", cancel}});
}

}  // namespace TVL_Common
