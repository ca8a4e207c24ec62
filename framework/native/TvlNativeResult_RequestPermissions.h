#pragma once
// Answer record: the user's answer to each requested permission, in the order asked.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/native/EPermissionGrantType.h"
#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_RequestPermissions : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_RequestPermissions";

    struct Entry {
        int32_t status = 0;
    };
    struct Data {
        std::optional<std::vector<Entry>> result;
    };

    // Absent when there is no data block or its list is absent or empty; unknown statuses read
    // DENIED.
    std::optional<std::vector<EPermissionGrantType>> GrantTypes() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
