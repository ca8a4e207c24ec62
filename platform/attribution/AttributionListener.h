#pragma once
// What the attribution SDK calls back with, always on the main thread.

#include <string>

namespace platform {

class AttributionListener {
  public:
    virtual ~AttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace platform
