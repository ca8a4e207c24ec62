/*
 * Reads "button" from the data block; ButtonIndex is -1 when the block or key is missing.
 */
#include "framework/native/TvlNativeResult_ShowAlert.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

int32_t TvlNativeResult_ShowAlert::ButtonIndex() const {
    return data ? data->button : -1;
}

void TvlNativeResult_ShowAlert::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "button", read.button);
    data = read;
}
