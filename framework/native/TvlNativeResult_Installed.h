/*
 * Holds one flag that the base's Read clears and then has ReadData fill from the data block.
 */
#pragma once
// Answer record: whether a package is installed.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_Installed : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_Installed";

    struct Data {
        bool installed = false;
    };

    // False can also mean that the answer carried no data block.
    bool IsInstalled() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
