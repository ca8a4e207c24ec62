/*
 * Holds the id in an optional block that the base's Read clears and ReadData sets, so an id from
 * an earlier read does not linger.
 */
#pragma once
// Answer record: the push registration id.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_PushId : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_PushId";

    struct Data {
        std::string registration_id;
    };

    std::string PushId() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
