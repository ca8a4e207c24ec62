/*
 * Reads the "result" array of status objects and maps it to grants in the same order.
 */
#include "framework/native/TvlNativeResult_RequestPermissions.h"

#include <nlohmann/json.hpp>

#include "framework/native/TvlNativeJsonFields.h"

std::optional<std::vector<EPermissionGrantType>> TvlNativeResult_RequestPermissions::GrantTypes()
    const {
    if (!data || !data->result || data->result->empty()) return std::nullopt;
    std::vector<EPermissionGrantType> grants;
    for (const Entry& e : *data->result) grants.push_back(PermissionGrantTypeOrDenied(e.status));
    return grants;
}

void TvlNativeResult_RequestPermissions::ReadData(const nlohmann::json& json) {
    Data read;
    if (const auto* list = TvlNativeJsonFields::Array(json, "result")) {
        // The list must exist before push_back; an empty array thus gives an empty list, which
        // GrantTypes reports as absent.
        read.result.emplace();
        for (const auto& item : *list) {
            // One item that is not an object, null included, rejects the whole message.
            if (!item.is_object())
                throw TvlNativeJsonFields::WrongType("\"result\" should hold objects");
            Entry e;
            TvlNativeJsonFields::Read(item, "status", e.status);
            read.result->push_back(e);
        }
    }
    data = read;
}
