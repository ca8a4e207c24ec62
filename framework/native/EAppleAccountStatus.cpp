/*
 * Turns Apple sign-in states into text and raw integers into states; numbers it does not know end
 * as Unknown.
 */
#include "framework/native/EAppleAccountStatus.h"

namespace TvlNativeExtention {

std::string ToString(EAppleAccountStatus status) {
    switch (status) {
        case EAppleAccountStatus::Unknown:
            return "Unknown";
        case EAppleAccountStatus::Revoked:
            return "Revoked";
        case EAppleAccountStatus::LoggedIn:
            return "LoggedIn";
        case EAppleAccountStatus::CredentialNotFound:
            return "CredentialNotFound";
        case EAppleAccountStatus::Transferred:
            return "Transferred";
        case EAppleAccountStatus::ImpossibleLogin:
            return "ImpossibleLogin";
    }
    // Only a value outside the enumeration gets here: 7 gives "7".
    return std::to_string(static_cast<int32_t>(status));
}

EAppleAccountStatus AppleAccountStatusOrUnknown(int64_t value) {
    // First and last member; widen the range when one is added.
    if (value >= -1 && value <= 4) return static_cast<EAppleAccountStatus>(value);
    return EAppleAccountStatus::Unknown;
}

}  // namespace TvlNativeExtention
