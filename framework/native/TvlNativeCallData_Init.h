#pragma once
// Request record: the main activity's class name, for INITIALIZE.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_Init : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    std::string main_activity_name;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
