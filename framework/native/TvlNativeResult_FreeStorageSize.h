/*
 * The base's Read drives this record: ResetData empties `data`, then ReadData fills it when the
 * answer has a data block.
 */
#pragma once
// Answer record: free storage in megabytes.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_FreeStorageSize : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_FreeStorageSize";

    struct Data {
        int32_t size = 0;
    };

    // 0 also stands for an answer without a size.
    int32_t Size() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
