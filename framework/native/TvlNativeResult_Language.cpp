/*
 * Reads "language" from the data block; the accessor returns an empty string when the block or key
 * is missing or the host wrote "empty".
 */
#include "framework/native/TvlNativeResult_Language.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_Language::Language() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->language : std::string());
}

void TvlNativeResult_Language::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "language", read.language);
    data = read;
}
