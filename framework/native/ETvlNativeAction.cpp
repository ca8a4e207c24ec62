/*
 * Maps action codes to their names and back through one table ordered by code. Both directions
 * rely on that order, so a new action needs its name at the index equal to its number, and the
 * array size raised.
 */
#include "framework/native/ETvlNativeAction.h"

#include <array>

namespace {
// Indexed by value: the codes run from 0 without gaps.
constexpr std::array<const char*, 42> kNames{
    "UNKNOWN",
    "INITIALIZE",
    "ON_CHANGED_NETWORK_STATUS",
    "LOCAL_NOTIFICATION_ADD",
    "LOCAL_NOTIFICATION_CANCEL",
    "LOCAL_NOTIFICATION_ALL_CANCEL",
    "APNS_NOTIFICATION_REGIST",
    "SHOW_ALERT",
    "GET_PUSH_ID",
    "SET_TEXT_TO_SYSTEM_CLIPBOARD",
    "REQUEST_PERMISSIONS",
    "START_DEVICE_LOADING",
    "STOP_DEVICE_LOADING",
    "INIT_APPLE_ACCOUNT",
    "LOGIN_APPLE_ACCOUNT",
    "LOGOUT_APPLE_ACCOUNT",
    "SET_KEYCHAIN_VALUE",
    "GET_KEYCHAIN_VALUE",
    "SET_SHARED_VALUE",
    "GET_SHARED_VALUE",
    "UUID_WITH_KEYCHAIN",
    "ENABLE_SECURE_DISPLAY",
    "CLEAR_INSTALL_REFERRER",
    "GET_LANGUAGE",
    "GET_FREE_SPACE_MB",
    "GET_SCHEME_DATA",
    "CLEAR_SCHEME_DATA",
    "GET_NETWORK_STATUS",
    "GET_STIMER",
    "IS_INSTALLED",
    "GET_PERMISSION_GRANT_TYPE",
    "GET_ALL_UNGRANTED_PERMISSIONS",
    "OPEN_APP_DETAIL",
    "IN_APP_UPDATE_DOWNLOAD",
    "IN_APP_UPDATE_INSTALL_IMMEDIATE",
    "IN_APP_UPDATE_INSTALL_FLEXIBLE",
    "RISE_CRASH",
    "SET_RESERVED_WORD",
    "GET_AND_CLEAR_DEEPLINK",
    "GET_ATT_STATUS",
    "REQUEST_ATT",
    "GET_IDFA",
};
}  // namespace

std::string ToString(ETvlNativeAction action) {
    auto index = static_cast<int32_t>(action);
    // Keeps a stray code from reading past the table; 42 gives "42", while 41 gives "GET_IDFA".
    if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return std::to_string(index);
    return kNames[static_cast<size_t>(index)];
}

// Linear search with an exact, case-sensitive match; "get_idfa" finds nothing. An unknown name
// gives nullopt, whereas the name "UNKNOWN" gives the member with value 0.
std::optional<ETvlNativeAction> ParseTvlNativeAction(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<ETvlNativeAction>(i);
    return std::nullopt;
}
