/*
 * Reads the "installed" flag from the data block and answers false when the block or key is
 * missing.
 */
#include "framework/native/TvlNativeResult_Installed.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

bool TvlNativeResult_Installed::IsInstalled() const {
    return data ? data->installed : false;
}

void TvlNativeResult_Installed::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "installed", read.installed);
    data = read;
}
