/*
 * Carries the alarm id and type of the notification to cancel; both start at 0 and are sent even
 * if left unset.
 */
#pragma once
// Request record: which local notification to cancel.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_CancelLocalNotification : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    int32_t alarm_id = 0;
    int32_t type = 0;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
