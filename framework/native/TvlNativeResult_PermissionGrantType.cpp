/*
 * Reads the numeric "status" of the data block and maps it on each GrantType call; a block without
 * the key passes on -1.
 */
#include "framework/native/TvlNativeResult_PermissionGrantType.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

EPermissionGrantType TvlNativeResult_PermissionGrantType::GrantType() const {
    return data ? PermissionGrantTypeOrDenied(data->status) : EPermissionGrantType::DENIED;
}

void TvlNativeResult_PermissionGrantType::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "status", read.status);
    data = read;
}
