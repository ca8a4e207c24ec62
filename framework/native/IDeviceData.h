#pragma once
// What the host told about the device at start-up, for parts that must not depend on the bridge.

#include <cstdint>
#include <string>

namespace TvlNativeExtention {

class IDeviceData {
  public:
    virtual ~IDeviceData() = default;
    virtual std::string DeviceName() const = 0;
    virtual std::string Carrier() const = 0;
    virtual std::string SimState() const = 0;
    virtual std::string LocalCountry() const = 0;
    virtual std::string NetworkCountry() const = 0;
    virtual std::string Country() const = 0;
    virtual std::string OsVersion() const = 0;
    virtual std::string AppParams() const = 0;
    virtual std::string Timezone() const = 0;
    virtual std::string InstallReferrer() const = 0;
    virtual std::string Timeoffset() const = 0;
    virtual std::string VersionName() const = 0;
    virtual int32_t FreeSpaceMb() const = 0;
    virtual int32_t ApiLevel() const = 0;
};

}  // namespace TvlNativeExtention
