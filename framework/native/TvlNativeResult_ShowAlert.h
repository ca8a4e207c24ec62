/*
 * The base's Read clears `data` and calls ReadData for an answer with a data block.
 */
#pragma once
// Answer record: the index of the pressed alert button.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_ShowAlert : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_ShowAlert";

    struct Data {
        int32_t button = -1;
    };

    // -1 means that no button was reported, so check for it before using the index.
    int32_t ButtonIndex() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
