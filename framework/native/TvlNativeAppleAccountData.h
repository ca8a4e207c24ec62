#pragma once
// Answer record of INIT_APPLE_ACCOUNT, kept by the bridge and updated by every login answer.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/native/IAppleAccountData.h"
#include "framework/native/TvlNativeResult_Base.h"

class TvlNativeResult_LoginAppleAccount;

class TvlNativeAppleAccountData : public TvlNativeResult_Base,
                                  public TvlNativeExtention::IAppleAccountData {
  public:
    static constexpr const char* TypeName = "TvlNativeAppleAccountData";

    struct Data {
        int32_t status = -1;
        std::string detail_msg;
        std::string id;
        std::string email;
        std::string user_full_name;
    };

    std::string StatusDetailMessage() const override { return Text(&Data::detail_msg); }
    std::string Id() const override { return Text(&Data::id); }
    std::string Email() const override { return Text(&Data::email); }
    std::string UserFullName() const override { return Text(&Data::user_full_name); }
    TvlNativeExtention::EAppleAccountStatus Status() const override;

    // Takes the outcome of a login: LoggedIn with the account's texts, or ImpossibleLogin and no
    // texts.
    void Set(const TvlNativeResult_LoginAppleAccount* result);
    using TvlNativeResult_Base::Set;

    static std::string ParseDataString(const std::string& s);

  protected:
    void ReadData(const nlohmann::json& json) override;
    void ResetData() override { data.reset(); }

  private:
    std::string Text(std::string Data::*field) const;

    std::optional<Data> data;
};
