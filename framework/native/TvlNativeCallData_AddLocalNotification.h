/*
 * Holds the values of a notification request as plain public fields, which the caller fills before
 * the record is serialised.
 */
#pragma once
// Request record: a local notification to schedule.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_AddLocalNotification : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    // All the fields below are written even when left at their defaults, so an unset number
    // reaches the JSON as 0.
    int32_t alarm_id = 0;
    int32_t time = 0;
    std::string title;
    std::string message;
    int32_t counter = 0;
    int32_t type = 0;
    std::string bg_image_name;
    std::string title_color;
    std::string msg_color;
    int32_t title_size = 0;
    int32_t msg_size = 0;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
