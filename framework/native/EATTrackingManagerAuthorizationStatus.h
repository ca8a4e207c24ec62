#pragma once
// Answers of the tracking-permission actions (declared for the host; no operation reads them yet).

#include <cstdint>

enum class EATTrackingManagerAuthorizationStatus : int32_t {
    ATTrackingManagerAuthorizationStatusNotDetermined = 0,
    ATTrackingManagerAuthorizationStatusRestricted = 1,
    ATTrackingManagerAuthorizationStatusDenied = 2,
    ATTrackingManagerAuthorizationStatusAuthorized = 3,
};
