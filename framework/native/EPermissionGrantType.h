#pragma once
// How the host answers a runtime permission.

#include <cstdint>
#include <string>

enum class EPermissionGrantType : int32_t {
    DENIED = -1,
    GRANTED = 0,
    NEED_EXPLANATION = 1,
    NOT_NEED_EXPLANATION = 2
};

std::string ToString(EPermissionGrantType grant);
// The member with this value, or DENIED when the value is not one of them.
EPermissionGrantType PermissionGrantTypeOrDenied(int64_t value);
