/*
 * Turns the data block's "permissions" array into an optional list of names, in which an absent
 * list stays distinct from an empty one.
 */
#include "framework/native/TvlNativeResult_AllUngrantedPermissions.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

std::optional<std::vector<std::string>> TvlNativeResult_AllUngrantedPermissions::Permissions()
    const {
    return data ? data->permissions : std::nullopt;
}

void TvlNativeResult_AllUngrantedPermissions::ReadData(const nlohmann::json& json) {
    Data read;
    TvlNativeJsonFields::Read(json, "permissions", read.permissions);
    data = read;
}
