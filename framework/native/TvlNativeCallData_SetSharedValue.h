/*
 * Pairs a key with the value to store under it; both are plain strings that start empty and are
 * written even then.
 */
#pragma once
// Request record: a shared value to keep.

#include <cstdint>
#include <string>

#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallData_SetSharedValue : public TvlNativeCallData_Base {
  public:
    using TvlNativeCallData_Base::TvlNativeCallData_Base;

    std::string key;
    std::string value;

    std::string ToString() const override;

  protected:
    void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace TVL_Common
