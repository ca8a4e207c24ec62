/*
 * Keeps the type as the host's own text, with no check against known names; the base's Read
 * empties `data` before ReadData can fill it.
 */
#pragma once
// Answer record: the network type the host reports.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_Network : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_Network";

    struct Data {
        std::string network_type;
    };

    std::string NetworkType() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
