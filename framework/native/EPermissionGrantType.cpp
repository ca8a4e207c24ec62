/*
 * Gives permission answers their names and maps raw integers to answers, treating strange numbers
 * as a refusal.
 */
#include "framework/native/EPermissionGrantType.h"

std::string ToString(EPermissionGrantType grant) {
    switch (grant) {
        case EPermissionGrantType::DENIED:
            return "DENIED";
        case EPermissionGrantType::GRANTED:
            return "GRANTED";
        case EPermissionGrantType::NEED_EXPLANATION:
            return "NEED_EXPLANATION";
        case EPermissionGrantType::NOT_NEED_EXPLANATION:
            return "NOT_NEED_EXPLANATION";
    }
    return std::to_string(static_cast<int32_t>(grant));
}

EPermissionGrantType PermissionGrantTypeOrDenied(int64_t value) {
    // 2 is the last member: 2 gives NOT_NEED_EXPLANATION, 3 falls through to DENIED.
    if (value >= -1 && value <= 2) return static_cast<EPermissionGrantType>(value);
    return EPermissionGrantType::DENIED;
}
