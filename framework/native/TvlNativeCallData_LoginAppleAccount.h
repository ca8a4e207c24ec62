#pragma once
// Request record: the profile scope asked for at sign-in.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_LoginAppleAccount : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    std::string profile_scope;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
