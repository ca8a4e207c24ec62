#pragma once
// Answer record: the data of the scheme the program was opened with.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_SchemeData : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_SchemeData";

    struct Data {
        std::string scheme_data;
    };

    std::string SchemeData() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
