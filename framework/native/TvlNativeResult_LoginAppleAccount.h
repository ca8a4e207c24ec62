/*
 * Holds the three texts as one optional block that the base's Read resets and ReadData replaces as
 * a whole.
 */
#pragma once
// Answer record: the Apple account that signed in.

#include <optional>
#include <string>

#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_LoginAppleAccount : public TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_LoginAppleAccount";

    struct Data {
        std::string id;
        std::string email;
        std::string user_full_name;
    };

    // The accessors turn the host's "empty" into an empty string.
    std::string Id() const;
    std::string Email() const;
    std::string UserFullName() const;

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::optional<Data> data;
};
