/*
 * Stores the text as it arrived and converts it only in the accessor; the base's Read empties
 * `data` before ReadData may set it.
 */
#pragma once
// Answer record: the application's signature.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_STimer : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_STimer";

    struct Data {
        std::string stimer;
    };

    std::string STimer() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
