/*
 * Keeps the Apple account as an optional Data block that is replaced as a whole, either by
 * ReadData from the answer's JSON or by Set from a login result. The text getters go through Text
 * and then ParseDataString, so callers see the parsed form. Without a block they get the parse of
 * an empty string, and Status gives Unknown.
 */
#include "framework/native/TvlNativeAppleAccountData.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"
#include "framework/native/TvlNativeResult_LoginAppleAccount.h"

using TvlNativeExtention::EAppleAccountStatus;

std::string TvlNativeAppleAccountData::ParseDataString(const std::string& s) {
    return TvlNativeResultStringUtil::ParseDataString(s);
}

std::string TvlNativeAppleAccountData::Text(std::string Data::*field) const {
    return ParseDataString(data ? (*data).*field : std::string());
}

EAppleAccountStatus TvlNativeAppleAccountData::Status() const {
    return data ? TvlNativeExtention::AppleAccountStatusOrUnknown(data->status)
                : EAppleAccountStatus::Unknown;
}

// A null result leaves the record as it was. A failed login still replaces the block, so the id,
// email and name of an earlier login are dropped.
void TvlNativeAppleAccountData::Set(const TvlNativeResult_LoginAppleAccount* result) {
    if (!result) return;
    Data d;
    if (result->ErrorCode() != 0) {
        d.status = static_cast<int32_t>(EAppleAccountStatus::ImpossibleLogin);
    } else {
        d.status = static_cast<int32_t>(EAppleAccountStatus::LoggedIn);
        d.id = ParseDataString(result->Id());
        d.email = ParseDataString(result->Email());
        d.user_full_name = ParseDataString(result->UserFullName());
    }
    data = d;
}

// Filling a fresh Data means no text from an earlier answer survives.
void TvlNativeAppleAccountData::ReadData(const nlohmann::json& json) {
    Data d;
    TvlNativeJsonFields::Read(json, "status", d.status);
    TvlNativeJsonFields::Read(json, "detail_msg", d.detail_msg);
    TvlNativeJsonFields::Read(json, "id", d.id);
    TvlNativeJsonFields::Read(json, "email", d.email);
    TvlNativeJsonFields::Read(json, "user_full_name", d.user_full_name);
    data = d;
}
