/*
 * Reads three independent text fields of the data block; one that is missing reads as an empty
 * string.
 */
#include "framework/native/TvlNativeResult_LoginAppleAccount.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_LoginAppleAccount::Id() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->id : std::string());
}

std::string TvlNativeResult_LoginAppleAccount::Email() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->email : std::string());
}

std::string TvlNativeResult_LoginAppleAccount::UserFullName() const {
    return TvlNativeResultStringUtil::ParseDataString(data ? data->user_full_name : std::string());
}

// The fields are gathered in a local Data and stored together, so a wrong type in "email" does not
// leave a new id beside old fields.
void TvlNativeResult_LoginAppleAccount::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "id", read.id);
    TvlNativeJsonFields::Read(json, "email", read.email);
    TvlNativeJsonFields::Read(json, "user_full_name", read.user_full_name);
    data = read;
}
