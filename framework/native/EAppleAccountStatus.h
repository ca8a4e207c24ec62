#pragma once
// The state of the Apple account sign-in.

#include <cstdint>
#include <string>

namespace TvlNativeExtention {

enum class EAppleAccountStatus : int32_t {
    Unknown = -1,
    Revoked = 0,
    LoggedIn = 1,
    CredentialNotFound = 2,
    Transferred = 3,
    ImpossibleLogin = 4,
};

std::string ToString(EAppleAccountStatus status);
// The member with this value, or Unknown when the value is not one of them.
EAppleAccountStatus AppleAccountStatusOrUnknown(int64_t value);

}  // namespace TvlNativeExtention
