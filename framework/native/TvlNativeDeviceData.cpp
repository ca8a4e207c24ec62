/*
 * Fills and updates the device record. ReadData replaces the whole data block from the answer's
 * JSON, the two update methods change a record that already has one, and ResetData returns
 * everything to the empty state.
 */
#include "framework/native/TvlNativeDeviceData.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeDeviceData::Text(std::string Data::*field) const {
    return TvlNativeResultStringUtil::ParseDataString(data ? (*data).*field : std::string());
}

// Without a block the size is dropped, not kept for a later answer.
void TvlNativeDeviceData::SetFreeSpaceMb(int32_t size) {
    if (data) data->free_space_mb = size;
}

void TvlNativeDeviceData::InAppUpdateDownloaded() {
    if (data) isInAppUpdateDownloaded = true;
}

// The flag lives outside the block, so it has to be cleared separately here.
void TvlNativeDeviceData::ResetData() {
    data.reset();
    isInAppUpdateDownloaded = false;
}

void TvlNativeDeviceData::ReadData(const nlohmann::json& json) {
    using F = TvlNativeJsonFields;
    Data d;
    F::Read(json, "device_name", d.device_name);
    F::Read(json, "carrier", d.carrier);
    F::Read(json, "sim_state", d.sim_state);
    F::Read(json, "local_country", d.local_country);
    F::Read(json, "network_country", d.network_country);
    F::Read(json, "country", d.country);
    F::Read(json, "os_version", d.os_version);
    F::Read(json, "app_params", d.app_params);
    F::Read(json, "timezone", d.timezone);
    F::Read(json, "install_referrer", d.install_referrer);
    F::Read(json, "timeoffset", d.timeoffset);
    F::Read(json, "version_name", d.version_name);
    F::Read(json, "uuid", d.uuid);
    F::Read(json, "free_space_mb", d.free_space_mb);
    F::Read(json, "api_level", d.api_level);
    F::Read(json, "update_available", d.update_available);
    F::Read(json, "update_flexible", d.update_flexible);
    F::Read(json, "update_immediate", d.update_immediate);
    // The block is assigned after all the reads, and the downloaded flag keeps its value across
    // this.
    data = d;
}
