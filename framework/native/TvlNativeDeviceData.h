/*
 * Holds the device answer as an optional block and serves it through the IDeviceData getters. The
 * text getters share one helper that picks a field by member pointer and parses it on the way out,
 * while the numbers are returned as stored. The block is filled by ReadData and dropped by
 * ResetData.
 */
#pragma once
// Answer record of INITIALIZE: the device data the bridge keeps for the run.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/IDeviceData.h"
#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeDeviceData : public TvlNativeResult_Base, public TvlNativeExtention::IDeviceData {
  public:
    static constexpr const char* TypeName = "TvlNativeDeviceData";

    // The values as read from the JSON, before any text parsing; a new block starts with empty
    // texts, zeros and false.
    struct Data {
        std::string device_name;
        std::string carrier;
        std::string sim_state;
        std::string local_country;
        std::string network_country;
        std::string country;
        std::string os_version;
        std::string app_params;
        std::string timezone;
        std::string install_referrer;
        std::string timeoffset;
        std::string version_name;
        std::string uuid;
        int32_t free_space_mb = 0;
        int32_t api_level = 0;
        bool update_available = false;
        bool update_flexible = false;
        bool update_immediate = false;
    };

    std::string DeviceName() const override { return Text(&Data::device_name); }
    std::string Carrier() const override { return Text(&Data::carrier); }
    std::string SimState() const override { return Text(&Data::sim_state); }
    std::string LocalCountry() const override { return Text(&Data::local_country); }
    std::string NetworkCountry() const override { return Text(&Data::network_country); }
    std::string Country() const override { return Text(&Data::country); }
    std::string OsVersion() const override { return Text(&Data::os_version); }
    std::string AppParams() const override { return Text(&Data::app_params); }
    std::string Timezone() const override { return Text(&Data::timezone); }
    std::string InstallReferrer() const override { return Text(&Data::install_referrer); }
    std::string Timeoffset() const override { return Text(&Data::timeoffset); }
    std::string VersionName() const override { return Text(&Data::version_name); }
    // A result of 0 can mean that there is no block as well as a stored zero.
    int32_t FreeSpaceMb() const override { return data ? data->free_space_mb : 0; }
    int32_t ApiLevel() const override { return data ? data->api_level : 0; }

    // Both change only records that carry a data block.
    void SetFreeSpaceMb(int32_t size);
    // Sets a one-way mark: once true, it goes back to false in ResetData.
    void InAppUpdateDownloaded();
    bool IsInAppUpdateDownloaded() const { return isInAppUpdateDownloaded; }

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override;

  private:
    // Parses on every call and returns a new string, so changing the result does not affect the
    // record.
    std::string Text(std::string Data::*field) const;

    // Empty until an answer has been read, and again after a reset.
    std::optional<Data> data;
    bool isInAppUpdateDownloaded = false;
};
