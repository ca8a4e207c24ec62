#pragma once
// Answer record: a value kept in the keychain or the shared store.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_KeychainValue : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_KeychainValue";

    struct Data {
        std::string value;
    };

    std::string Value() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
