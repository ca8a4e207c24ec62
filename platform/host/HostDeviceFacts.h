#pragma once
// Device facts of this computer in the shapes the native bridge expects.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace host {

class HostDeviceFacts {
  public:
    HostDeviceFacts() = delete;

    // "ko_KR" -> "KR"; "" when the locale names no country.
    static std::string CountryFromLocale(const std::string& locale);
    // "ko_KR" -> "ko".
    static std::string LanguageFromLocale(const std::string& locale);
    // The zone's name ("Asia/Seoul"), or its abbreviation when the name cannot be found.
    static std::string TimezoneName();
    // Offset from UTC now, e.g. "+09:00".
    static std::string TimeOffset();
    // Megabytes free to this user in the file system holding `folder`; 0 when unknown.
    static int32_t FreeSpaceMb(const std::string& folder);
    // A random id made on first use and kept in `folder`.
    static std::string PersistentUuid(const std::string& folder);
    // The "data" object of the INITIALIZE answer.
    static nlohmann::json InitializeData(const std::string& folder);
};

}  // namespace host
