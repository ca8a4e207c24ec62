/*
 * Reads the "is_downloaded" flag of the data block; a missing block or key counts as not
 * downloaded.
 */
#include "framework/native/TvlNativeResult_InAppUpdateDownloaded.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

bool TvlNativeResult_InAppUpdateDownloaded::IsDownloaded() const {
    return data ? data->is_downloaded : false;
}

void TvlNativeResult_InAppUpdateDownloaded::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "is_downloaded", read.is_downloaded);
    data = read;
}
