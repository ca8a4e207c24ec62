/*
 * Stores the host's text unchanged and leaves the "empty" convention to the accessor; the base's
 * Read clears the record and refills it through ReadData.
 */
#pragma once
// Answer record: the system language.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_Language : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_Language";

    struct Data {
        std::string language;
    };

    std::string Language() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
