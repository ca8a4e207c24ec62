/*
 * Keeps the flag in an optional that the base's Read empties first and refills through ReadData,
 * so an earlier answer does not show through.
 */
#pragma once
// Answer record: whether an application update has been downloaded.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_InAppUpdateDownloaded : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_InAppUpdateDownloaded";

    struct Data {
        bool is_downloaded = false;
    };

    // False also when the message could not be read.
    bool IsDownloaded() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
