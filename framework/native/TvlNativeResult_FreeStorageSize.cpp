/*
 * Reads "size" from the data block; Size falls back to 0 without a block or key.
 */
#include "framework/native/TvlNativeResult_FreeStorageSize.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

int32_t TvlNativeResult_FreeStorageSize::Size() const {
    return data ? data->size : 0;
}

void TvlNativeResult_FreeStorageSize::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "size", read.size);
    data = read;
}
