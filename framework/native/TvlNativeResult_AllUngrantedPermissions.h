#pragma once
// Answer record: the permissions the user has not granted.

#include <optional>
#include <string>
#include <vector>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_AllUngrantedPermissions : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_AllUngrantedPermissions";

    struct Data {
        std::optional<std::vector<std::string>> permissions;
    };

    // Absent when the data block or its list is absent.
    std::optional<std::vector<std::string>> Permissions() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
