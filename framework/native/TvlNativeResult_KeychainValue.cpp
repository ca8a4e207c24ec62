/*
 * Reads "value" from the data block; Value gives an empty string for a missing block or key and
 * for the host's "empty".
 */
#include "framework/native/TvlNativeResult_KeychainValue.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_KeychainValue::Value() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->value : std::string());
}

void TvlNativeResult_KeychainValue::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "value", read.value);
    data = read;
}
