/*
 * Carries one permission name, empty until the caller sets it, and overrides the base's JSON and
 * log hooks to include it.
 */
#pragma once
// Request record: the permission to ask about.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_GetPermissionGrantType : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    std::string permission_name;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
