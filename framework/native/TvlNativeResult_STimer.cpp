/*
 * Reads "stimer" from the data block; STimer returns an empty string when the block or key is
 * missing or the host wrote "empty".
 */
#include "framework/native/TvlNativeResult_STimer.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_STimer::STimer() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->stimer : std::string());
}

void TvlNativeResult_STimer::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "stimer", read.stimer);
    data = read;
}
