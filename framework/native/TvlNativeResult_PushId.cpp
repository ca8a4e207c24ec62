/*
 * Reads the id from the key "registration_id" of the data block; without a block or key, or with
 * the host's "empty", PushId is an empty string.
 */
#include "framework/native/TvlNativeResult_PushId.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_PushId::PushId() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->registration_id : std::string());
}

void TvlNativeResult_PushId::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "registration_id", read.registration_id);
    data = read;
}
