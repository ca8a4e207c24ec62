#pragma once
// Answer record: how one runtime permission stands.

#include <cstdint>
#include <optional>

#include "framework/native/EPermissionGrantType.h"
#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_PermissionGrantType : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_PermissionGrantType";

    struct Data {
        int32_t status = -1;
    };

    // DENIED when there is no data block or the status is not a known grant.
    EPermissionGrantType GrantType() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
