/*
 * Reads "network_type" from the data block as free text; a missing block or key and the host's
 * "empty" come out as an empty string.
 */
#include "framework/native/TvlNativeResult_Network.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_Network::NetworkType() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->network_type : std::string());
}

void TvlNativeResult_Network::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "network_type", read.network_type);
    data = read;
}
