/*
 * Reads "scheme_data" from the data block as plain text, without parsing it; a missing block or
 * key and the host's "empty" give an empty string.
 */
#include "framework/native/TvlNativeResult_SchemeData.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_SchemeData::SchemeData() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->scheme_data : std::string());
}

void TvlNativeResult_SchemeData::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "scheme_data", read.scheme_data);
    data = read;
}
